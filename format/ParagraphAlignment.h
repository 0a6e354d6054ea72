#pragma once
// Paragraph alignment from the alignment button's drop-down, which remembers
// its last choice as a word so that the button's main part can repeat it.

#include "EditorSurface.h"

#include <QString>

#include <array>
#include <optional>

namespace velmor::format {

// One item of the alignment button's drop-down.
struct AlignmentChoice
{
    const char* item;    // the drop-down item's name
    const char* caption; // also the tail of the button's hint after the choice
    const char* word;    // what the window remembers
    int image;           // the button's picture after the choice
    Alignment alignment;
};

inline constexpr std::array<AlignmentChoice, 3> AlignmentChoices{{
    {"alignmentPopupLeft", "По левому краю", "Left", 11, Alignment::Left},
    {"alignmentPopupCenter", "По центру", "Center", 12, Alignment::Center},
    {"alignmentPopupRight", "По правому краю", "Right", 13, Alignment::Right},
}};

// The alignment a remembered word stands for: an exact match, letter case
// included; nothing for an empty or unknown word.
std::optional<Alignment> alignmentOfChoice(const QString& word);

// The alignment button's hint once `choice` has been made.
QString alignButtonHint(const AlignmentChoice& choice);

// The main menu's rule: the first checked of left, right and centre wins.
std::optional<Alignment> alignmentOfMenuChecks(bool left, bool right, bool center);

} // namespace velmor::format
