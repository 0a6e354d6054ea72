/*
 * Drives a real editor widget with synthetic mouse events and checks how links in its text react
 * to them. Each LinkedEditor loads a one-paragraph model through fillDocument, and a click on it
 * ends up in two recorders: the scripted dialogs, which supply answers and keep what was asked or
 * told, and the URL opener, which keeps what would have gone to the desktop. The tests compare
 * these records with the caret position. Answers and the opener's result have to be set before the
 * click. One test skips the editor and calls linkMayBeOpened directly.
 */
#include "EditorSurface.h"
#include "LinkOpening.h"
#include "RtfBridge.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

// The real editor holding "see " and a link, shown so that the mouse finds it.
struct LinkedEditor
{
    // Both recorders are declared ahead of the editor, so they exist before it is built and
    // outlive it.
    ScriptedDialogs dialogs;
    RecordingUrlOpener desktop;
    EditorControl control;
    // Takes the address of control, which therefore has to stay declared above it.
    EditorSurface surface{&control};

    explicit LinkedEditor(const std::u16string& target)
    {
        rtf::Document model;
        model.paragraphs = {{{}, {{u"see ", {}}, {u"the site", {.link = target}}}}};
        fillDocument(*control.document(), model);
        control.resize(400, 200);
        control.show();
        // A known caret at 0 lets a test tell whether a click moved it.
        surface.setSelStart(0);
    }
    // A point inside the n-th character of the paragraph.
    QPoint at(int position)
    {
        // A separate cursor is used for measuring, so the editor's own caret and selection stay
        // untouched. The caret rectangle sits on the boundary before the character, and two pixels
        // to the right lands inside it: at(6) points at the "e" of "the", since "see " fills 0 to
        // 3 and the link starts at 4.
        QTextCursor cursor(control.document());
        cursor.setPosition(position);
        const QRect caret = control.cursorRect(cursor);
        return caret.center() + QPoint(2, 0);
    }
    void ctrlClick(int position)
    {
        QTest::mouseClick(control.viewport(), Qt::LeftButton, Qt::ControlModifier, at(position));
    }
};

} // namespace

TEST(Links, CtrlClickAsksWithTheAddressAndOpensOnlyOnYes)
{
    // A new editor for each answer, so the counts start from zero.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        LinkedEditor editor(u"https://example.org/путь");
        editor.dialogs.answers = {answer};
        editor.ctrlClick(6);
        ASSERT_EQ(editor.dialogs.questions.size(), 1u);
        // The question has to show the Cyrillic path readably, not percent-encoded.
        EXPECT_TRUE(editor.dialogs.questions[0].text.contains(u"https://example.org/путь"));
        if (answer == Answer::Yes) {
            ASSERT_EQ(editor.desktop.opened.size(), 1u);
            EXPECT_EQ(editor.desktop.opened[0], QUrl(QStringLiteral("https://example.org/путь")));
        } else {
            EXPECT_TRUE(editor.desktop.opened.empty());
        }
        // Following a link leaves the caret where it was.
        EXPECT_EQ(editor.surface.selStart(), 0);
        EXPECT_TRUE(editor.dialogs.unexpected.isEmpty());
    }
}

TEST(Links, APlainClickOnALinkOnlyPlacesTheCaret)
{
    LinkedEditor editor(u"https://example.org/");
    QTest::mouseClick(editor.control.viewport(), Qt::LeftButton, {}, editor.at(6));
    EXPECT_TRUE(editor.dialogs.questions.empty());
    EXPECT_TRUE(editor.desktop.opened.empty());
    // A click near 6 may settle on a neighbouring boundary, so the check just rules out the caret
    // having stayed at 0.
    EXPECT_GE(editor.surface.selStart(), 5);
}

TEST(Links, WhatCouldRunAProgramIsRefusedWithoutAQuestion)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("run.sh"));
    const QString launcher = folder.filePath(QStringLiteral("run.desktop"));
    for (const QString& path : {program, launcher}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // The script alone gets the execute bit; run.desktop has to be refused without one.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString refused[] = {
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("/usr/bin/xterm"),
        QStringLiteral("C:\\Windows\\system32\\cmd.exe"),
        QStringLiteral("smb://server/share/setup.exe"),
        QStringLiteral("#chapter2"),
        QUrl::fromLocalFile(program).toString(),
        QUrl::fromLocalFile(launcher).toString(),
    };
    for (const QString& target : refused) {
        LinkedEditor editor(target.toStdU16String());
        editor.ctrlClick(6);
        EXPECT_TRUE(editor.dialogs.questions.empty()) << target.toStdString();
        EXPECT_TRUE(editor.desktop.opened.empty()) << target.toStdString();
        ASSERT_EQ(editor.dialogs.informations.size(), 1) << target.toStdString();
        EXPECT_TRUE(editor.dialogs.informations[0].contains(target));
    }
}

TEST(Links, WebMailFtpAndDocumentsMayBeOpened)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("отчёт.rtf"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& target :
         {QStringLiteral("http://example.org"), QStringLiteral("HTTPS://example.org/a?b=c"),
          QStringLiteral("ftp://ftp.example.org/pub/"), QStringLiteral("mailto:ivan@example.ru"),
          QUrl::fromLocalFile(document).toString(), QUrl::fromLocalFile(folder.path()).toString()})
        EXPECT_TRUE(linkMayBeOpened(QUrl(target))) << target.toStdString();
    // Without slashes, "nohost" parses as a path and the host is empty, so an accepted scheme
    // alone is not enough.
    EXPECT_FALSE(linkMayBeOpened(QUrl(QStringLiteral("http:nohost"))));
    EXPECT_FALSE(linkMayBeOpened(QUrl(QStringLiteral("mailto:"))));
}

TEST(Links, TheDesktopWithoutAProgramForTheAddressIsSaidSo)
{
    LinkedEditor editor(u"mailto:ivan@example.ru");
    editor.desktop.handled = false;
    editor.dialogs.answers = {Answer::Yes};
    editor.ctrlClick(6);
    // The attempt is still recorded when the desktop reports failure; the message follows it.
    EXPECT_EQ(editor.desktop.opened.size(), 1u);
    ASSERT_EQ(editor.dialogs.informations.size(), 1);
    EXPECT_TRUE(editor.dialogs.informations[0].contains(u"ivan@example.ru"));
}

TEST(Links, CtrlOverALinkShowsThePointingHand)
{
    LinkedEditor editor(u"https://example.org/");
    QWidget* viewport = editor.control.viewport();
    const Qt::CursorShape before = viewport->cursor().shape();
    const auto move = [&](int position, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(QEvent::MouseMove, editor.at(position),
                          viewport->mapToGlobal(editor.at(position)), Qt::NoButton, Qt::NoButton,
                          modifiers);
        // sendEvent delivers synchronously, so the cursor shape can be read right after it.
        QApplication::sendEvent(viewport, &event);
        return viewport->cursor().shape();
    };
    EXPECT_EQ(move(6, Qt::NoModifier), before);
    EXPECT_EQ(move(6, Qt::ControlModifier), Qt::PointingHandCursor);
    // Position 1 lies in "see ", outside the link: the hand must go although Ctrl is still held.
    // The last two moves check the other way out, Ctrl released over the link.
    EXPECT_EQ(move(1, Qt::ControlModifier), before);
    EXPECT_EQ(move(6, Qt::ControlModifier), Qt::PointingHandCursor);
    EXPECT_EQ(move(6, Qt::NoModifier), before);
}
