#pragma once
// The format half of the RTF bridge: each of the model's character,
// paragraph and list formats as the Qt format that shows it, and back.
// What Qt has no place for rides along in user properties.

#include "Document.h"

#include <QFont>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

namespace velmor::bridge {

// Not drawn differently (Qt cannot leave characters out of a line), but kept
// and written back as hidden.
inline constexpr int HiddenTextProperty = QTextFormat::UserProperty + 1;
// Which of the document's lists a QTextList belongs to (1-based), its first
// number and its bullet character: Qt 6.4 has no place for the last two.
inline constexpr int ListIdProperty = QTextFormat::UserProperty + 2;
inline constexpr int ListStartProperty = QTextFormat::UserProperty + 3;
inline constexpr int ListBulletProperty = QTextFormat::UserProperty + 4;

// Lengths: RTF's twips to the document's pixels at the screen's resolution.
double pixelsOfTwips(int twips);
int twipsOfPixels(double pixels);

QColor toQt(const rtf::Color& color);
rtf::Color toModel(const QColor& color);

QTextCharFormat toQt(const rtf::CharFormat& format);

// Names generic families ("Sans Serif") by the real family the platform
// gives them, so that a recipient finds the font.
class FontNames
{
public:
    explicit FontNames(const QFont& defaultFont);
    rtf::CharFormat fromQt(const QTextCharFormat& format);

private:
    QString realFamily(const QString& family);

    QFont defaultFont_;
    QString defaultFamily_;
    QHash<QString, QString> resolved_;
};

// The block format of a paragraph; `listIndent` is the pixels a QTextList
// adds at its level, taken off the left margin the file states.
QTextBlockFormat toQt(const rtf::ParagraphFormat& format, double listIndent);
rtf::ParagraphFormat fromQt(const QTextBlockFormat& format, double listIndent);

QTextListFormat toQt(const rtf::ListLevel& level, int levelIndex, int listId);
rtf::ListLevel fromQt(const QTextListFormat& format);

} // namespace velmor::bridge
