/*
 * Maps remembered words and menu check marks to an alignment and builds the button's hint, keeping
 * no state; an empty optional means no choice matched.
 */
#include "ParagraphAlignment.h"

namespace velmor::format {

std::optional<Alignment> alignmentOfChoice(const QString& word)
{
    for (const AlignmentChoice& choice : AlignmentChoices)
        if (word == QLatin1String(choice.word))
            return choice.alignment;
    return std::nullopt;
}

QString alignButtonHint(const AlignmentChoice& choice)
{
    // Captions are Cyrillic, so they need UTF-8 decoding, unlike the ASCII words compared above;
    // the centre choice gives "Выравнивание По центру".
    return QStringLiteral("Выравнивание ") + QString::fromUtf8(choice.caption);
}

std::optional<Alignment> alignmentOfMenuChecks(bool left, bool right, bool center)
{
    if (left)
        return Alignment::Left;
    if (right)
        return Alignment::Right;
    if (center)
        return Alignment::Center;
    return std::nullopt;
}

} // namespace velmor::format
