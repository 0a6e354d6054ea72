#pragma once
// Test helpers: the text of a Document in one string, paragraphs joined by LF
// (by a tab between the cells of a table row).

#include "Document.h"
#include "ListLabels.h"
#include "Reader.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace velmor::rtf::test {

inline std::u16string textOf(const Document& document)
{
    std::u16string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0)
            text += plainTextSeparator(document.paragraphs[i - 1], document.paragraphs[i]);
        for (const Run& run : document.paragraphs[i].runs)
            text += run.text;
    }
    return text;
}

// The text as LibreOffice shows it: each numbered item's label and a tab
// before it (bullets are symbols there, whatever character the file names).
inline std::u16string textWithLabels(const Document& document)
{
    const std::vector<std::u16string> labels = listLabels(document);
    std::u16string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0)
            text += plainTextSeparator(document.paragraphs[i - 1], document.paragraphs[i]);
        const Paragraph& paragraph = document.paragraphs[i];
        const bool bullet =
            paragraph.list > 0 &&
            document.lists[std::size_t(paragraph.list - 1)]
                    .levels
                    .at(std::size_t(std::clamp(
                        paragraph.listLevel, 0,
                        int(document.lists[std::size_t(paragraph.list - 1)].levels.size()) - 1)))
                    .numbering == ListNumbering::Bullet;
        if (!labels[i].empty() && !bullet)
            text += labels[i] + u'\t';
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
