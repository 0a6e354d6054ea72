// A file dropped on the window opens as Open opens it, after the question
// about unsaved changes; dropped text is still inserted.

#include "DocumentFixture.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

using namespace velmor;
using velmor::test::Documents;

namespace {

// Drops files and text on the window by sending it drag events, and checks what the editor then
// holds. The fixture builds the mime data, keeps it alive and plays the enter and the drop, while
// the inherited document fixture supplies the temporary files and scripted answers. A file must
// replace the document, subject to the question about unsaved text, whereas plain text goes into
// it.
class FileDrop : public Documents
{
protected:
    // Drags `data` over `target` and drops it there; whether the drop was taken.
    bool drop(QWidget* target, QMimeData* data)
    {
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused enter ends the drag without a drop, so false can mean a refusal at either
        // stage.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // Runs whatever the drop left in the event queue before the caller looks at the document.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }
    QMimeData* fileData(const QString& file)
    {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file)});
        data->setText(file); // file managers offer the path as text too
        mime.reset(data);
        return data;
    }
    QWidget* viewport() { return editor().control()->viewport(); }
    QString fileHolding(const QByteArray& content)
    {
        const QString file = path(QStringLiteral("dropped.txt"));
        velmor::test::writeTestFile(file, content);
        return file;
    }
    // Owns the data of the latest drag. The events carry only a bare pointer, so it has to outlive
    // them; the next reset frees it.
    std::unique_ptr<QMimeData> mime;
};

} // namespace

TEST_F(FileDrop, ADroppedFileOpensAsOpenWould)
{
    const QString file = fileHolding("from the file manager");

    // The editor's viewport and the window itself are separate drop targets, and both must open
    // the file. Clearing the text and the modified mark before each round makes sure the second
    // result is not left over from the first and that no question is asked.
    for (QWidget* target : {viewport(), static_cast<QWidget*>(&form)}) {
        editor().clear();
        form.modified = false;
        ASSERT_TRUE(drop(target, fileData(file)));
        EXPECT_EQ(editor().text(), QStringLiteral("from the file manager"));
        EXPECT_EQ(form.windowTitle(), velmor::test::fileCaption(file));
    }
}

TEST_F(FileDrop, UnsavedTextIsAskedAboutFirst)
{
    const QString file = fileHolding("new");
    type(QStringLiteral("my work"));
    // Cancel must stop the open, so the typed text stays and the question is asked exactly once.
    dialogs.answers.push_back(Answer::Cancel);
    drop(viewport(), fileData(file));
    EXPECT_EQ(editor().text(), QStringLiteral("my work"));
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST_F(FileDrop, DroppedTextIsStillInserted)
{
    auto* data = new QMimeData;
    data->setText(QStringLiteral("dropped words"));
    mime.reset(data);
    // With no URLs in the data the text is inserted; the editor starts empty, so the result can be
    // compared exactly.
    ASSERT_TRUE(drop(viewport(), data));
    EXPECT_EQ(editor().text(), QStringLiteral("dropped words"));
}
