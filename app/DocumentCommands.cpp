/*
 * Builds the wording around the document commands and writes a document out as plain text. The
 * caption, stamp and question functions only return values; showing them and acting on the answer
 * is left to the caller. The save turns the editor's text into file lines, encodes them and hands
 * the bytes to the atomic writer, reporting failure in two ways: a false result or an exception.
 */
#include "DocumentCommands.h"

#include "FileAccess.h"
#include "MainWindow.h"
#include "PlainText.h"
#include "RegionalFormats.h"

#include <QDateTime>
#include <QLocale>

#include <string>

namespace velmor::document {

QString fileCaption(const QString& fileName)
{
    return QString::fromUtf8(CaptionPrefix) + QStringLiteral("  -- ") + fileName;
}

QString newFileCaption()
{
    return QString::fromUtf8(CaptionPrefix) + QStringLiteral("  --  Новый файл");
}

QString newDocumentStamp()
{
    const QString time = longTimeString(QDateTime::currentDateTime());
    return time + QStringLiteral("  ") + shortDateString(QDateTime::currentDateTime());
}

Question plainTextSaveQuestion()
{
    return {
        QStringLiteral("При прямом сохранении текста форматирование будет потеряно. Продолжить?"),
        MessageKind::Warning, Buttons::YesNo, Answer::Yes, Answer::No};
}

Question plainTextKeepQuestion(bool formatted, const QString& encoding)
{
    // Formatting takes precedence: when `formatted` is true the encoding is not mentioned, even if
    // it also lacks some characters.
    const QString why =
        formatted
            ? QStringLiteral("В тексте есть оформление, которое простой текст не сохранит.")
            : QStringLiteral("В тексте есть символы, которых нет в кодировке %1.").arg(encoding);
    return {why + QStringLiteral("\n\nДа — сохранить как документ RTF под новым именем.\n"
                                 "Нет — сохранить простым текстом в UTF-8 (оформление "
                                 "пропадёт).\nОтмена — не сохранять."),
            MessageKind::Warning, Buttons::YesNoCancel, Answer::Yes, Answer::Cancel};
}

Question recoveryQuestion(const QString& originalName, const QDateTime& written)
{
    const QString name = originalName.isEmpty() ? QStringLiteral("документ без имени")
                                                : QStringLiteral("«%1»").arg(originalName);
    // Both values go into one `arg` call, which fills the places in a single pass. With two
    // chained calls, a document named "a%2.rtf" would have the date put inside its name.
    return {QStringLiteral("Восстановить несохранённый текст?\n\n%1, сохранено в %2.\n\n"
                           "Да — открыть его; Нет — спросить в следующий раз; Удалить — "
                           "удалить его.")
                .arg(name, QLocale().toString(written, QLocale::ShortFormat)),
            MessageKind::Warning, Buttons::YesNoDelete, Answer::Yes, Answer::No};
}

Question unsavedChangesQuestion()
{
    return {QStringLiteral("Текст не сохранен!!! Сохранить?"), MessageKind::Warning,
            Buttons::YesNoCancel, Answer::Yes, Answer::Cancel};
}

Question cannotSaveMessage()
{
    return {QStringLiteral("Не могу сохранить файл!"), MessageKind::Error, Buttons::Ok, Answer::Ok,
            Answer::Ok};
}

QString partialLoadNotice(const LoadedFile& loaded)
{
    // Losses count only for RTF files, and an empty result means there is nothing to show. Past
    // this check the closing sentence about confirming a name is always added, even if neither
    // part before it applies.
    if (!loaded.rtf || loaded.losses.empty())
        return {};
    QStringList parts;
    if (loaded.losses.truncated())
        parts << QString::fromUtf8(rtf::Losses::TruncatedNotice) + QLatin1Char('.');
    // The description can be empty although `losses` is not, so it is tested separately to avoid a
    // sentence with nothing after its colon.
    if (const std::string dropped = loaded.losses.describe(); !dropped.empty())
        parts << QStringLiteral(
                     "Часть содержимого файла редактор не показывает и не сохраняет: %1.")
                     .arg(QString::fromStdString(dropped));
    parts << QStringLiteral("Чтобы это не пропало из файла, документ будет сохранён только под "
                            "именем, которое вы подтвердите.");
    return parts.join(QLatin1Char('\n'));
}

bool savePlainText(const QString& fileName, const QString& text)
{
    // A soft line break inside a paragraph is a line break of the plain text too.
    QString lines = text;
    // Replaced before encoding, while the separator is still one character: "a", U+2028, "b"
    // becomes "a\r\nb", and the next line ends it with one more CR LF. An empty text therefore
    // gives a file holding just a CR LF.
    lines.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
    lines += QStringLiteral("\r\n");
    const std::string bytes = rtf::encodePlainText(std::u16string_view(
        reinterpret_cast<const char16_t*>(lines.utf16()), std::size_t(lines.size())));
    try {
        writeFileAtomically(fileName, bytes);
    } catch (const FileWriteError& failure) {
        // A file that could not be created is an ordinary answer, false. A later failure is thrown
        // on unchanged, so callers must handle both; exceptions of other types pass straight
        // through.
        if (!failure.created())
            return false;
        throw;
    }
    return true;
}

} // namespace velmor::document
