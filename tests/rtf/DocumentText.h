#pragma once
// Test helpers: the text of a Document in one string, paragraphs joined by LF.

#include "Document.h"
#include "Reader.h"

#include <string>
#include <string_view>

namespace velmor::rtf::test {

inline std::u16string textOf(const Document& document)
{
    std::u16string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0)
            text += u'\n';
        for (const Run& run : document.paragraphs[i].runs)
            text += run.text;
    }
    return text;
}

inline std::u16string readText(std::string_view rtf)
{
    return textOf(readDocument(rtf).document);
}

} // namespace velmor::rtf::test
