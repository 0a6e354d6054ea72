#pragma once
// The "Последние файлы" sub-menu of the File menu: the recent files, newest
// first, a file that is no longer there greyed, and "Очистить список".

#include <QObject>
#include <QString>

#include <functional>

class QMenu;

namespace velmor {

class RecentFiles;

class RecentFilesMenu : public QObject
{
public:
    using Open = std::function<void(const QString& file)>;
    // Fills `menu` from `files` now and whenever the menu is about to show.
    RecentFilesMenu(QMenu* menu, RecentFiles& files, Open open);

    // Builds the items anew from the list.
    void refresh();

private:
    QMenu* menu_;
    RecentFiles& files_;
    Open open_;
};

} // namespace velmor
