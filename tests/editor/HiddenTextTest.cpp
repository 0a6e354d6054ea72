// Hidden text (RTF's \v) is shown like other text; what is typed beside it
// must not become hidden, or other word processors would not show it.

#include "EditorSurface.h"
#include "RtfBridge.h"

#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

struct Editor
{
    EditorControl control;
    EditorSurface surface{&control};

    Editor()
    {
        rtf::Document model;
        model.paragraphs = {{{}, {{u"shown ", {}}, {u"secret", {.hidden = true}}}}};
        fillDocument(*control.document(), model);
    }
    // The paragraph's text with its hidden runs in brackets.
    std::u16string marked()
    {
        std::u16string text;
        const rtf::Document document = readDocument(*control.document());
        for (const rtf::Run& run : document.paragraphs.at(0).runs)
            text += run.format.hidden ? u"[" + run.text + u"]" : run.text;
        return text;
    }
};

} // namespace

TEST(HiddenText, TextTypedBesideOrInsideItIsNotHidden)
{
    const std::pair<int, std::u16string> cases[] = {
        {12, u"shown [secret]x"},
        {9, u"shown [sec]x[ret]"},
    };
    for (const auto& [caret, expected] : cases) {
        Editor editor;
        editor.surface.setSelStart(caret);
        QTest::keyClicks(&editor.control, QStringLiteral("x"));
        EXPECT_EQ(editor.marked(), expected) << caret;
    }
}

TEST(HiddenText, SelectingItKeepsItHidden)
{
    Editor editor;
    editor.surface.setSelStart(6);
    editor.surface.setSelLength(6);
    editor.surface.setSelStart(12);
    EXPECT_EQ(editor.marked(), u"shown [secret]");
}
