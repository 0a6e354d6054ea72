/*
 * Checks the stream decoders and encoders on two promises: where the input is cut must not change
 * the text, and bytes decoded and encoded again must come back. decodeInPieces does the cutting,
 * with one decoder carrying its state from piece to piece. Malformed UTF-8 bytes travel through
 * the text as escapeByte units, which the UTF-8 encoder turns back into bytes and a code-page
 * encoder refuses by throwing ToolError.
 */
#include "Codec.h"

#include "Errors.h"
#include "PlainText.h"
#include "TextSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor::text {
namespace {

using test::fromUtf8;

// Cuts are offsets in ascending order, none beyond the input's size. Five bytes with cuts {1, 3}
// arrive as bytes 0, 1-2 and 3-4. A cut at 0 or at the size gives an empty piece, which the
// decoder must accept.
std::u16string decodeInPieces(Encoding encoding, std::string_view bytes,
                              const std::vector<std::size_t>& cuts)
{
    const auto decoder = makeDecoder(encoding);
    std::u16string text;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        decoder->decode(bytes.substr(from, cut - from), false, text);
        from = cut;
    }
    decoder->decode(bytes.substr(from), false, text);
    // The end is announced without bytes, so a decoder must finish from what it holds: a lone D0
    // kept from the last piece has to come out now.
    decoder->decode({}, true, text);
    return text;
}

// Valid UTF-8 of one to four bytes a character, and malformed bytes of every
// kind, in the middle and at the very end.
const std::vector<std::string> Utf8Inputs = {
    "Привет, мир! \xF0\x9F\x98\x80 漢",
    "\xF0\x90\x82\x80", // U+10080: its low surrogate is U+DC80, like an escaped byte
    "a\xFF\xC0\xAF b\xED\xA0\x80 \xF4\x90\x80\x80 \xE0\x80\xAF",
    "end cut \xD0",
    "end cut \xE2\x82",
    "end cut \xF0\x9F\x98",
    "\x80\x80\xBF lone continuation bytes",
};

TEST(CodecTest, Utf8DecodesAlikeWhereverTheInputIsCut)
{
    for (const std::string& input : Utf8Inputs) {
        const std::u16string whole = decodeInPieces(Encoding::Utf8, input, {});
        for (std::size_t cut = 0; cut <= input.size(); ++cut)
            EXPECT_EQ(decodeInPieces(Encoding::Utf8, input, {cut}), whole) << input << " @" << cut;
        // One byte per call: a four-byte character is spread over four calls, so the decoder has
        // to hold up to three bytes.
        std::vector<std::size_t> everyByte;
        for (std::size_t i = 1; i < input.size(); ++i)
            everyByte.push_back(i);
        EXPECT_EQ(decodeInPieces(Encoding::Utf8, input, everyByte), whole) << input;
    }
}

TEST(CodecTest, Utf8GivesEveryByteBack)
{
    // For U+10080 the encoder must join DC80 with the high surrogate before it; taken alone it
    // would be written as the byte 80.
    for (const std::string& input : Utf8Inputs)
        EXPECT_EQ(test::encoded(fromUtf8(input), Encoding::Utf8), input) << input;
}

TEST(CodecTest, ValidUtf8DecodesAsTheEditorReadsIt)
{
    // The first sample is the one used as well-formed text, so it has to stay first and valid.
    const std::string input = Utf8Inputs[0];
    EXPECT_EQ(fromUtf8(input), rtf::decodePlainText(input).text);
}

TEST(CodecTest, MalformedBytesBecomeEscapesOneByOne)
{
    // D0 could start a character, so it is known to be malformed only once the input ends.
    EXPECT_EQ(fromUtf8("a\xFF\xD0"), (std::u16string{u'a', escapeByte(0xFF), escapeByte(0xD0)}));
    // A lead followed by ASCII: the lead alone is malformed, the ASCII is read.
    EXPECT_EQ(fromUtf8("\xD0z"), (std::u16string{escapeByte(0xD0), u'z'}));
}

TEST(CodecTest, Utf16DecodesAlikeWhereverTheInputIsCut)
{
    const std::u16string text = u"Привет \U0001F600 x";
    for (const Encoding encoding : {Encoding::Utf16LittleEndian, Encoding::Utf16BigEndian}) {
        const std::string bytes = test::encoded(text, encoding);
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
            EXPECT_EQ(decodeInPieces(encoding, bytes, {cut}), text) << cut;
        // An odd byte at the end becomes one U+FFFD. Unlike malformed UTF-8, it is not kept for
        // writing back.
        EXPECT_EQ(decodeInPieces(encoding, bytes + 'z', {3}), text + u'\uFFFD');
    }
}

TEST(CodecTest, ByteEncoderWritesTheCodePageRule)
{
    // The rule works on Windows-1251 bytes: П is CF and becomes CE, a is 61 and becomes 60.
    std::string bytes;
    makeByteEncoder([](std::uint8_t b) { return std::uint8_t(b ^ 0x01); }, "X")
        ->encode(u"Пa", bytes);
    EXPECT_EQ(bytes, "\xCE\x60");
}

TEST(CodecTest, ByteEncoderRefusesWhatTheCodePageLacks)
{
    // The rule changes nothing, so the refusals come from characters without a Windows-1251 byte
    // and from the escaped byte. The same encoder is used again after each throw.
    const auto encoder = makeByteEncoder([](std::uint8_t b) { return b; }, "DOS-866");
    std::string bytes;
    for (const std::u16string& text : {std::u16string(u"a\U0001F600"), std::u16string(u"é"),
                                       std::u16string{u'a', escapeByte(0xFF)}}) {
        try {
            encoder->encode(text, bytes);
            ADD_FAILURE() << "no error";
        } catch (const ToolError& error) {
            EXPECT_NE(std::string(error.what()).find("DOS-866"), std::string::npos);
        }
    }
}

TEST(CodecTest, DosAndKoiCodePagesGiveEveryByteBack)
{
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    // The round trip alone would also pass with two letters swapped in both directions; these
    // samples pin actual letters to their bytes.
    const struct
    {
        Encoding encoding;
        std::string_view bytes;
        std::u16string_view text;
    } samples[] = {
        {Encoding::Dos866, "\x80\xAF\xE0\xF0\xF1\xC9", u"АпрЁё╔"},
        {Encoding::Koi8R, "\xE1\xC1\xB3\xA3", u"АаЁё"},
    };
    for (const auto& sample : samples) {
        std::u16string text;
        makeDecoder(sample.encoding)->decode(everyByte, true, text);
        // One unit for each byte: none may be dropped, joined or left undefined.
        ASSERT_EQ(text.size(), 256u);
        std::string back;
        makeEncoder(sample.encoding)->encode(text, back);
        EXPECT_EQ(back, everyByte);

        // decode appends to the text it is given.
        text.clear();
        makeDecoder(sample.encoding)->decode(sample.bytes, true, text);
        EXPECT_EQ(text, sample.text);
        std::string bytes;
        // Neither page has the euro sign, but Windows-1251 does, so a check against that page
        // alone would let it through.
        EXPECT_THROW(makeEncoder(sample.encoding)->encode(u"\u20AC", bytes), ToolError);
    }
}

} // namespace
} // namespace velmor::text
