#include "LayoutFix.h"

#include "Speller.h"
#include "Trigrams.h"
#include "WordCache.h"
#include "support/Dictionaries.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::layoutfix {
namespace {

std::string utf8(std::u16string_view text)
{
    return spell::toUtf8(text);
}

TEST(ScriptTest, EveryLetterKeyRoundTripsAndTheKeyLeftOfOneIsYo)
{
    const std::u16string latin =
        u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
    const std::u16string cyrillic = toScript(Script::Cyrillic, latin);
    EXPECT_EQ(utf8(cyrillic), "йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
    EXPECT_EQ(toScript(Script::Latin, cyrillic), latin);
    // Keys that are no letter on either side stay as they are.
    EXPECT_EQ(toScript(Script::Cyrillic, u"1-=/? !"), u"1-=/? !");
    for (const char16_t c : std::u16string_view(u",.;'[]`{}:\"<>~"))
        EXPECT_TRUE(isLetterKeyPunctuation(c)) << char(c);
    for (const char16_t c : std::u16string_view(u"a1-!? "))
        EXPECT_FALSE(isLetterKeyPunctuation(c)) << char(c);
}

TEST(TrigramTest, AWordIsLikelierInItsOwnLanguageThanItsKeysAreInTheOther)
{
    for (const std::u16string_view word : {u"привет", u"дела", u"хорошо", u"Менеджер"}) {
        const auto own = trigramCost(Script::Cyrillic, word);
        const auto other = trigramCost(Script::Latin, toScript(Script::Latin, word));
        ASSERT_TRUE(own) << utf8(word);
        EXPECT_TRUE(!other || *own + 15 < *other) << utf8(word);
    }
    for (const std::u16string_view word : {u"hello", u"window", u"Wayland", u"don't"}) {
        const auto own = trigramCost(Script::Latin, word);
        const auto other = trigramCost(Script::Cyrillic, toScript(Script::Cyrillic, word));
        ASSERT_TRUE(own) << utf8(word);
        EXPECT_TRUE(!other || *own + 15 < *other) << utf8(word);
    }
    EXPECT_FALSE(trigramCost(Script::Latin, u"k.,jdm"));
    EXPECT_FALSE(trigramCost(Script::Cyrillic, u"word"));
}

TEST(TrigramTest, OnlyAWordWithSequencesNoDictionaryWordHoldsIsRuledOut)
{
    // Forms the expanded word lists lack (используя) pass on one unknown
    // sequence; ё may stand for е, ’ for the apostrophe.
    for (const std::u16string_view word : {u"используя", u"Привет", u"ЁЛКА", u"ёлка"})
        EXPECT_TRUE(mayBeDictionaryWord(Script::Cyrillic, word)) << utf8(word);
    for (const std::u16string_view word : {u"hello", u"Don\u2019t", u"WAYLAND"})
        EXPECT_TRUE(mayBeDictionaryWord(Script::Latin, word)) << utf8(word);
    for (const std::u16string_view word : {u"ршзщ", u"ыьзд", u"щзешщт", u"word"})
        EXPECT_FALSE(mayBeDictionaryWord(Script::Cyrillic, word)) << utf8(word);
    for (const std::u16string_view word : {u"ghbdtn", u"rjvgm.nth", u"vjq", u"слово"})
        EXPECT_FALSE(mayBeDictionaryWord(Script::Latin, word)) << utf8(word);
}

TEST(WordCacheTest, KeepsWordsApartByTagAndSurvivesGrowth)
{
    WordCache<std::u16string> cache;
    EXPECT_EQ(cache.find(u"ф", 2), nullptr);
    cache.insert(u"ц", 0, u"");
    cache.insert(u"ф", 2, u"a");
    // An empty value is the default: answered from the hash alone.
    ASSERT_NE(cache.find(u"ц", 0), nullptr);
    EXPECT_EQ(*cache.find(u"ц", 0), u"");
    EXPECT_EQ(cache.find(u"ц", 2), nullptr);
    ASSERT_NE(cache.find(u"ф", 2), nullptr);
    EXPECT_EQ(*cache.find(u"ф", 2), u"a");
    const std::u16string* kept = cache.find(u"ф", 2);
    for (int i = 0; i < 5000; ++i) {
        const std::u16string word = u"w" + std::u16string(1, char16_t(0x400 + i % 200)) +
                                    std::u16string(1, char16_t(u'a' + i / 200));
        cache.insert(word, 1, word);
    }
    EXPECT_EQ(cache.find(u"ф", 2), kept);
    // Every word still answers for itself, whichever shared its place among
    // the words met last.
    for (int i = 0; i < 5000; ++i) {
        const std::u16string word = u"w" + std::u16string(1, char16_t(0x400 + i % 200)) +
                                    std::u16string(1, char16_t(u'a' + i / 200));
        const std::u16string* found = cache.find(word, 1);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, word);
        EXPECT_EQ(cache.find(word, 0), nullptr);
    }
    EXPECT_EQ(*cache.find(std::u16string(u"w") + char16_t(0x400 + 7) + u'b', 1),
              std::u16string(u"w") + char16_t(0x400 + 7) + u'b');
}

class LayoutFixTest : public ::testing::Test
{
protected:
    spell::Speller speller;
};

TEST_F(LayoutFixTest, ConvertsExactlyTheWordsTypedInTheWrongLayout)
{
    VELMOR_REQUIRE_DICTIONARIES(speller);
    struct Case
    {
        std::u16string_view typed;
        std::u16string_view meant;
    };
    const Case cases[] = {
        // Each word in its own direction; the name stays; punctuation typed
        // as meant stays punctuation.
        {u"Ghbdtn, rfr ltkf? Nfv vtyz;th Alex", u"Привет, как дела? Там меняжер Alex"},
        {u"Руддщб цщкдв! Я дома.", u"Hello, world! Я дома."},
        // Keys of б ю ж х э inside and at the edges of a word.
        {u"k.,jdm ;tkfnm [jhjij", u"любовь желать хорошо"},
        {u"z pyf. 'nj", u"я знаю это"},
        // A period that ends a sentence is one; inside, the key is ю.
        {u"Nfv ltkf. Nfv ltkf. nfv", u"Там дела. Там делаю там"},
        // Short words follow the words around them.
        {u"z ljvf b nfv", u"я дома и там"},
        {u"кошка b собака", u"кошка и собака"},
        {u"Debian b Ubuntu", u"Debian b Ubuntu"},
        // Capitals: a word typed with Caps Lock on changes, abbreviations stay.
        {u"GHBDTN VBH", u"ПРИВЕТ МИР"},
        {u"NASA и ЧП", u"NASA и ЧП"},
        // Words of both readings (the, еру; лун, key) stay among their own kind.
        {u"the cat", u"the cat"},
        {u"свет лун", u"свет лун"},
        {u"еру cat", u"the cat"},
        // Digits, addresses, options, foreign letters: never words typed wrong.
        {u"ghbdtn2 http://ghbdtn.ru ghbdtn@mail.ru -ghbdtn Gr\u00FC\u00DFe",
         u"ghbdtn2 http://ghbdtn.ru ghbdtn@mail.ru -ghbdtn Gr\u00FC\u00DFe"},
        // Both readings uncertain: unchanged.
        {u"Use Xfce or qwrtp", u"Use Xfce or qwrtp"},
        // ё sits left of 1.
        {u"`krf", u"ёлка"},
        // Tool names and abbreviations in Cyrillic letters that are no Russian
        // word, among Russian words; Russian words missing from the
        // dictionary (кэш) and Latin terms that are Russian words by chance
        // (gtk, cnf) stay.
        {u"пакеты взлп и ПТГ, команда ещ", u"пакеты dpkg и GNU, команда to"},
        {u"сбросить кэш", u"сбросить кэш"},
        {u"the gtk cnf files", u"the gtk cnf files"},
        // A Latin term reading as a longer Russian word; a short Russian word
        // between two Latin terms follows the sentence.
        {u"Use the afqk list", u"Use the файл list"},
        {u"Пакеты dpkg b apt-get игнорируют это поле",
         u"Пакеты dpkg и apt-get игнорируют это поле"},
        {u"установите пакеты docbook-xml b docbook-xsl из архива, подписи ПЗП",
         u"установите пакеты docbook-xml и docbook-xsl из архива, подписи GPG"},
        // Options typed on the Cyrillic side; a particle after a dash stays.
        {u"запустите с -ш или --гшв, частица -то", u"запустите с -i или --uid, частица -то"},
        // Paths, extensions and printf's conversions are Latin like options;
        // one typed right stays.
        {u"каталоги /зкщс и /ыны, файлы .выс, формат %в, ключ -e и %c",
         u"каталоги /proc и /sys, файлы .dsc, формат %d, ключ -e и %c"},
        // After one letter a period is a period and a comma is б; before a
        // word in capitals a period is ю.
        {u"с gjvjom. SO_SNDBUF", u"с помощью SO_SNDBUF"},
        {u"быть недоступно (n. t., часть информации j, этом",
         u"быть недоступно (т. е., часть информации об этом"},
        // A capitalised word after a Latin one (a table's column), a short
        // word between Latin terms, a name in mixed case typed in Cyrillic.
        {u"флаг NLM_F_MATCH Dthyenm все записи", u"флаг NLM_F_MATCH Вернуть все записи"},
        {u"управляющий файл watch lkz uscan", u"управляющий файл watch для uscan"},
        // A one-letter word between Latin terms follows the sentence, never
        // doubling its neighbour; a footnote mark opens a sentence.
        {u"сценарии preinst, postinst b postrm выполняет программа",
         u"сценарии preinst, postinst и postrm выполняет программа"},
        {u"^[71] D вики Debian", u"^[71] В вики Debian"},
        {u"переменные a и b", u"переменные a и b"},
        {u"страница РудзВуишфт в вики, размер в КиБ", u"страница HelpDebian в вики, размер в КиБ"},
        // Headings in capitals: a long Russian word stays among Latin ones, a
        // short abbreviation changes only among capitals.
        {u"ОПИСАНИЕ (DESCRIPTION), CBYNFRCBC (SYNOPSIS)",
         u"ОПИСАНИЕ (DESCRIPTION), СИНТАКСИС (SYNOPSIS)"},
        {u"ИНФОРМАЦИЯ J< ОШИБКАХ, диски CD и DVD", u"ИНФОРМАЦИЯ ОБ ОШИБКАХ, диски CD и DVD"},
    };
    LayoutFixer fixer(speller);
    for (const Case& c : cases)
        EXPECT_EQ(utf8(fixer.fix(c.typed)), utf8(c.meant)) << utf8(c.typed);
}

TEST_F(LayoutFixTest, ReportsWhereWhatAndWhy)
{
    VELMOR_REQUIRE_DICTIONARIES(speller);
    LayoutFixer fixer(speller);
    const std::vector<WordFix> fixes = fixer.find(u"Он ghbdtn b gjrf");
    ASSERT_EQ(fixes.size(), 3u);
    EXPECT_EQ(fixes[0], (WordFix{3, u"привет", Script::Latin, Reason::Dictionary}));
    EXPECT_EQ(fixes[1].reason, Reason::Neighbours);
    EXPECT_EQ(fixes[1].replacement, u"и");
    EXPECT_EQ(fixes[2].replacement, u"пока");
    // A word in no dictionary, but far likelier in the other reading.
    const std::vector<WordFix> likely = fixer.find(u"ghbdtnbrb");
    ASSERT_EQ(likely.size(), 1u);
    EXPECT_EQ(likely[0].reason, Reason::Likelihood);
}

TEST_F(LayoutFixTest, JudgesTheWordJustEndedAlone)
{
    VELMOR_REQUIRE_DICTIONARIES(speller);
    LayoutFixer fixer(speller);
    const std::u16string text = u"Hello ghbdtn";
    const WordFix fix = fixer.judgeWordBefore(text, text.size());
    EXPECT_EQ(fix.start, 6u);
    EXPECT_EQ(fix.replacement, u"привет");
    // Words that need their neighbours, and words that are right, stay.
    for (const std::u16string_view typed :
         {u"Use b", u"Use the", u"Use Hello", u"Use ghbdtn2", u"Use Xfce"})
        EXPECT_TRUE(fixer.judgeWordBefore(typed, typed.size()).replacement.empty()) << utf8(typed);
}

} // namespace
} // namespace velmor::layoutfix
