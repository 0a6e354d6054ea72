#include "RecentFilesMenu.h"

#include "RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace velmor {

namespace {

// "&1 name" for the first nine, "1&0" for the tenth, as desktop editors number them.
QString numbered(int index, const QString& file)
{
    const QString number = index < 9 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0");
    QString shown = QDir::toNativeSeparators(file);
    if (shown.size() > 70)
        shown = shown.left(30) + QStringLiteral("…") + shown.right(39);
    // An "&" in a file name is a letter, not a mnemonic.
    return number + QLatin1Char(' ') + shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QMenu* menu, RecentFiles& files, Open open)
    : QObject(menu), menu_(menu), files_(files), open_(std::move(open))
{
    connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    refresh();
}

void RecentFilesMenu::refresh()
{
    menu_->clear();
    const QStringList& files = files_.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QAction* item = menu_->addAction(numbered(i, file));
        item->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        item->setStatusTip(file);
        item->setEnabled(QFileInfo(file).isFile());
        connect(item, &QAction::triggered, this, [this, file] { open_(file); });
    }
    if (files.isEmpty()) {
        QAction* none = menu_->addAction(QStringLiteral("Список пуст"));
        none->setEnabled(false);
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(QStringLiteral("&Очистить список"));
    clear->setObjectName(QStringLiteral("recentFilesClear"));
    clear->setStatusTip(QStringLiteral("Убрать все файлы из списка последних"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        files_.clear();
        // Not now: the item that was chosen would be deleted while it reports the choice.
        QMetaObject::invokeMethod(this, &RecentFilesMenu::refresh, Qt::QueuedConnection);
    });
}

} // namespace velmor
