/*
 * Checks which words of a text are picked for checking, the conversion between UTF-16 and UTF-8,
 * and the verdicts and suggestions of Speller. The fixture redirects the personal word list before
 * a test body builds a Speller, and its tests skip where a dictionary is missing. The last test
 * asks for languages without a dictionary and expects no word to be called wrong.
 */
#include "Speller.h"

#include "support/Dictionaries.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>

namespace velmor::spell {
namespace {

std::vector<std::string> checkedWords(std::u16string_view text)
{
    std::vector<std::string> words;
    for (const WordSpan& w : wordsToCheck(text))
        words.push_back(toUtf8(text.substr(w.start, w.length)));
    return words;
}

TEST(WordsToCheckTest, LeavesOutWhatNoDictionaryJudges)
{
    EXPECT_EQ(checkedWords(u"Привет, world! кое-как don't"),
              (std::vector<std::string>{"Привет", "world", "кое-как", "don't"}));
    // Digits, capitals, both scripts in one word, addresses.
    EXPECT_EQ(checkedWords(u"МГУ NASA x86 2-й Wi-Fi слово пPивет http://ошибка.рф "
                           u"адрес@почта.рф www.ghbdtn.ru а"),
              (std::vector<std::string>{"Wi-Fi", "слово", "а"}));
    // Apostrophes and hyphens only join letters.
    EXPECT_EQ(checkedWords(u"'цитата' -тире- слово-"),
              (std::vector<std::string>{"цитата", "тире", "слово"}));
}

TEST(Utf8Test, RoundTripsEveryPlane)
{
    // These take 1, 2, 3 and 4 bytes in UTF-8. The last is a surrogate pair in UTF-16 and must be
    // converted as one character.
    const std::u16string text = u"aЖ€\U0001F600";
    EXPECT_EQ(toUtf8(text), "aЖ€\xF0\x9F\x98\x80");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

class SpellerTest : public ::testing::Test
{
protected:
    // The personal word list lives in a folder of the test's own.
    SpellerTest() { qputenv("ENCHANT_CONFIG_DIR", QByteArray(home.path().toUtf8())); }
    // As a member it exists before the constructor body takes its path, and it outlives the
    // spellers made in a test body.
    QTemporaryDir home;
};

TEST_F(SpellerTest, EachScriptInItsOwnDictionaryAndYoAsYe)
{
    Speller speller;
    VELMOR_REQUIRE_DICTIONARIES(speller);
    for (const std::u16string_view right :
         {u"привет", u"Привет", u"ещё", u"еще", u"ёлка", u"елка", u"Черемушки", u"hello", u"Hello"})
        EXPECT_FALSE(speller.isMisspelt(right)) << toUtf8(right);
    // Turning each ё into е would make ёщё the accepted еще, so the leniency must not go that far.
    for (const std::u16string_view wrong : {u"превет", u"helo", u"ёщё"})
        EXPECT_TRUE(speller.isMisspelt(wrong)) << toUtf8(wrong);
}

TEST_F(SpellerTest, SuggestsAtMostFiveLikeliestFirst)
{
    Speller speller;
    VELMOR_REQUIRE_DICTIONARIES(speller);
    const auto russian = speller.suggestions(u"превет");
    ASSERT_FALSE(russian.empty());
    EXPECT_LE(russian.size(), 5u);
    EXPECT_NE(std::find(russian.begin(), russian.end(), u"привет"), russian.end());
    const auto english = speller.suggestions(u"helo");
    EXPECT_LE(english.size(), 5u);
    EXPECT_NE(std::find(english.begin(), english.end(), u"hello"), english.end());
}

TEST_F(SpellerTest, PersonalWordsStayAndIgnoredOnesEndWithTheSpeller)
{
    {
        // The block ends this Speller before the next is built, so what the second one knows must
        // come from the stored list.
        Speller speller;
        VELMOR_REQUIRE_DICTIONARIES(speller);
        ASSERT_TRUE(speller.isMisspelt(u"Велмор"));
        speller.addToPersonal(u"Велмор");
        EXPECT_FALSE(speller.isMisspelt(u"Велмор"));
        speller.ignoreEverywhere(u"ghbdtn");
        EXPECT_FALSE(speller.isMisspelt(u"ghbdtn"));
    }
    Speller again;
    EXPECT_FALSE(again.isMisspelt(u"Велмор"));
    EXPECT_TRUE(again.isMisspelt(u"ghbdtn"));
}

TEST(SpellerWithoutDictionaryTest, NothingIsMisspelt)
{
    Speller speller("xx_NONE", "yy_NONE");
    EXPECT_FALSE(speller.available());
    EXPECT_FALSE(speller.isMisspelt(u"превет"));
    EXPECT_TRUE(speller.suggestions(u"превет").empty());
}

} // namespace
} // namespace velmor::spell
