#pragma once
// The commands of the tool, one for each text command of the editor's menus,
// and the two RTF conversions.

#include "Steps.h"

#include <span>
#include <string_view>

namespace velmor::text {

enum class CommandKind {
    // Chunk after chunk in bounded memory.
    Stream,
    // These need the whole text at once.
    Mirror,
    Encrypt,
    Decrypt,
    RtfToText,
    TextToRtf,
    // Words typed in the wrong keyboard layout, judged with the dictionaries.
    FixLayout,
};

// What a command writes when the input is Unicode (UTF-8 or UTF-16).
enum class UnicodeOutput {
    SameEncoding,
    // The text's Windows-1251 bytes with the letters moved to their DOS-866 places.
    Dos866Bytes,
    // The text's Windows-1251 bytes.
    Windows1251Bytes,
};

struct Command
{
    std::string_view name;
    // The menu item it stands for, and a line of explanation.
    std::string_view russian;
    std::string_view english;
    CommandKind kind = CommandKind::Stream;
    StepFactory step = nullptr;
    // Whether every ASCII character comes out ASCII, so that an all-ASCII
    // start converts alike in either encoding and the decision can wait.
    bool keepsAscii = false;
    UnicodeOutput unicodeOutput = UnicodeOutput::SameEncoding;
};

std::span<const Command> commands();

// The command of that name; nullptr when there is none.
const Command* findCommand(std::string_view name);

} // namespace velmor::text
