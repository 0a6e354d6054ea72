// Paste, New from clipboard and drops with nothing the editor can read: under
// X11 with no clipboard owner Qt 6.4's own insertion died on these paths.

#include "ShownMainWindow.h"

#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

#include <functional>

using namespace velmor;

namespace {

// Checks that pasting, New from clipboard and dropping do no harm when there is nothing the editor
// can read. The fixture types a known word, so that both an unwanted insertion and a lost text
// show up. One table of functions, each putting a different unreadable content on the clipboard,
// feeds the paste test and the New from clipboard test. Drops bypass the clipboard: their data
// travels in drag events sent to the editor's viewport. The last test uses mime data that names
// its formats but yields nothing when read.
class EmptyClipboard : public test::ShownMainWindow
{
protected:
    QString text() { return form.editor().text(); }
    void typeWord()
    {
        // The editor is emptied first, so the word is the whole text however the previous round
        // ended. A failed ASSERT_EQ returns from this helper only; the calling test goes on and
        // reports its own checks.
        form.editor().setText(QString());
        QTest::keyClicks(form.editor().control(), QStringLiteral("word"));
        ASSERT_EQ(text(), QStringLiteral("word"));
    }
};

// Each way the clipboard can hold nothing we read, as a maker of its contents.
const std::vector<std::pair<const char*, std::function<void()>>> emptyClipboards{
    {"cleared", [] { QGuiApplication::clipboard()->clear(); }},
    {"no formats", [] { QGuiApplication::clipboard()->setMimeData(new QMimeData); }},
    {"empty text",
     [] {
         // The clipboard takes ownership of the data, so it is made with new and not deleted here.
         // The text/plain format is present with zero bytes, so asking whether there is text gives
         // yes while the text itself is empty.
         auto* data = new QMimeData;
         data->setData(QStringLiteral("text/plain"), QByteArray());
         QGuiApplication::clipboard()->setMimeData(data);
     }},
    {"image only",
     [] {
         auto* data = new QMimeData;
         QImage image(4, 4, QImage::Format_RGB32);
         image.fill(Qt::red);
         data->setImageData(image);
         QGuiApplication::clipboard()->setMimeData(data);
     }},
    {"file list only",
     [] {
         auto* data = new QMimeData;
         // QMimeData can also give a list of URLs as plain text, so a paste that merely asked for
         // text would insert the file's address.
         data->setUrls({QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))});
         QGuiApplication::clipboard()->setMimeData(data);
     }},
};

TEST_F(EmptyClipboard, EveryPasteLeavesTheTextAsItWas)
{
    const std::vector<std::pair<const char*, std::function<void()>>> pastes{
        {"Ctrl+V",
         [this] { QTest::keyClick(form.editor().control(), Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert",
         [this] { QTest::keyClick(form.editor().control(), Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu item", [this] { form.item(QStringLiteral("editPaste"))->trigger(); }},
        {"pop-up item", [this] { form.item(QStringLiteral("popupPaste"))->trigger(); }},
        {"tool button", [this] { form.toolButton(QStringLiteral("toolPaste"))->click(); }},
    };
    for (const auto& [clipboardName, empty] : emptyClipboards)
        for (const auto& [pasteName, paste] : pastes) {
            // The word is typed afresh for each of the 25 pairs, five clipboards by five ways to
            // paste, so one failing pair does not spoil the next.
            typeWord();
            empty();
            paste();
            EXPECT_EQ(text(), QStringLiteral("word")) << clipboardName << ", " << pasteName;
        }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(EmptyClipboard, NewFromClipboardGivesAnEmptyUntitledDocument)
{
    for (const auto& [name, empty] : emptyClipboards) {
        typeWord();
        // Typing marked the document as changed. Clearing the mark keeps the question about
        // unsaved text, for which no answer is scripted here, from coming up.
        form.modified = false;
        empty();
        form.item(QStringLiteral("fileNewFromClipboard"))->trigger();
        EXPECT_EQ(text(), QString()) << name;
        EXPECT_TRUE(form.untitled) << name;
    }
}

TEST_F(EmptyClipboard, AnEmptyDropIsRefusedAndATextDropStillInserts)
{
    QWidget* viewport = form.editor().control()->viewport();
    // Sends enter, move and drop in the order of a real drag, and sends the last two even when the
    // enter was refused. The result is the answer to the enter alone, so the refused cases also
    // need the text compared afterwards.
    const auto drop = [viewport](const QMimeData& data) {
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return enter.isAccepted();
    };
    typeWord();
    QMimeData nothing;
    EXPECT_FALSE(drop(nothing));
    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(drop(image));
    EXPECT_EQ(text(), QStringLiteral("word"));

    QMimeData words;
    words.setText(QStringLiteral("ещё "));
    EXPECT_TRUE(drop(words));
    // Only the presence of the word is checked, because where it lands in the text depends on the
    // layout under the drop point.
    EXPECT_TRUE(text().contains(QStringLiteral("ещё"))) << text().toStdString();
}

// A clipboard whose owner went away after naming its formats: each read gives
// nothing, which must paste nothing rather than half of something.
class VanishingData : public QMimeData
{
public:
    // QMimeData answers hasHtml() and hasText() from this list, so both say yes although no data
    // follows.
    QStringList formats() const override
    {
        return {QStringLiteral("text/html"), QStringLiteral("text/plain")};
    }

protected:
    // An invalid variant for whatever format is asked makes html() and text() come back empty.
    QVariant retrieveData(const QString&, QMetaType) const override { return {}; }
};

TEST_F(EmptyClipboard, AnOwnerThatVanishesMidPastePastesNothing)
{
    typeWord();
    QGuiApplication::clipboard()->setMimeData(new VanishingData);
    form.item(QStringLiteral("editPaste"))->trigger();
    EXPECT_EQ(text(), QStringLiteral("word"));
}

} // namespace
