// The text of --help, in Russian and English, each paragraph in both.

#include "Cli.h"
#include "Commands.h"

namespace velmor::text {
namespace {

// The part of the help before the command list. The text begins right after the opening
// parenthesis, so no blank line is printed first, and it ends with a line break, so the first
// command starts on its own line. In this raw literal quotes and line breaks stand for themselves,
// but a closing parenthesis directly followed by a double quote would end it early.
constexpr std::string_view Usage = R"(Использование: velmor-text [ПАРАМЕТРЫ] КОМАНДА [ФАЙЛ]
Usage:         velmor-text [OPTIONS] COMMAND [FILE]

Текстовые команды редактора Velmor для файлов и конвейеров. Читает ФАЙЛ
(без него или при «-» — стандартный ввод), пишет в стандартный вывод.
The Velmor editor's text commands for files and pipes. Reads FILE (standard
input when it is missing or "-") and writes to standard output.

Команды / Commands:
)";

// The part after the command list; the line break right after the opening parenthesis makes the
// blank line between them. Nothing ties this prose to the code, so it has to be changed along with
// it: the encoding names with the alias table, the three commands that need the encoding at once
// with the keepsAscii flags, the commands that read the whole input with the kinds other than
// Stream, and the order of the locale variables with localeUsesUtf8. Each paragraph stands in both
// languages, so a change belongs in both.
constexpr std::string_view Details = R"(
Параметры / Options:
  --encoding КОДИРОВКА
      кодировка текста на входе и на выходе; у rtf-to-text — кодировка
      вывода, у text-to-rtf, to-866 и to-1251 — кодировка входа
      the encoding of the text read and written; for rtf-to-text the
      output's, for text-to-rtf, to-866 and to-1251 the input's
  --input-encoding КОДИРОВКА, --output-encoding КОДИРОВКА
      только вход или только вывод / the input's or the output's alone
  --help, -h    эта справка / this help
  --version     версия / version
  Кодировки / Encodings: UTF-8, UTF-16LE, UTF-16BE, Windows-1251 (CP1251),
  DOS-866 (CP866), KOI8-R. Названная кодировка входа отменяет угадывание;
  её метка BOM не считается текстом. Символ, которого в кодировке вывода
  нет, — ошибка (код 1). A named input encoding replaces the guess, and its
  own BOM is not text; a character the output encoding lacks is an error
  (status 1). Вывод в другой кодировке получает BOM, только если он был на
  входе / Output in another encoding gets a BOM only when the input had one.

Кодировка / Encoding:
  Текст читается, как его открывает редактор: решает метка порядка байтов
  (BOM) UTF-8 или UTF-16; без неё — UTF-8, если байты вне ASCII образуют
  правильный UTF-8, иначе Windows-1251. Поток не ждёт конца файла: решают
  первый байт вне ASCII и 1 МиБ от него, что для файла короче 1 МиБ и есть
  правило редактора. eng-rus, layout-swap и from-latin делают из ASCII
  кириллицу, и кодировка им нужна сразу: файл они читают до первого байта
  вне ASCII и затем с начала, а у канала решает первый 1 МиБ. Текст из
  одного ASCII пишется в кодировке системы (UTF-8, если она в LC_ALL,
  LC_CTYPE или LANG, иначе Windows-1251). Результат пишется в той же
  кодировке, с тем же BOM; байты, которые не читаются как UTF-8, проходят
  без изменений.
  Переводы строк не меняются.
  Text is read as the editor opens it: a UTF-8 or UTF-16 byte-order mark
  (BOM) decides; without one, UTF-8 when the non-ASCII bytes are valid UTF-8,
  else Windows-1251. A stream does not wait for its end: the first non-ASCII
  byte and the 1 MiB from it decide, which for a file under 1 MiB is the
  editor's rule. eng-rus, layout-swap and from-latin turn ASCII into Cyrillic
  and need the encoding at once: a file is read ahead to its first non-ASCII
  byte and then from the start; from a pipe the first 1 MiB decides. Text
  that is all ASCII is written in the system's encoding (UTF-8 when LC_ALL,
  LC_CTYPE or LANG says so, else Windows-1251). The result keeps the
  encoding and the BOM; bytes that are not valid UTF-8 pass unchanged.
  Line breaks stay as they are.

Кодовые страницы / Code pages (to-866, to-1251):
  Как команды меню, переставляют только буквы А–я (без Ё и ё), прочие байты
  не меняются. Файл в Windows-1251 (для to-866) или в DOS-866 (для to-1251)
  обрабатывается побайтно. Текст в UTF-8 или UTF-16 уже хранит настоящие
  буквы: to-866 записывает его в DOS-866, to-1251 — в Windows-1251, без BOM;
  символ, которого в Windows-1251 нет, — ошибка.
  Like the menu commands they move only the letters А–я (not Ё, ё); other
  bytes stay. A Windows-1251 file (for to-866) or a DOS-866 file (for
  to-1251) is converted byte by byte. UTF-8 or UTF-16 text already holds real
  letters: to-866 writes it in DOS-866, to-1251 in Windows-1251, without a
  BOM; a character that Windows-1251 lacks is an error.

Зеркало / Mirror:
  Символы всего текста в обратном порядке; перевод строки CR LF остаётся
  CR LF, а перевод строки в конце файла оказывается в начале.
  The characters of the whole text in reverse order; a CR LF line break stays
  CR LF, and the line break that ends the file comes first.

Шифр / Cipher (encrypt, decrypt):
  encrypt, как «Шифровка по Tavel», ставит в начало строку-метку S$$SDF
  с CR LF и сдвигает каждый символ текста. decrypt принимает только текст,
  первая строка которого — метка (регистр не важен), иначе сообщает «Этот
  файл не зашифрован по системе Tavelon» (код 1). Перевод строки, который
  текстовое сохранение редактора добавляет в конец, остаётся переводом строки.
  encrypt, like "Шифровка по Tavel", puts the marker line S$$SDF and CR LF in
  front and shifts every character. decrypt accepts only a text whose first
  line is the marker (in any case), else it reports "Этот файл не зашифрован
  по системе Tavelon" (status 1). The line break that the editor's plain-text
  save adds at the end stays a line break.

RTF (rtf-to-text, text-to-rtf):
  rtf-to-text пишет текст документа с абзацами, оканчивающимися CR LF,
  в кодировке системы: в UTF-8 без BOM, если её называет LC_ALL, LC_CTYPE
  или LANG; иначе, как текстовое сохранение редактора, в Windows-1251 или,
  если есть символы вне неё, в UTF-8 с BOM. text-to-rtf делает из текста
  документ RTF, каждую строку — абзацем.
  rtf-to-text writes the document's text, paragraphs ending in CR LF, in the
  system's encoding: UTF-8 without a BOM when LC_ALL, LC_CTYPE or LANG names
  it; else as the editor's plain-text save does, in Windows-1251, or UTF-8
  with a BOM when a character lies outside it. text-to-rtf makes an RTF
  document of text, a paragraph a line.

  mirror, encrypt, decrypt, fix-layout и команды RTF читают вход целиком,
  остальные — частями, в ограниченной памяти.
  mirror, encrypt, decrypt, fix-layout and the RTF commands read the whole
  input; the others stream it in bounded memory.

Коды выхода / Exit status:
  0 — готово / done
  1 — вход не читается или не преобразуется, вывод не пишется /
      the input cannot be read or converted, or the output not written
  2 — неверная командная строка / wrong command line

Примеры / Examples:
  velmor-text eng-rus typo.txt > fixed.txt
  xclip -o | velmor-text rus-eng
  velmor-text to-866 letter.txt > letter-dos.txt
  velmor-text encrypt diary.txt > diary.enc && velmor-text decrypt diary.enc
  velmor-text rtf-to-text secret.rtf | velmor-text decrypt
  velmor-text upper --encoding koi8-r old.txt > OLD.txt
  velmor-text eng-rus --input-encoding cp866 --output-encoding utf-8 dos.txt
)";

} // namespace

// Joins the two fixed parts around a list built from the command table, so a command added there
// shows up in the help by itself, in table order, and its name here is exactly the one findCommand
// accepts. The string is built anew on each call and belongs to the caller.
std::string helpText()
{
    // A std::string is made from a string_view only explicitly, hence the parentheses; writing it
    // with an equals sign would not compile.
    std::string text(Usage);
    // Taken by reference, as the rows need no copying; the span refers to a static table that
    // outlives the loop.
    for (const Command& command : commands()) {
        // An entry takes three lines: the name indented by two spaces, then the Russian and the
        // English explanation by six. For upper that gives "  upper", "      В верхний регистр"
        // and "      upper case".
        text += "  ";
        text += command.name;
        text += "\n      ";
        // Appended as it is, without wrapping, so a long explanation makes a long line. A line
        // break inside one would put the rest at the left margin, because the indent is added only
        // before the explanation.
        text += command.russian;
        text += "\n      ";
        text += command.english;
        // Ends the entry's last line. After the final command this break and the one that opens
        // Details together leave one empty line.
        text += '\n';
    }
    // Comes after the loop because the options and notes refer to commands by the names just
    // listed. The text ends with a line break of its own, so a caller that prints it need not add
    // one.
    text += Details;
    return text;
}

} // namespace velmor::text
