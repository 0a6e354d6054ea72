/*
 * Tests the record of which input position each output character came from. ConvertedWriter builds
 * it as spans of (outStart, inStart, length, step) while pieces are added, and SourceCursor reads
 * it back one output character at a time. The writer cases check when neighbouring pieces merge
 * into one span and when the whole record is dropped because the output lies exactly where the
 * input did.
 */
#include "ConvertedWriter.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace velmor::convert {
namespace {

using Sources = std::vector<std::uint32_t>;
using Spans = std::vector<SourceSpan>;

Sources walk(const Spans& spans, std::size_t count)
{
    SourceCursor cursor(spans);
    Sources sources(count);
    for (std::uint32_t& source : sources)
        source = cursor.next();
    return sources;
}

TEST(SourceCursor, WalksEveryKindOfSpanAndMapsPositionsPastThemToThemselves)
{
    EXPECT_EQ(walk({}, 3), (Sources{0, 1, 2}));
    // Step -1 from 5 gives 5, 4, 3; step 0 repeats 7; the last span gives 1, 2. The spans end at
    // output 7, so outputs 7 and 8 map to themselves.
    EXPECT_EQ(walk({{0, 5, 3, -1}, {3, 7, 2, 0}, {5, 1, 2, 1}}, 9),
              (Sources{5, 4, 3, 7, 7, 1, 2, 7, 8}));
    EXPECT_EQ(walk({{0, 2, 3, -1}}, 3), (Sources{2, 1, 0})); // down to input 0
}

// The pieces a producer writes, each as (from, length, step), and the spans
// that come of them.
TEST(ConvertedWriter, JoinsPiecesThatContinueTheLastSpan)
{
    struct Piece
    {
        std::size_t from, length;
        std::int32_t step;
    };
    struct Example
    {
        const char* what;
        std::vector<Piece> pieces;
        Spans spans;
    } const examples[] = {
        {"forward runs", {{0, 3, 1}, {3, 2, 1}}, {{0, 0, 5, 1}}},
        {"reversed blocks", {{9, 4, -1}, {5, 6, -1}}, {{0, 9, 10, -1}}},
        {"single characters find their step", {{4, 1, 1}, {3, 1, 1}, {2, 1, -1}}, {{0, 4, 3, -1}}},
        {"a single character joins a reversed span", {{6, 1, 1}, {5, 3, -1}}, {{0, 6, 4, -1}}},
        {"one source repeated", {{2, 1, 1}, {2, 1, 1}, {2, 2, 0}}, {{0, 2, 4, 0}}},
        {"a pair inside a reversal",
         {{9, 1, -1}, {7, 2, 1}, {6, 1, -1}, {5, 1, -1}},
         {{0, 9, 1, 1}, {1, 7, 2, 1}, {3, 6, 2, -1}}},
        {"a gap in the input", {{0, 2, 1}, {3, 2, 1}}, {{0, 0, 2, 1}, {2, 3, 2, 1}}},
        {"opposite steps", {{0, 2, 1}, {1, 2, -1}}, {{0, 0, 2, 1}, {2, 1, 2, -1}}},
        {"empty pieces", {{0, 0, 1}, {4, 2, -1}, {8, 0, 1}}, {{0, 4, 2, -1}}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        ConvertedWriter out(0);
        for (const Piece& piece : e.pieces) {
            // The text is filler: text and sources are added by separate calls, and their lengths
            // must agree for the spans to tile the result.
            out.appendText(std::u16string(piece.length, u'x').data(), piece.length);
            out.addSources(piece.from, piece.length, piece.step);
        }
        // Against an input of 100 characters even the forward run 0 to 4 keeps its span, as the
        // lengths differ.
        const Converted result = out.finish(100);
        EXPECT_EQ(result.spans, e.spans);
        EXPECT_EQ(test::spanFault(result, 100), "");
    }
}

TEST(ConvertedWriter, ResultFromTheSamePlacesHasNoSpans)
{
    const std::u16string_view text = u"abc";
    ConvertedWriter same(3);
    same.copy(text, 0, 2);
    same.put(u'c', 2);
    EXPECT_TRUE(same.finish(3).spans.empty());

    // Both characters keep their positions, but the output is shorter than the input, so the span
    // has to stay.
    ConvertedWriter shorter(3);
    shorter.copy(text, 0, 2);
    EXPECT_EQ(shorter.finish(3).spans, (Spans{{0, 0, 2, 1}}));

    ConvertedWriter shifted(3);
    shifted.copy(text, 1, 2);
    shifted.put(u'a', 0);
    EXPECT_EQ(shifted.finish(3).spans, (Spans{{0, 1, 2, 1}, {2, 0, 1, 1}}));
}

} // namespace
} // namespace velmor::convert
