/*
 * Checks the operations that work on a text as a whole: mirroring, encrypting and decrypting. The
 * first tests call mirrorDocument, encryptDocument and decryptDocument on UTF-16 strings; the
 * later ones send encoded bytes through runWholeText, from a MemorySource into a MemorySink.
 * Decryption is checked mainly as a round trip, also through the plain-text and RTF forms a
 * document can be saved in. Long inputs are compared with a mirror computed from the fully decoded
 * text.
 */
#include "WholeText.h"

#include "Cipher.h"
#include "Codec.h"
#include "Encoding.h"
#include "Errors.h"
#include "PlainText.h"
#include "RtfCommands.h"
#include "TextSamples.h"
#include "Writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmor::text {
namespace {

using test::fromUtf8;

TEST(WholeTextTest, MirrorReversesCharactersAndKeepsLineBreaksInOrder)
{
    // CR LF counts as one break: "\n\r\n" is LF, then CR LF, and comes out as CR LF, then LF,
    // where reversing unit by unit would give the input again. The two halves of U+1F600 keep
    // their order as well.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"", u""},
        {u"Привет", u"тевирП"},
        {u"ab\r\ncd", u"dc\r\nba"},
        {u"ab\ncd\n", u"\ndc\nba"},
        {u"a\r\n\r\nb", u"b\r\n\r\na"},
        {u"\n\r\n", u"\r\n\n"},
        {u"x\U0001F600y", u"y\U0001F600x"},
    };
    for (const auto& [text, mirrored] : cases)
        EXPECT_EQ(mirrorDocument(text), mirrored);
}

TEST(WholeTextTest, EncryptedTextIsTheMarkerLineAndOneShiftedLine)
{
    const std::u16string encrypted = encryptDocument(u"ab\r\ncd");
    EXPECT_TRUE(encrypted.starts_with(u"S$$SDF\r\n"));
    // Eight units are the marker with its CR LF; the other six are a, b, CR, LF, c and d, one unit
    // each, so the line break is shifted like the letters.
    EXPECT_EQ(encrypted.size(), 8u + 6u);
    EXPECT_EQ(encrypted.substr(8).find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_EQ(encryptDocument(u""), u"S$$SDF\r\n");
}

TEST(WholeTextTest, DecryptGivesEveryCharacterBack)
{
    // The \xFF is not UTF-8 and reaches the cipher as an escape unit, which must survive too. The
    // last sample starts with the marker itself and must still be encrypted like any other text.
    for (const std::u16string& plain :
         {std::u16string(u""), std::u16string(u"Привет, мир!\r\nвторая строка\n"),
          fromUtf8("é \xF0\x9F\x98\x80 \xFF"), std::u16string(u"S$$SDF\r\nnot encrypted")}) {
        EXPECT_EQ(decryptDocument(encryptDocument(plain)), plain);
        // Twice encrypted: the first decryption brings the inner marker back.
        EXPECT_EQ(decryptDocument(*decryptDocument(encryptDocument(encryptDocument(plain)))),
                  plain);
    }
}

TEST(WholeTextTest, DecryptWantsTheMarkerAsTheFirstLine)
{
    // Cutting off eight units, the marker and its CR LF, leaves the shifted line to put under
    // other first lines.
    const std::u16string shifted = encryptDocument(u"текст").substr(8);
    // Letter case is ignored, and CR LF, a lone LF or the end of the text may end the marker line.
    // A trailing space, a line before the marker or an empty text gives no result.
    EXPECT_TRUE(decryptDocument(u"s$$sdf\r\n" + shifted));
    EXPECT_TRUE(decryptDocument(u"S$$sDF\n" + shifted));
    EXPECT_TRUE(decryptDocument(u"S$$SDF"));
    EXPECT_FALSE(decryptDocument(u"S$$SDF \r\n" + shifted));
    EXPECT_FALSE(decryptDocument(u"первая\r\nвторая\r\nS$$SDF\r\n" + shifted));
    EXPECT_FALSE(decryptDocument(u""));
}

// The editor saves an encrypted document as plain text with a line break at
// the end, or as RTF; both must decrypt to the text and that line break.
TEST(WholeTextTest, DecryptsWhatTheEditorSaves)
{
    const std::u16string plain = u"Привет, мир!\r\nвторая строка";
    const std::u16string encrypted = encryptDocument(plain);

    // The added break stands after the shifted line, was never encrypted, and must come through
    // decryption as it is.
    const std::string savedAsText = rtf::encodePlainText(encrypted + u"\r\n");
    const std::u16string opened = rtf::decodePlainText(savedAsText).text;
    EXPECT_EQ(decryptDocument(opened), plain + u"\r\n");

    const std::string savedAsRtf = rtf::writeDocument(rtf::plainTextDocument(encrypted));
    // rtfToText ends the last paragraph with CR LF, so the same final break is expected although
    // none was added to `encrypted`.
    const std::u16string fromRtf = rtf::decodePlainText(rtfToText(savedAsRtf).bytes).text;
    EXPECT_EQ(decryptDocument(fromRtf), plain + u"\r\n");
}

TEST(WholeTextTest, RunKeepsTheEncodingAndItsBom)
{
    const Command& mirror = *findCommand("mirror");
    // Mirroring twice restores the input only if the BOM stays in front and both runs detect the
    // same encoding. The last check rules out a command that merely copies.
    for (const std::string& input :
         {test::cp1251("абв"), std::string("абв"), std::string("\xEF\xBB\xBFабв"),
          std::string("\xFF\xFE\x30\x04\x31\x04")}) {
        MemorySource in(input);
        MemorySink out;
        runWholeText(mirror, in, out);
        MemorySource back(out.bytes());
        MemorySink twice;
        runWholeText(mirror, back, twice);
        EXPECT_EQ(twice.bytes(), input);
        EXPECT_NE(out.bytes(), input);
    }
}

// Inputs longer than the piece the mirror works on at a time, with a CR LF,
// a UTF-8 sequence and a UTF-16 surrogate pair where a piece ends, read from a
// file and from a pipe: the result is the mirror of the whole text.
TEST(WholeTextTest, RunMirrorsInputsLongerThanItsPieces)
{
    constexpr std::size_t Piece = std::size_t(1) << 20;
    auto filler = [](std::size_t size) {
        std::string text;
        while (text.size() < size)
            text += "Hello, world\r\n";
        text.resize(size);
        return text;
    };
    std::string cp1251 = filler(3 * Piece + 5);
    // CR becomes the last byte before the final Piece bytes and LF the first of them, so a cut one
    // piece from the end falls inside the break.
    cp1251.replace(cp1251.size() - Piece - 1, 2, "\r\n");
    // These three bytes are not valid UTF-8, which keeps the otherwise ASCII input from being
    // taken for it.
    cp1251.replace(100, 3, "\xE0\xE1\xE2");
    std::string utf8 = filler(3 * Piece + 7);
    utf8.replace(utf8.size() - Piece - 1, 2, "\r\n");
    // The two bytes of й lie on either side of the point two pieces from the end. Two bytes
    // replace two, so the break set above stays where it is.
    utf8.replace(utf8.size() - 2 * Piece - 1, 2, "й");
    std::string utf16 = "\xFF\xFE";
    for (char c : filler(3 * Piece / 2 + 8))
        utf16 += std::string{c, '\0'};
    const std::size_t pairAt = utf16.size() - Piece - 2;
    utf16.replace(pairAt, 4, "\x3D\xD8\x00\xDE"); // U+1F600

    const Command& mirror = *findCommand("mirror");
    for (const std::string* input : {&cp1251, &utf8, &utf16}) {
        const Detected detected = detectWhole(*input);
        std::u16string text;
        makeDecoder(detected.encoding)
            ->decode(std::string_view(*input).substr(detected.bomLength), true, text);
        // encode appends, so the BOM put here first stays ahead of the mirrored text.
        std::string expected = input->substr(0, detected.bomLength);
        makeEncoder(detected.encoding)->encode(mirrorDocument(text), expected);
        for (const bool file : {true, false}) {
            MemorySource in(*input, 4096, file);
            MemorySink out;
            runWholeText(mirror, in, out);
            // EXPECT_EQ would print both strings, over three MiB each, on failure.
            EXPECT_TRUE(out.bytes() == expected)
                << "encoding " << int(detected.encoding) << (file ? ", file" : ", pipe");
        }
    }
}

TEST(WholeTextTest, RunRefusesToDecryptPlainText)
{
    MemorySource in("просто текст");
    MemorySink out;
    try {
        runWholeText(*findCommand("decrypt"), in, out);
        ADD_FAILURE() << "no error";
    } catch (const ToolError& error) {
        EXPECT_STREQ(error.what(), "Этот файл не зашифрован по системе Tavelon");
    }
    // A refused input must leave the output untouched, so the marker has to be checked before the
    // first write.
    EXPECT_TRUE(out.bytes().empty());
}

} // namespace
} // namespace velmor::text
