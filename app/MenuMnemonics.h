#pragma once
// Menu mnemonics that several items of one menu share.
//
// Qt, like most platforms, only highlights the next of the items that answer
// to the pressed letter. In the File menu "С&оздать" and "&Открыть..." both
// answer to О, and a user who presses О there means Open: of the items that
// share a mnemonic, the one whose caption begins with it is chosen at once.

#include <QObject>

class QMenu;

namespace velmor {

class SharedMnemonics : public QObject
{
public:
    explicit SharedMnemonics(QObject* parent) : QObject(parent) {}

    // Takes the key presses of `menu` before the menu does.
    void watch(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velmor
