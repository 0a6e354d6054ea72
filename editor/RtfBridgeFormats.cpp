/*
 * Converts character, paragraph and list formats between the RTF model and Qt's rich-text formats,
 * with one function for each direction. Lengths pass through pixelsOfTwips and twipsOfPixels,
 * which share the screen's resolution, so a value comes back as it went in while that resolution
 * stays the same. What Qt cannot hold is stored as a user property by toQt and read from there by
 * fromQt. Character formats go back through a FontNames object, which fills in missing fonts and
 * sizes from a default font and remembers the family names it has resolved.
 */
#include "RtfBridgeFormats.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace velmor::bridge {

namespace {

// In half points, so fromQt stops sizes at 1638 pt.
constexpr int MaxSizeHalfPoints = 3276;
// Needed when the default font is sized in pixels, where pointSizeF() gives -1.
constexpr double FallbackPointSize = 12.0;

// Read afresh on each call. primaryScreen() is null when there is no screen, and a resolution of
// zero would make twipsOfPixels divide by zero, so both cases use 96.
double dotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY()
                                                                  : 96.0;
}

QTextCharFormat::UnderlineStyle toQt(rtf::UnderlineStyle style)
{
    switch (style) {
    case rtf::UnderlineStyle::Single:
        return QTextCharFormat::SingleUnderline;
    case rtf::UnderlineStyle::Dotted:
        return QTextCharFormat::DotLine;
    case rtf::UnderlineStyle::Dash:
        return QTextCharFormat::DashUnderline;
    case rtf::UnderlineStyle::DashDot:
        return QTextCharFormat::DashDotLine;
    case rtf::UnderlineStyle::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case rtf::UnderlineStyle::Wave:
        return QTextCharFormat::WaveUnderline;
    }
    // Reached only by a value outside the enumerators above; the text still shows as underlined.
    return QTextCharFormat::SingleUnderline;
}

// NoUnderline also lands in the default and becomes Single, so the caller has to rule it out
// first, as fromQt does.
rtf::UnderlineStyle toModel(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::DotLine:
        return rtf::UnderlineStyle::Dotted;
    case QTextCharFormat::DashUnderline:
        return rtf::UnderlineStyle::Dash;
    case QTextCharFormat::DashDotLine:
        return rtf::UnderlineStyle::DashDot;
    case QTextCharFormat::DashDotDotLine:
        return rtf::UnderlineStyle::DashDotDot;
    case QTextCharFormat::WaveUnderline:
        return rtf::UnderlineStyle::Wave;
    default:
        return rtf::UnderlineStyle::Single;
    }
}

// The match is exact and case-sensitive. A family not listed here counts as a real font name and
// passes through unchanged.
bool isGenericFamily(const QString& family)
{
    static const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("Sans"),       QStringLiteral("Serif"),
                                        QStringLiteral("serif"),      QStringLiteral("Monospace"),
                                        QStringLiteral("monospace")};
    return generic.contains(family);
}

} // namespace

QColor toQt(const rtf::Color& color)
{
    return QColor(color.red, color.green, color.blue);
}

// Alpha is dropped: a half-transparent colour becomes its opaque red, green and blue.
rtf::Color toModel(const QColor& color)
{
    return {std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())};
}

// A twip is 1/1440 inch: at 96 dpi, 720 twips give 720 * 96 / 1440 = 48 pixels.
double pixelsOfTwips(int twips)
{
    return twips * dotsPerInch() / 1440.0;
}

// Rounds to the nearest twip instead of truncating, so that floating-point error cannot lose a
// twip on the way back: 48 pixels at 96 dpi give 720 again, not 719.
int twipsOfPixels(double pixels)
{
    return int(std::lround(pixels * 1440.0 / dotsPerInch()));
}

// A font name, colour or link the model leaves out stays unset here, so Qt's own defaults apply to
// it. Size, weight, italic, underline and strike-out are set whatever their value.
QTextCharFormat toQt(const rtf::CharFormat& format)
{
    QTextCharFormat qt;
    if (!format.fontName.empty())
        qt.setFontFamilies({QString::fromStdU16String(format.fontName)});
    qt.setFontPointSize(format.sizeHalfPoints / 2.0);
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(format.italic);
    // NoUnderline is set explicitly, so fromQt finds the style property and does not have to
    // consult the plain underline flag.
    qt.setUnderlineStyle(format.underline ? toQt(format.underlineStyle)
                                          : QTextCharFormat::NoUnderline);
    qt.setFontStrikeOut(format.strike);
    if (format.color)
        qt.setForeground(toQt(*format.color));
    if (format.background)
        qt.setBackground(toQt(*format.background));
    switch (format.position) {
    case rtf::VerticalPosition::Normal:
        break;
    case rtf::VerticalPosition::Superscript:
        qt.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case rtf::VerticalPosition::Subscript:
        qt.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    }
    // Qt holds one capitalization per format, so all caps wins when both flags are set, and small
    // caps does not come back from fromQt.
    if (format.allCaps)
        qt.setFontCapitalization(QFont::AllUppercase);
    else if (format.smallCaps)
        qt.setFontCapitalization(QFont::SmallCaps);
    if (format.hidden)
        qt.setProperty(HiddenTextProperty, true);
    if (!format.link.empty()) {
        qt.setAnchor(true);
        qt.setAnchorHref(QString::fromStdU16String(format.link));
    }
    return qt;
}

// QFontInfo reports the family the platform really matched, so defaultFamily_ needs no pass
// through realFamily.
FontNames::FontNames(const QFont& defaultFont)
    : defaultFont_(defaultFont), defaultFamily_(QFontInfo(defaultFont).family())
{
}

QString FontNames::realFamily(const QString& family)
{
    if (!isGenericFamily(family))
        return family;
    // The platform's font matching runs once for each generic name, and later calls take the
    // answer from resolved_. Filling this cache is why fromQt is not const.
    auto it = resolved_.find(family);
    if (it == resolved_.end())
        it = resolved_.insert(family, QFontInfo(QFont(family)).family());
    return *it;
}

rtf::CharFormat FontNames::fromQt(const QTextCharFormat& qt)
{
    rtf::CharFormat format;
    const QStringList families = qt.fontFamilies().toStringList();
    // Only the first family of a fallback list is kept.
    const QString family = families.isEmpty() ? QString() : families.first();
    format.fontName = (family.isEmpty() ? defaultFamily_ : realFamily(family)).toStdU16String();

    // fontPointSize() is 0 when the format sets no point size; the default font then supplies one.
    double points = qt.fontPointSize();
    if (points <= 0)
        points = defaultFont_.pointSizeF() > 0 ? defaultFont_.pointSizeF() : FallbackPointSize;
    // 10.5 pt becomes 21. 11.3 pt gives 22.6, rounds to 23 and shows as 11.5 pt afterwards. The
    // lower bound keeps a tiny size from turning into 0.
    format.sizeHalfPoints = std::clamp(int(std::lround(points * 2)), 1, MaxSizeHalfPoints);

    // The model knows only bold or not: a weight of 600 counts as bold and is shown as 700 by
    // toQt, while 500 becomes normal.
    format.bold = qt.fontWeight() >= QFont::DemiBold;
    format.italic = qt.fontItalic();
    // A style set on the format decides, even when it is NoUnderline; the plain flag counts only
    // where no style is set.
    const QTextCharFormat::UnderlineStyle underline =
        qt.hasProperty(QTextFormat::TextUnderlineStyle)
            ? qt.underlineStyle()
            : (qt.fontUnderline() ? QTextCharFormat::SingleUnderline
                                  : QTextCharFormat::NoUnderline);
    format.underline = underline != QTextCharFormat::NoUnderline;
    if (format.underline)
        format.underlineStyle = toModel(underline);
    format.strike = qt.fontStrikeOut();
    // A brush can be present and still paint nothing, so the property alone does not prove that a
    // colour was chosen.
    if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush)
        format.color = toModel(qt.foreground().color());
    if (qt.hasProperty(QTextFormat::BackgroundBrush) && qt.background().style() != Qt::NoBrush)
        format.background = toModel(qt.background().color());
    if (qt.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        format.position = rtf::VerticalPosition::Superscript;
    else if (qt.verticalAlignment() == QTextCharFormat::AlignSubScript)
        format.position = rtf::VerticalPosition::Subscript;
    format.allCaps = qt.fontCapitalization() == QFont::AllUppercase;
    format.smallCaps = qt.fontCapitalization() == QFont::SmallCaps;
    format.hidden = qt.boolProperty(HiddenTextProperty);
    // An anchor without an address only marks a place in the text and is not a link.
    if (qt.isAnchor() && !qt.anchorHref().isEmpty())
        format.link = qt.anchorHref().toStdU16String();
    return format;
}

// Zero lengths are left unset rather than written as 0. listIndent is in pixels, while the lengths
// in `format` are twips.
QTextBlockFormat toQt(const rtf::ParagraphFormat& format, double listIndent)
{
    QTextBlockFormat qt;
    switch (format.alignment) {
    case rtf::Alignment::Left:
        qt.setAlignment(Qt::AlignLeft);
        break;
    case rtf::Alignment::Right:
        qt.setAlignment(Qt::AlignRight);
        break;
    case rtf::Alignment::Center:
        qt.setAlignment(Qt::AlignHCenter);
        break;
    case rtf::Alignment::Justify:
        qt.setAlignment(Qt::AlignJustify);
        break;
    }
    // A list paragraph needs the margin even when its own indent is 0, to cancel what the list
    // adds. With 720 twips at 96 dpi and a listIndent of 40, the margin is 48 - 40 = 8 pixels;
    // with an indent of 0 it is -40.
    if (format.leftIndent != 0 || listIndent != 0)
        qt.setLeftMargin(pixelsOfTwips(format.leftIndent) - listIndent);
    if (format.rightIndent != 0)
        qt.setRightMargin(pixelsOfTwips(format.rightIndent));
    if (format.firstLineIndent != 0)
        qt.setTextIndent(pixelsOfTwips(format.firstLineIndent));
    if (format.spaceBefore != 0)
        qt.setTopMargin(pixelsOfTwips(format.spaceBefore));
    if (format.spaceAfter != 0)
        qt.setBottomMargin(pixelsOfTwips(format.spaceAfter));
    // The model packs three rules into one number. As a multiple, 240 is single spacing, so 360
    // gives 150 percent. Otherwise a positive value is a minimum height in twips and a negative
    // one an exact height, whose sign is removed here. Zero leaves Qt's default.
    if (format.lineSpacing > 0 && format.lineSpacingMultiple)
        qt.setLineHeight(format.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (format.lineSpacing > 0)
        qt.setLineHeight(pixelsOfTwips(format.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (format.lineSpacing < 0)
        qt.setLineHeight(pixelsOfTwips(-format.lineSpacing), QTextBlockFormat::FixedHeight);
    if (!format.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const rtf::TabStop& stop : format.tabs) {
            QTextOption::Tab tab;
            tab.position = pixelsOfTwips(stop.position);
            switch (stop.kind) {
            case rtf::TabKind::Left:
                tab.type = QTextOption::LeftTab;
                break;
            case rtf::TabKind::Right:
                tab.type = QTextOption::RightTab;
                break;
            case rtf::TabKind::Center:
                tab.type = QTextOption::CenterTab;
                break;
            case rtf::TabKind::Decimal:
                // Decimal tabs align on a comma; fromQt reads back the tab's type but not its
                // character.
                tab.type = QTextOption::DelimiterTab;
                tab.delimiter = QLatin1Char(',');
                break;
            }
            tabs.append(tab);
        }
        qt.setTabPositions(tabs);
    }
    if (format.pageBreakBefore)
        qt.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return qt;
}

// Undoes toQt and must get the same listIndent, or the left indent shifts by the difference: a
// margin of 8 pixels plus 40 gives 48, which is 720 twips at 96 dpi.
rtf::ParagraphFormat fromQt(const QTextBlockFormat& qt, double listIndent)
{
    rtf::ParagraphFormat format;
    // The mask removes vertical alignment bits, which would otherwise keep the cases from
    // matching. Left and unset alignment keep the model's default.
    switch (qt.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        format.alignment = rtf::Alignment::Right;
        break;
    case Qt::AlignHCenter:
        format.alignment = rtf::Alignment::Center;
        break;
    case Qt::AlignJustify:
        format.alignment = rtf::Alignment::Justify;
        break;
    default:
        break;
    }
    format.leftIndent = twipsOfPixels(qt.leftMargin() + listIndent);
    format.rightIndent = twipsOfPixels(qt.rightMargin());
    format.firstLineIndent = twipsOfPixels(qt.textIndent());
    format.spaceBefore = twipsOfPixels(qt.topMargin());
    format.spaceAfter = twipsOfPixels(qt.bottomMargin());
    switch (qt.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        format.lineSpacing = int(std::lround(qt.lineHeight() * 240.0 / 100.0));
        format.lineSpacingMultiple = true;
        break;
    case QTextBlockFormat::MinimumHeight:
        format.lineSpacing = twipsOfPixels(qt.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign marks an exact height, as toQt expects; without it the value would read
        // as a minimum.
        format.lineSpacing = -twipsOfPixels(qt.lineHeight());
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab : qt.tabPositions()) {
        rtf::TabStop stop{twipsOfPixels(tab.position), rtf::TabKind::Left};
        if (tab.type == QTextOption::RightTab)
            stop.kind = rtf::TabKind::Right;
        else if (tab.type == QTextOption::CenterTab)
            stop.kind = rtf::TabKind::Center;
        else if (tab.type == QTextOption::DelimiterTab)
            stop.kind = rtf::TabKind::Decimal;
        format.tabs.push_back(stop);
    }
    // The policy is a set of flags, so a block that also breaks after itself still counts; the
    // break after is not carried over.
    format.pageBreakBefore = (qt.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    return format;
}

// levelIndex counts from 0. The list id and start number go into user properties, and fromQt reads
// only the start, not the id or the indent.
QTextListFormat toQt(const rtf::ListLevel& level, int levelIndex, int listId)
{
    QTextListFormat qt;
    switch (level.numbering) {
    case rtf::ListNumbering::Bullet:
        // Qt draws just three bullet shapes, so the nearest is chosen for display and the real
        // character kept in ListBulletProperty. A dash, for example, shows as a disc but is read
        // back as a dash.
        if (level.prefix == u"◦" || level.prefix == u"o")
            qt.setStyle(QTextListFormat::ListCircle);
        else if (level.prefix == u"▪" || level.prefix == u"■" || level.prefix == u"§")
            qt.setStyle(QTextListFormat::ListSquare);
        else
            qt.setStyle(QTextListFormat::ListDisc);
        qt.setProperty(ListBulletProperty, QString::fromStdU16String(level.prefix));
        break;
    case rtf::ListNumbering::Decimal:
        qt.setStyle(QTextListFormat::ListDecimal);
        break;
    case rtf::ListNumbering::LowerLetter:
        qt.setStyle(QTextListFormat::ListLowerAlpha);
        break;
    case rtf::ListNumbering::UpperLetter:
        qt.setStyle(QTextListFormat::ListUpperAlpha);
        break;
    case rtf::ListNumbering::LowerRoman:
        qt.setStyle(QTextListFormat::ListLowerRoman);
        break;
    case rtf::ListNumbering::UpperRoman:
        qt.setStyle(QTextListFormat::ListUpperRoman);
        break;
    }
    if (level.numbering != rtf::ListNumbering::Bullet) {
        qt.setNumberPrefix(QString::fromStdU16String(level.prefix));
        qt.setNumberSuffix(QString::fromStdU16String(level.suffix));
    }
    // Qt's list indent starts at 1 for the outermost level.
    qt.setIndent(levelIndex + 1);
    qt.setProperty(ListIdProperty, listId);
    qt.setProperty(ListStartProperty, level.start);
    return qt;
}

rtf::ListLevel fromQt(const QTextListFormat& qt)
{
    rtf::ListLevel level;
    switch (qt.style()) {
    case QTextListFormat::ListDecimal:
        level.numbering = rtf::ListNumbering::Decimal;
        break;
    case QTextListFormat::ListLowerAlpha:
        level.numbering = rtf::ListNumbering::LowerLetter;
        break;
    case QTextListFormat::ListUpperAlpha:
        level.numbering = rtf::ListNumbering::UpperLetter;
        break;
    case QTextListFormat::ListLowerRoman:
        level.numbering = rtf::ListNumbering::LowerRoman;
        break;
    case QTextListFormat::ListUpperRoman:
        level.numbering = rtf::ListNumbering::UpperRoman;
        break;
    // Disc, circle, square and styles without a case above all count as bullets.
    default:
        level.numbering = rtf::ListNumbering::Bullet;
        break;
    }
    if (level.numbering == rtf::ListNumbering::Bullet) {
        // A list not made by toQt has no bullet property, so an empty string stands for the
        // ordinary round bullet.
        const QString bullet = qt.stringProperty(ListBulletProperty);
        level.prefix = bullet.isEmpty() ? std::u16string(u"•") : bullet.toStdU16String();
    } else {
        level.prefix = qt.numberPrefix().toStdU16String();
        level.suffix = qt.numberSuffix().toStdU16String();
    }
    // intProperty() gives 0 for a missing property, which would make a list without a stored start
    // begin at 0.
    if (qt.hasProperty(ListStartProperty))
        level.start = qt.intProperty(ListStartProperty);
    return level;
}

} // namespace velmor::bridge
