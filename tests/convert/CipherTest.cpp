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
    EXPECT_EQ(encrypted.text.substr(MarkerLine.size()), cp("RS\xFE\xFBTU"));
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
    const auto decrypted = decrypt(u"S$$SDF\r\nabc");
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(decrypted->text, u"pqr");
    EXPECT_EQ(decrypted->count, 3u);
}

// No byte of ordinary text may be shifted onto CR or LF: the editor would take
// it for a line break and the text could not come back.
TEST(Cipher, OrdinaryTextNeverShiftsOntoALineBreak)
{
    std::string ontoLineBreak;
    for (int b = 0; b < 256; ++b) {
        const std::uint8_t e = encryptByte(std::uint8_t(b));
        if (e == '\r' || e == '\n')
            ontoLineBreak += char(b);
    }
    EXPECT_EQ(ontoLineBreak, "\x19\x1C"); // control characters, never typed
}

TEST(Cipher, EveryByteComesBackAndNoneEncryptsToZero)
{
    std::string plain = test::allBytes();
    int zeros = 0;
    for (const char c : plain)
        zeros += encryptByte(std::uint8_t(c)) == 0 && c != 0;
    EXPECT_EQ(zeros, 0);
    EXPECT_EQ(encryptByte(0x1E), CipherFixedByte); // the plain byte the shift puts there

    std::string twice = plain;
    inplace::encryptText(twice);
    inplace::encryptText(twice);
    inplace::decryptText(twice);
    inplace::decryptText(twice);
    EXPECT_EQ(twice, plain);
}

TEST(Cipher, EveryCharacterOfADocumentComesBackAfterOneOrTwoEncryptions)
{
    const std::u16string text =
        cp(test::allBytes().substr(1)) + u"\r\n" + std::u16string(test::Foreign);
    const auto once = decrypt(encrypt(text).text);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->text, text);

    const std::u16string twice = encrypt(encrypt(text).text).text;
    const auto outer = decrypt(twice);
    ASSERT_TRUE(outer);
    EXPECT_EQ(markerLineLength(outer->text), MarkerLine.size());
    const auto inner = decrypt(outer->text);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->text, text);
}

TEST(Cipher, CharactersOutsideWindows1251PassUnchanged)
{
    EXPECT_EQ(encryptText(u"éΩ😀漢"), u"éΩ😀漢");
    EXPECT_EQ(decryptText(u"éΩ😀漢"), u"éΩ😀漢");
}

} // namespace
} // namespace velmor::convert
