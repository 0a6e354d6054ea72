#include "FormattedText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace velmor {

namespace {

// How often the long loops below report, in paragraphs or runs: a report
// costs a clock reading, and the window answers only at one in every few
// hundred, but 2048 long paragraphs can take tens of milliseconds.
constexpr int ReportEvery = 256;

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// How many characters at `i` make one line break: CR LF and LF CR are one
// break of two characters, a lone CR or LF one of one; 0 for no break.
qsizetype breakLength(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (!isBreak(c))
        return 0;
    const QChar pair = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
    return i + 1 < text.size() && text[i + 1] == pair ? 2 : 1;
}

int percentOf(qsizetype done, qsizetype all)
{
    return all > 0 ? int(done * 100 / all) : 100;
}

} // namespace

std::size_t FormattedText::paragraphOf(qsizetype at) const
{
    const auto after = std::upper_bound(paragraphStarts.begin(), paragraphStarts.end(), at);
    return after == paragraphStarts.begin() ? 0 : std::size_t(after - paragraphStarts.begin() - 1);
}

FormattedText readFormatted(const QTextDocument& document, int from, int to,
                            const WorkProgress& progress)
{
    FormattedText out;
    out.text.reserve(qsizetype(to - from) + document.blockCount());
    out.formatOf.reserve(std::size_t(to - from) + std::size_t(document.blockCount()));
    auto push = [&](const QTextCharFormat& format, qsizetype times) {
        if (out.formats.empty() || out.formats.back() != format)
            out.formats.push_back(format);
        out.formatOf.insert(out.formatOf.end(), std::size_t(times), int(out.formats.size()) - 1);
    };
    int visited = 0;
    // The paragraph that starts right at `to` is read too (without its text):
    // a break written at the end of a conversion starts a paragraph like it.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (progress && ++visited % ReportEvery == 0)
            progress(percentOf(block.position() - from, to - from));
        out.paragraphStarts.push_back(out.text.size());
        QTextBlockFormat paragraph = block.blockFormat();
        paragraph.clearProperty(QTextFormat::ObjectIndex);
        out.paragraphFormats.push_back(paragraph);
        int list = -1;
        if (QTextList* inList = block.textList()) {
            const auto known = std::find(out.listObjects.begin(), out.listObjects.end(), inList);
            list = int(known - out.listObjects.begin());
            if (known == out.listObjects.end()) {
                out.listObjects.emplace_back(inList);
                out.lists.push_back(inList->format());
            }
        }
        out.paragraphLists.push_back(list);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(from, fragment.position());
            const int b = std::min(to, fragment.position() + fragment.length());
            if (a < b) {
                out.text.append(QStringView(fragment.text()).mid(a - fragment.position(), b - a));
                push(fragment.charFormat(), b - a);
            }
        }
        const int separator = block.position() + block.length() - 1;
        if (separator >= from && separator < to) {
            out.text.append(QLatin1String("\r\n"));
            push(out.formats.empty() ? block.charFormat() : out.formats.back(), 2);
        }
    }
    return out;
}

void writeFormatted(QTextCursor& cursor, const QString& text,
                    std::span<const convert::SourceSpan> sources, const FormattedText& source,
                    bool firstParagraph, const WorkProgress& progress)
{
    const qsizetype inputLength = qsizetype(source.formatOf.size());
    if (inputLength == 0)
        return;
    // Output characters are visited in order, so the spans are walked, never searched.
    convert::SourceCursor sourceCursor(sources);
    auto nextSource = [&] { return std::min<qsizetype>(sourceCursor.next(), inputLength - 1); };

    // Line breaks become paragraph breaks ("\n"), each with the source of its first character.
    QString plain;
    std::vector<std::uint32_t> plainSource;
    plain.reserve(text.size());
    plainSource.reserve(std::size_t(text.size()));
    // A tenth of the work, told as such: on a hundred megabytes it takes seconds.
    const WorkProgress tenth = [&](int percent) { progress(percent / 10); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype from = nextSource();
        const qsizetype length = breakLength(text, i);
        plain.append(length ? QChar(u'\n') : text[i]);
        if (length == 2) {
            ++i;
            nextSource();
        }
        plainSource.push_back(std::uint32_t(from));
        if (progress && i % (ReportEvery * 512) == 0)
            tenth(percentOf(i, text.size()));
    }

    // Lists of another document are made anew in this one, one for each.
    std::vector<QTextList*> madeLists(source.lists.size(), nullptr);
    auto joinList = [&](std::size_t paragraph) {
        const int list = source.paragraphLists[paragraph];
        if (list < 0)
            return;
        QTextList* own = source.listObjects[std::size_t(list)];
        if (own && own->document() == cursor.document())
            own->add(cursor.block());
        else if (QTextList*& made = madeLists[std::size_t(list)])
            made->add(cursor.block());
        else
            made = cursor.createList(source.lists[std::size_t(list)]);
    };
    // A break starts a paragraph formatted as the one behind the break it came from.
    auto paragraphStartedBy = [&](qsizetype from) {
        const std::size_t paragraph = source.paragraphOf(from);
        const bool behind =
            isBreak(source.text[from]) && paragraph + 1 < source.paragraphStarts.size();
        return behind ? paragraph + 1 : paragraph;
    };
    auto formatOf = [&](qsizetype i) {
        return source
            .formats[std::size_t(source.formatOf[std::size_t(plainSource[std::size_t(i)])])];
    };

    if (firstParagraph && !plain.isEmpty()) {
        const std::size_t paragraph = source.paragraphOf(plainSource[0]);
        cursor.setBlockFormat(source.paragraphFormats[paragraph]);
        joinList(paragraph);
    }
    qsizetype runStart = 0;
    int runs = 0;
    auto sameRun = [&](qsizetype i) {
        return source.formatOf[std::size_t(plainSource[std::size_t(i)])] ==
               source.formatOf[std::size_t(plainSource[std::size_t(runStart)])];
    };
    for (qsizetype i = 0; i <= plain.size(); ++i) {
        if (i < plain.size() && plain[i] != QChar(u'\n') && sameRun(i))
            continue;
        if (i > runStart)
            cursor.insertText(plain.mid(runStart, i - runStart), formatOf(runStart));
        if (i < plain.size() && plain[i] == QChar(u'\n')) {
            const std::size_t paragraph = paragraphStartedBy(plainSource[std::size_t(i)]);
            cursor.insertBlock(source.paragraphFormats[paragraph], formatOf(i));
            joinList(paragraph);
            runStart = i + 1;
        } else {
            runStart = i;
        }
        if (progress && ++runs % ReportEvery == 0)
            progress(10 + percentOf(i, plain.size()) * 9 / 10);
    }
}

bool rewriteParagraphs(QTextDocument& document, int from, const QString& text,
                       std::span<const convert::SourceSpan> sources, const FormattedText& source,
                       const WorkProgress& progress)
{
    const qsizetype inputLength = qsizetype(source.formatOf.size());
    const std::size_t paragraphs = source.paragraphStarts.size();
    if (inputLength == 0 || paragraphs == 0)
        return false;
    // Where each source paragraph lies in the document now, and how long it is.
    std::vector<QTextBlock> blocks;
    blocks.reserve(paragraphs);
    for (QTextBlock block = document.findBlock(from); block.isValid() && blocks.size() < paragraphs;
         block = block.next())
        blocks.push_back(block);
    auto lengthOf = [&](std::size_t paragraph) {
        const qsizetype start = source.paragraphStarts[paragraph];
        return paragraph + 1 < paragraphs ? source.paragraphStarts[paragraph + 1] - 2 - start
                                          : source.text.size() - start;
    };
    auto startOf = [&](std::size_t paragraph) {
        return paragraph == 0 ? from : blocks[paragraph].position();
    };
    if (blocks.size() != paragraphs)
        return false;
    for (std::size_t paragraph = 0; paragraph < paragraphs; ++paragraph) {
        const int end = blocks[paragraph].position() + blocks[paragraph].length() - 1;
        if (startOf(paragraph) + lengthOf(paragraph) > end)
            return false;
    }

    // Every output paragraph, with the break before it, joins the text of the
    // paragraph it goes into, each character keeping its own source.
    struct Part
    {
        QString text;
        std::vector<convert::SourceSpan> spans;
        void add(QStringView piece, std::span<const std::uint32_t> from)
        {
            for (qsizetype i = 0; i < piece.size(); ++i) {
                const auto out = std::uint32_t(text.size() + i);
                const std::uint32_t in = from[std::size_t(i)];
                if (!spans.empty() && spans.back().step == 1 &&
                    spans.back().inStart + spans.back().length == in)
                    ++spans.back().length;
                else
                    spans.push_back({out, in, 1, 1});
            }
            text.append(piece);
        }
    };
    std::vector<Part> parts(paragraphs);
    std::vector<bool> reached(paragraphs, false);
    convert::SourceCursor sourceCursor(sources);
    std::vector<std::uint32_t> sourceOf(std::size_t(text.size()));
    for (auto& at : sourceOf)
        at = std::uint32_t(std::min<qsizetype>(sourceCursor.next(), inputLength - 1));
    // A break's source starts the paragraph behind the break it came from.
    auto startedBy = [&](std::uint32_t at) {
        const std::size_t paragraph = source.paragraphOf(at);
        return isBreak(source.text[at]) && paragraph + 1 < paragraphs ? paragraph + 1 : paragraph;
    };
    // A break of two characters whose sources run backwards: a mirrored one.
    auto reversed = [&](qsizetype at) {
        return breakLength(text, at) == 2 &&
               sourceOf[std::size_t(at + 1)] < sourceOf[std::size_t(at)];
    };
    qsizetype breakAt = -1;
    qsizetype breakSize = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = start;
        while (end < text.size() && !isBreak(text[end]))
            ++end;
        std::size_t into = 0;
        if (end > start)
            into = startedBy(sourceOf[std::size_t(start)]);
        else if (breakAt >= 0)
            // An empty paragraph is the one behind the break before it, or,
            // when that break came back reversed (LF CR), the one in front.
            into = reversed(breakAt) ? source.paragraphOf(sourceOf[std::size_t(breakAt)])
                                     : startedBy(sourceOf[std::size_t(breakAt)]);
        else if (end < text.size())
            into = reversed(end) ? startedBy(sourceOf[std::size_t(end)])
                                 : source.paragraphOf(sourceOf[std::size_t(end)]);
        Part& part = parts[into];
        if (reached[into] && breakAt >= 0)
            part.add(QStringView(text).mid(breakAt, breakSize),
                     std::span(sourceOf).subspan(std::size_t(breakAt)));
        reached[into] = true;
        part.add(QStringView(text).mid(start, end - start),
                 std::span(sourceOf).subspan(std::size_t(start)));
        if (end == text.size())
            break;
        breakAt = end;
        breakSize = breakLength(text, end);
        start = end + breakSize;
    }

    // From the last paragraph back, so that those before stay where they are.
    for (std::size_t paragraph = paragraphs; paragraph-- > 0;) {
        if (progress && (paragraphs - paragraph) % ReportEvery == 0)
            progress(percentOf(qsizetype(paragraphs - paragraph), qsizetype(paragraphs)));
        QTextCursor cursor(&document);
        cursor.setPosition(startOf(paragraph));
        cursor.setPosition(startOf(paragraph) + int(lengthOf(paragraph)), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        const Part& part = parts[paragraph];
        if (!part.text.isEmpty())
            writeFormatted(cursor, part.text, part.spans, source, false);
    }
    return true;
}

} // namespace velmor
