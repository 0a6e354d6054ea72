/*
 * Finds the words of a text that are worth checking and answers questions about them from up to
 * two Enchant dictionaries, one per script. wordsToCheck() returns spans into the caller's text,
 * and isMisspelt() and knows() pick a dictionary and hand the word to lookUp(), which asks Enchant
 * in UTF-8 and remembers the answer. Adding or ignoring a word changes that dictionary, so its
 * remembered answers are dropped at once. A dictionary that could not be opened stays null, and
 * the queries treat that as an ordinary state.
 */
#include "Speller.h"

#include <enchant.h>

#include <algorithm>
#include <utility>

namespace velmor::spell {
namespace {

using layoutfix::isCyrillicLetter;
using layoutfix::isLatinLetter;
using layoutfix::isUpper;

bool isLetter(char16_t c)
{
    return isCyrillicLetter(c) || isLatinLetter(c);
}

// Both the typewriter and the typographic apostrophe count, so a word is cut the same way
// whichever one was typed.
bool isJoiner(char16_t c)
{
    return c == u'\'' || c == u'\u2019' || c == u'-';
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\r' || c == u'\n' ||
           c == u'\u2028' || c == u'\u2029';
}

// The whole run between blanks is judged at once, so in "user@host" neither "user" nor "host" is
// checked as a word.
bool isWebAddress(std::u16string_view chunk)
{
    return chunk.find(u"://") != std::u16string_view::npos ||
           chunk.find(u'@') != std::u16string_view::npos || chunk.starts_with(u"www.");
}

// A word the dictionary holds with ё is also written with е.
std::u16string withoutYo(std::u16string_view word)
{
    std::u16string out(word);
    std::replace(out.begin(), out.end(), u'ё', u'е');
    std::replace(out.begin(), out.end(), u'Ё', u'Е');
    return out;
}

} // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // The high half carries the upper ten bits, the low half the lower ten: D83D DE00
            // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of `i` keeps the low half
            // from being encoded a second time.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Cyrillic letters land here: ё, U+0451, becomes the bytes D1 91.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        // The shift leaves just the payload bits of the lead byte: 0x1F for a two-byte sequence,
        // 0x0F for three, 0x07 for four. D1 91 gives 0x11, then 0x11 << 6 | 0x11 = 0x451.
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            // The reverse of the pairing in toUtf8(): 0x1F600 leaves 0xF600, which splits into
            // D83D and DE00.
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::vector<WordSpan> wordsToCheck(std::u16string_view text)
{
    std::vector<WordSpan> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        // Chunks run from blank to blank because an address can be recognised only as a whole,
        // before it is cut into words at its punctuation.
        std::size_t chunkEnd = i;
        while (chunkEnd < text.size() && !isBlank(text[chunkEnd]))
            ++chunkEnd;
        if (isWebAddress(text.substr(i, chunkEnd - i))) {
            i = chunkEnd;
            continue;
        }
        while (i < chunkEnd) {
            const char16_t c = text[i];
            if (!isLetter(c) && !(c >= u'0' && c <= u'9')) {
                ++i;
                continue;
            }
            // A word: letters and digits, joined by apostrophes and hyphens.
            std::size_t end = i;
            // A joiner is taken only when a letter follows it inside the chunk. "don't" is one
            // word, "rock-" ends before its hyphen, and "covid-19" ends at "covid", after which
            // "19" is scanned separately and dropped for its digits.
            while (end < chunkEnd) {
                const char16_t d = text[end];
                if (isLetter(d) || (d >= u'0' && d <= u'9'))
                    ++end;
                else if (isJoiner(d) && end + 1 < chunkEnd && isLetter(text[end + 1]) && end > i)
                    ++end;
                else
                    break;
            }
            const std::u16string_view word = text.substr(i, end - i);
            const bool digits = std::any_of(word.begin(), word.end(),
                                            [](char16_t d) { return d >= u'0' && d <= u'9'; });
            const bool cyrillic = std::any_of(word.begin(), word.end(), isCyrillicLetter);
            const bool latin = std::any_of(word.begin(), word.end(), isLatinLetter);
            std::size_t letters = 0;
            std::size_t capitals = 0;
            for (const char16_t d : word) {
                letters += isLetter(d) ? 1 : 0;
                capitals += isUpper(d) ? 1 : 0;
            }
            // Capitals are compared with letters, not with the word's length, so the hyphen in
            // "X-RAY" does not matter: 4 of 4. A lone capital such as "I" is still checked, and so
            // is "USA-made", with 3 of 7.
            const bool abbreviation = letters > 1 && capitals == letters;
            if (!digits && cyrillic != latin && !abbreviation)
                out.push_back({i, end - i});
            i = end;
        }
    }
    return out;
}

// One open dictionary and its remembered answers. `dict` is a handle of the broker, released by
// ~Speller() and not by this struct. The two maps must stay apart, as one word can have two
// answers: when the dictionary holds only "ёлка", "елка" is false in `known` and true in `spelt`.
// They are mutable because the const queries fill them.
struct Speller::Dictionary
{
    EnchantDict* dict = nullptr;
    // Answers so far, with and without trying each е as ё.
    mutable std::unordered_map<std::u16string, bool> known;
    mutable std::unordered_map<std::u16string, bool> spelt;

    void forget()
    {
        known.clear();
        spelt.clear();
    }
};

// When the broker or a dictionary cannot be had, the pointers stay null and construction still
// succeeds; callers learn of it from available() and hasDictionary().
Speller::Speller(const char* russianTag, const char* englishTag)
{
    EnchantBroker* broker = enchant_broker_init();
    broker_ = broker;
    if (broker == nullptr)
        return;
    const auto open = [broker](const char* tag) -> std::unique_ptr<Dictionary> {
        if (!enchant_broker_dict_exists(broker, tag))
            return nullptr;
        EnchantDict* dict = enchant_broker_request_dict(broker, tag);
        if (dict == nullptr)
            return nullptr;
        auto dictionary = std::make_unique<Dictionary>();
        dictionary->dict = dict;
        return dictionary;
    };
    russian_ = open(russianTag);
    english_ = open(englishTag);
}

Speller::~Speller()
{
    auto* broker = static_cast<EnchantBroker*>(broker_);
    // The dictionaries came from the broker, so they go back before it is freed. The Dictionary
    // objects themselves die afterwards with their unique_ptrs and do not touch the handle again.
    for (auto* d : {russian_.get(), english_.get()})
        if (d != nullptr)
            enchant_broker_free_dict(broker, d->dict);
    if (broker != nullptr)
        enchant_broker_free(broker);
}

bool Speller::hasDictionary(Script script) const
{
    return (script == Script::Cyrillic ? russian_ : english_) != nullptr;
}

bool Speller::available() const
{
    return russian_ != nullptr || english_ != nullptr;
}

bool Speller::lookUp(const Dictionary& dictionary, std::u16string_view word, bool everyYo) const
{
    auto& cache = everyYo ? dictionary.spelt : dictionary.known;
    const auto found = cache.find(std::u16string(word));
    if (found != cache.end())
        return found->second;
    // Enchant returns 0 for a word it finds, a positive number for one it does not and a negative
    // one for an error, so an error counts as not found.
    const auto check = [&](std::u16string_view w) {
        const std::string bytes = toUtf8(w);
        return enchant_dict_check(dictionary.dict, bytes.data(), ssize_t(bytes.size())) == 0;
    };
    bool known = check(word);
    if (!known) {
        const std::u16string plain = withoutYo(word);
        // "ещё" is asked again as "еще". A word without ё equals its plain form and is spared the
        // second, identical question.
        if (!everyYo) {
            known = plain != word && check(plain);
        } else {
            // The dictionary may hold the word only with ё: try each е as ё.
            for (std::size_t i = 0; i < word.size() && !known; ++i) {
                if (word[i] != u'е' && word[i] != u'Е')
                    continue;
                // Each try starts again from `word`, so just one letter differs: "зеленый" is
                // tried as "зёленый", then as "зелёный", where a hit ends the loop.
                std::u16string yo(word);
                yo[i] = word[i] == u'е' ? u'ё' : u'Ё';
                known = check(yo);
            }
        }
    }
    // Refusals are remembered as well, which is why a change to the dictionary has to be followed
    // by forget().
    cache.emplace(word, known);
    return known;
}

// One Cyrillic letter is enough to choose the Russian dictionary; anything else goes to the
// English one. The result is null when that dictionary was not opened.
const Speller::Dictionary* Speller::dictionaryOf(std::u16string_view word) const
{
    const bool cyrillic = std::any_of(word.begin(), word.end(), isCyrillicLetter);
    return cyrillic ? russian_.get() : english_.get();
}

// Dropping const is allowed here because the Dictionary objects are created non-const in the
// constructor.
Speller::Dictionary* Speller::dictionaryOf(std::u16string_view word)
{
    return const_cast<Dictionary*>(std::as_const(*this).dictionaryOf(word));
}

// The caller names the script here, whereas isMisspelt() reads it from the letters. With the
// dictionary missing both return false: the word is not known, but not misspelt either.
bool Speller::knows(Script script, std::u16string_view word) const
{
    const Dictionary* d = (script == Script::Cyrillic ? russian_ : english_).get();
    return d != nullptr && lookUp(*d, word, false);
}

bool Speller::isMisspelt(std::u16string_view word) const
{
    const Dictionary* d = dictionaryOf(word);
    return d != nullptr && !lookUp(*d, word, true);
}

std::vector<std::u16string> Speller::suggestions(std::u16string_view word, std::size_t limit) const
{
    std::vector<std::u16string> out;
    const Dictionary* d = dictionaryOf(word);
    if (d == nullptr)
        return out;
    const std::string bytes = toUtf8(word);
    std::size_t count = 0;
    // Enchant allocates the list, and it must be given back through the same dictionary. The
    // strings are copied out first, so the result does not depend on it.
    char** list = enchant_dict_suggest(d->dict, bytes.data(), ssize_t(bytes.size()), &count);
    for (std::size_t i = 0; i < count && out.size() < limit; ++i)
        out.push_back(fromUtf8(list[i]));
    if (list != nullptr)
        enchant_dict_free_string_list(d->dict, list);
    return out;
}

void Speller::addToPersonal(std::u16string_view word)
{
    if (Dictionary* d = dictionaryOf(word)) {
        const std::string bytes = toUtf8(word);
        enchant_dict_add(d->dict, bytes.data(), ssize_t(bytes.size()));
        // Everything is forgotten, not just this word, because other spellings can hang on it:
        // once "ёж" is added, a remembered refusal of "еж" is out of date.
        d->forget();
    }
}

// Works like addToPersonal(), but through Enchant's session list, so the personal word list is not
// written.
void Speller::ignoreEverywhere(std::u16string_view word)
{
    if (Dictionary* d = dictionaryOf(word)) {
        const std::string bytes = toUtf8(word);
        enchant_dict_add_to_session(d->dict, bytes.data(), ssize_t(bytes.size()));
        d->forget();
    }
}

} // namespace velmor::spell
