/*
 * Prepares the font box: reduces raw family names to a sorted list and sizes the drop-down to its
 * texts.
 */
#include "FontBoxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include <algorithm>

namespace velmor {

QStringList distinctFamilies(const QStringList& families)
{
    QStringList names;
    names.reserve(families.size());
    for (const QString& family : families) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        // Only a closing bracket marks a foundry: "Sans [X]" becomes "Sans", while "Sans [X] Bold"
        // stays whole.
        names << (foundry > 0 && family.endsWith(u']') ? family.left(foundry) : family);
    }
    names.sort(Qt::CaseInsensitive);
    // `unique` drops only neighbouring equals, so the sort must come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void widenDropDown(QComboBox& box)
{
    QAbstractItemView* list = box.view();
    // Measured in the list's own font, which may differ from the box's.
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < box.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box.itemText(i)));
    // Room for the item's margins and the list's scroll bar.
    const int margins = 4 * metrics.averageCharWidth();
    list->setMinimumWidth(widest + margins + list->verticalScrollBar()->sizeHint().width());
}

} // namespace velmor
