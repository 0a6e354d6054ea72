#pragma once
// The frame the program's dialogs share: a fixed size, a title bar with only a close box, and
// the forms' font.

#include <QDialog>
#include <QFont>
#include <QString>

namespace velmor {

// "MS Sans Serif" where it is installed; elsewhere Liberation Sans, whose widths are Arial's,
// the nearest to it, so that captions stay inside the controls they were sized for.
inline QFont formFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    return font;
}

inline void setUpFixedDialog(QDialog& dialog, const char* name, const QString& caption,
                             const QSize& clientSize, const QFont& font)
{
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFont(font);
    dialog.setFixedSize(clientSize);
}

} // namespace velmor
