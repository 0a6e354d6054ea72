/*
 * Keeps one constant table that ties each command name to the way it runs: a kind, and for
 * streamed commands a step factory with the facts the streaming needs. findCommand picks a single
 * row by its name, while commands() hands out the whole table, which the help text walks. Both
 * give access to the table itself, not to copies.
 */
#include "Commands.h"

#include <algorithm>
#include <array>

namespace velmor::text {
namespace {

using enum CommandKind;
using enum UnicodeOutput;

// Row order is also the order in the help. Only Stream rows carry a step; the others leave it
// null, so look at the kind before calling it. Among Stream rows keepsAscii is false just for
// eng-rus, layout-swap and from-latin, which make Cyrillic out of ASCII. With fewer rows than 16
// the array would be padded with nameless commands.
const std::array<Command, 16> Commands = {{
    {"rus-eng", "Rus -- Eng: русская раскладка в английскую (Руддщ -> Hello)",
     "text typed with the Russian layout on, as the same keys give it in English", Stream,
     rusToEngStep, true},
    {"eng-rus", "Eng -- Rus: английская раскладка в русскую (Ghbdtn -> Привет)",
     "text typed with the English layout on, as the same keys give it in Russian", Stream,
     engToRusStep, false},
    {"layout-swap", "Реверс: обе раскладки сразу, каждая в другую",
     "both layouts at once, each into the other", Stream, layoutSwapStep, false},
    {"to-latin", "Русский текст в латиницу (Вася -> Vas^)",
     "Russian letters into the one-character Latin scheme", Stream, toLatinStep, true},
    {"from-latin", "Латиницу в русский текст (Vas^ -> Вася)",
     "the Latin scheme back into Russian letters", Stream, fromLatinStep, false},
    {"upper", "В верхний регистр", "upper case", Stream, upperCaseStep, true},
    {"lower", "В нижний регистр", "lower case", Stream, lowerCaseStep, true},
    {"mirror", "Зеркально отразить: символы в обратном порядке", "the characters in reverse order",
     Mirror},
    {"cleanup", "Откорректировать текст: повторы пробелов, запятых и точек — в один",
     "runs of spaces, commas and periods collapse to one", Stream, cleanUpStep, true},
    {"to-866", "Ansi в ASCII: из Windows-1251 в DOS-866", "Windows-1251 into DOS-866", Stream,
     toDos866Step, true, Dos866Bytes},
    {"to-1251", "ASCII в ANSI: из DOS-866 в Windows-1251", "DOS-866 into Windows-1251", Stream,
     toWindows1251Step, true, Windows1251Bytes},
    {"encrypt", "Шифровка по Tavel", "encrypt with the Tavel cipher", Encrypt},
    {"decrypt", "Расшифровка Tavel", "decrypt a text encrypted with the Tavel cipher", Decrypt},
    {"rtf-to-text", "Документ RTF — в текст, как его сохраняет редактор",
     "an RTF document as plain text, as the editor saves it", RtfToText},
    {"text-to-rtf", "Текст — в документ RTF, как его сохраняет редактор",
     "plain text as an RTF document, as the editor saves it", TextToRtf},
    {"fix-layout",
     "Исправить раскладку: только слова, набранные не в той раскладке (Ghbdtn, Alex -> Привет, "
     "Alex)",
     "only the words typed in the wrong layout, each into the other", FixLayout},
}};

} // namespace

std::span<const Command> commands()
{
    return Commands;
}

const Command* findCommand(std::string_view name)
{
    // The comparison is exact, case included: "Upper" does not find upper.
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&](const Command& c) { return c.name == name; });
    // The pointer leads into the static table, so the caller never frees it.
    return found == Commands.end() ? nullptr : &*found;
}

} // namespace velmor::text
