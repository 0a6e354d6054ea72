/*
 * Checks the cipher at three levels: single bytes, byte strings changed in place, and whole
 * documents that carry a marker line in front. Encryption lowers a character's Windows-1251 byte
 * by two and decryption raises it again, line breaks included, so an encrypted document is one
 * line behind its marker. Much of the testing guards the repeated case, where an encrypted
 * document with its marker is encrypted again and must come back level by level.
 */
#include "Cipher.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace velmor::convert {
namespace {

using test::cp;

const std::u16string MarkerLine = u"S$$SDF\r\n";

TEST(Cipher, EmptyDocument)
{
    const CipherResult encrypted = encrypt(u"");
    EXPECT_EQ(encrypted.text, MarkerLine);
    EXPECT_EQ(encrypted.count, 0u);
    const auto decrypted = decrypt(encrypted.text);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(decrypted->text, u"");
    EXPECT_EQ(decrypted->count, 0u);
}

TEST(Cipher, TwoLinesBecomeOneLineBehindTheMarker)
{
    const CipherResult encrypted = encrypt(u"ab\r\ncd");
    EXPECT_EQ(encrypted.count, 6u);
    ASSERT_EQ(encrypted.text.size(), MarkerLine.size() + 6);
    EXPECT_EQ(encrypted.text.substr(0, MarkerLine.size()), MarkerLine);
    // Each byte drops by two: a (0x61) becomes _ (0x5F), CR becomes 0x0B, LF 0x08, and c becomes
    // a. The literal is split because the escape \x08 would otherwise take the following a and b
    // as further hex digits.
    EXPECT_EQ(encrypted.text.substr(MarkerLine.size()), cp("_`\x0B\x08"
                                                           "ab"));
    const auto decrypted = decrypt(encrypted.text);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(decrypted->text, u"ab\r\ncd");
    EXPECT_EQ(decrypted->count, 6u);
}

TEST(Cipher, MarkerLine)
{
    struct Example
    {
        std::u16string text;
        // Length of the marker line with its own break: 6 for the bare marker, 7 with a lone CR or
        // LF, 8 with CR LF, and 0 if the first line is no marker.
        std::size_t length;
    } const examples[] = {
        {u"S$$SDF\r\nxyz", 8},
        {u"s$$sdf\r\n", 8},
        {u"S$$sDf", 6},
        {u"S$$SDF\nxyz", 7},
        {u"S$$SDF\rxyz", 7},
        {u"S$$SDF \r\nxyz", 0},
        {u"x\r\ny\r\nS$$SDF", 0},
        {u"S$$SDFX", 0},
        {u"", 0},
        {u"S$$SD", 0},
        {u"S$$SDF\r\n\r\n", 8},
        {u"\r\nS$$SDF", 0},
    };
    for (const auto& e : examples) {
        EXPECT_EQ(markerLineLength(e.text), e.length) << testing::PrintToString(e.text);
        EXPECT_EQ(decrypt(e.text).has_value(), e.length > 0);
    }
}

TEST(Cipher, DecryptionTrustsTheMarker)
{
    // This text was never encrypted, yet the marker alone makes decryption raise each byte by two,
    // so abc becomes cde.
    const auto decrypted = decrypt(u"S$$SDF\r\nabc");
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(decrypted->text, u"cde");
    EXPECT_EQ(decrypted->count, 3u);
}

bool isOrdinary(std::uint8_t b)
{
    return b == '\t' || b == '\r' || b == '\n' || (b >= 0x20 && b != 0x7F);
}

// No byte of ordinary text may be shifted onto CR or LF, also when an encrypted
// document is encrypted again: the editor would take it for a line break and
// the text could not come back.
TEST(Cipher, OrdinaryTextNeverShiftsOntoALineBreakInThreeEncryptions)
{
    EXPECT_FALSE(isOrdinary(CipherFixedByte));
    for (int k = 1; k <= 3; ++k) {
        // Collects the bytes that stand on a break after exactly k rounds; breaks reached in
        // earlier rounds are caught by the smaller k.
        std::string ontoLineBreak;
        for (int b = 0; b < 256; ++b) {
            std::uint8_t e = std::uint8_t(b);
            for (int i = 0; i < k; ++i)
                e = encryptByte(e);
            if (e == '\r' || e == '\n')
                ontoLineBreak += char(b);
        }
        for (const char c : ontoLineBreak)
            EXPECT_FALSE(isOrdinary(std::uint8_t(c)))
                << "byte " << int(std::uint8_t(c)) << ", " << k;
        if (k == 1) {
            // The bytes come in ascending order, as the loop above visits them.
            EXPECT_EQ(ontoLineBreak, "\x0C\x0F"); // control characters, never typed
        }
    }
}

TEST(Cipher, EveryByteComesBackAfterOneToThreeEncryptionsAndNoneEncryptsToZero)
{
    const std::string plain = test::allBytes();
    int zeros = 0;
    // Counts the bytes other than NUL that would encrypt to NUL; there must be none.
    for (const char c : plain)
        zeros += encryptByte(std::uint8_t(c)) == 0 && c != 0;
    EXPECT_EQ(zeros, 0);
    EXPECT_EQ(encryptByte(0x04), CipherFixedByte); // the plain byte the shift puts there

    for (int k = 1; k <= 3; ++k) {
        std::string text = plain;
        // The in-place functions add and expect no marker line, so the bare byte mapping is tested
        // here, control characters included.
        for (int i = 0; i < k; ++i)
            inplace::encryptText(text);
        for (int i = 0; i < k; ++i)
            inplace::decryptText(text);
        EXPECT_EQ(text, plain) << k;
    }
}

TEST(Cipher, EveryCharacterOfADocumentComesBackAfterOneToThreeEncryptions)
{
    std::string ordinary;
    for (const char c : test::allBytes())
        if (isOrdinary(std::uint8_t(c)))
            ordinary += c;
    const std::u16string text = cp(ordinary) + u"\r\n" + std::u16string(test::Foreign);
    for (int k = 1; k <= 3; ++k) {
        std::u16string document = text;
        for (int i = 0; i < k; ++i)
            document = encrypt(document).text;
        // Peels off the levels from the outermost inwards, checking each before it is decrypted.
        for (int i = 0; i < k; ++i) {
            // Every level's marker comes back as the first line, and nothing
            // in between has become a line break.
            EXPECT_EQ(markerLineLength(document), MarkerLine.size()) << k;
            EXPECT_EQ(document.find_first_of(u"\r\n", MarkerLine.size()), std::u16string::npos)
                << k;
            auto decrypted = decrypt(document);
            ASSERT_TRUE(decrypted) << k;
            document = std::move(decrypted->text);
        }
        EXPECT_EQ(document, text) << k;
    }
}

TEST(Cipher, CharactersOutsideWindows1251PassUnchanged)
{
    EXPECT_EQ(encryptText(u"éΩ😀漢"), u"éΩ😀漢");
    EXPECT_EQ(decryptText(u"éΩ😀漢"), u"éΩ😀漢");
}

} // namespace
} // namespace velmor::convert
