#include "LayoutFix.h"

#include "Trigrams.h"
#include "WordCache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace velmor::layoutfix {
namespace {

using namespace std::string_view_literals;

// Likelihoods in eighths of a bit per letter. A word changes only when the
// other reading is this much likelier, and plausible in itself: a name or a
// code that looks odd in both readings stays.
constexpr double Margin = 20;
constexpr double NameMargin = 36;
constexpr double CyrillicMargin = 12;
constexpr double MaxPlausibleCost = 52;
// Shorter words carry too few letter sequences to judge by likelihood.
constexpr std::size_t MinLettersForLikelihood = 4;
constexpr std::size_t ShortWord = 3;
constexpr double StrongExtra = 10;
constexpr std::size_t CapsLockWord = 5;
constexpr double ClearlyOwnMargin = 16;
constexpr double EdgeKeyBonus = 4;
// A word both readings know changes by its neighbours only when the other
// reading is not much less likely, or both neighbours are in the other script.
constexpr double BothKnownSlack = 8;
// Worse than all but one in two thousand of the Russian dictionary's word forms.
constexpr double ImplausibleRussian = 50;
constexpr int SentenceWindow = 12;

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isApostrophe(char16_t c)
{
    return c == u'\'' || c == u'\u2019';
}

constexpr bool isWordCharacter(char16_t c)
{
    return isCyrillicLetter(c) || isLatinLetter(c) || isDigit(c) || c == u'\u2019' ||
           isLetterKeyPunctuation(c);
}

constexpr bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\r' || c == u'\n' ||
           c == u'\u2028' || c == u'\u2029';
}

constexpr bool isLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

// Lower case, a capital and the rest lower, or all capitals: the case a
// converted word must have to be taken for a word.
bool hasWordCase(std::u16string_view letters)
{
    std::size_t upper = 0;
    for (const char16_t c : letters)
        upper += isUpper(c) ? 1 : 0;
    return upper == 0 || upper == letters.size() || (upper == 1 && isUpper(letters.front()));
}

// A capital right after a small letter.
bool hasInnerCapital(std::u16string_view letters)
{
    for (std::size_t i = 1; i < letters.size(); ++i)
        if (isUpper(letters[i]) && !isUpper(letters[i - 1]))
            return true;
    return false;
}

std::size_t letterCount(std::u16string_view word)
{
    return std::size_t(std::count_if(word.begin(), word.end(), [](char16_t c) {
        return isCyrillicLetter(c) || isLatinLetter(c);
    }));
}

// Letters with at most apostrophes between them: what a dictionary can hold.
bool isPlainWord(std::u16string_view word, Script script)
{
    if (word.empty())
        return false;
    const auto letter = [script](char16_t c) {
        return script == Script::Cyrillic ? isCyrillicLetter(c) : isLatinLetter(c);
    };
    if (!letter(word.front()) || !letter(word.back()))
        return false;
    return std::all_of(word.begin(), word.end(), [&](char16_t c) {
        return letter(c) || (script == Script::Latin && isApostrophe(c));
    });
}

double costOr(std::optional<double> cost)
{
    return cost ? *cost : std::numeric_limits<double>::infinity();
}

// A piece of a word run typed in one script.
struct Piece
{
    std::size_t start = 0;
    std::size_t length = 0;
    Script script = Script::Latin;
    // A final period that closes the sentence rather than standing for ю.
    bool sentenceEnd = false;
    // Nothing but spaces and opening punctuation since a line or sentence
    // ended; worked out only for a word with a capital, where it matters.
    bool sentenceStart = false;
    // Right after the dash or two that start a blank-delimited chunk (-ш, --гшв).
    bool option = false;
};

bool opensSentence(std::u16string_view text, std::size_t start);

struct Decision
{
    enum Kind {
        Keep,
        Convert,
        // Kept, and no evidence for the words around it either.
        Neutral,
        // Weak evidence: the words around it decide. LeanConvert changes
        // unless a neighbour stays in this word's script; LeanKeep changes
        // only when a neighbour is in the other script and none in this one.
        LeanConvert,
        LeanKeep,
        // In neither dictionary, and no clear likelihood either way: kept,
        // unless the other part of its hyphenated word changes.
        Unsure,
    } kind = Keep;
    std::u16string replacement = {};
    Reason reason = Reason::Dictionary;
    // How much likelier the other reading is, in eighths of a bit per letter.
    double gain = 0;
    // Only words in capitals around it count for the other reading: a short
    // abbreviation is one in the other script's text, unless it stands in
    // a heading.
    bool amongCapitals = false;

    friend bool operator==(const Decision&, const Decision&) = default;
};

struct Candidate
{
    std::u16string replacement;
    // The word part of the replacement.
    std::size_t coreStart = 0;
    std::size_t coreLength = 0;
    int preference = 0;

    std::u16string_view core() const
    {
        return std::u16string_view(replacement).substr(coreStart, coreLength);
    }
};

} // namespace

struct LayoutFixer::Impl
{
    explicit Impl(const Lexicon& lexicon) : lexicon(lexicon) {}

    const Lexicon& lexicon;
    // By the word and where it stands in its sentence.
    WordCache<Decision> decisions;

    bool knows(Script script, std::u16string_view word) const
    {
        // Most readings in the wrong script hold a letter sequence that no
        // word of its dictionary has: the tables answer for those.
        return isPlainWord(word, script) && mayBeDictionaryWord(script, word) &&
               lexicon.knows(script, word);
    }

    // The readings of a piece in the other script. Typed on the Latin side, a
    // word's edge punctuation may be meant as itself or as the letter of its
    // key; typed on the Cyrillic side every letter is on a key of its own.
    std::vector<Candidate> candidates(std::u16string_view piece, Script typedIn,
                                      bool sentenceEnd) const
    {
        std::vector<Candidate> out;
        if (typedIn == Script::Cyrillic) {
            Candidate c;
            c.replacement = toScript(Script::Latin, piece);
            std::size_t from = 0;
            std::size_t to = c.replacement.size();
            while (from < to && !isLatinLetter(c.replacement[from]))
                ++from;
            while (to > from && !isLatinLetter(c.replacement[to - 1]))
                --to;
            c.coreStart = from;
            c.coreLength = to - from;
            out.push_back(std::move(c));
            return out;
        }
        std::size_t leading = 0;
        while (leading < piece.size() && !isLatinLetter(piece[leading]))
            ++leading;
        std::size_t trailing = 0;
        while (trailing < piece.size() && !isLatinLetter(piece[piece.size() - 1 - trailing]))
            ++trailing;
        const std::size_t coreEnd = piece.size() - trailing;
        // After one letter a period is always itself, ending an initial or
        // an abbreviation (т. е.), while a comma is the б of об: no Russian
        // one-letter word is followed by a comma.
        const bool oneLetter = coreEnd - leading == 1;
        if (oneLetter && trailing > 0 && piece[coreEnd] == u'.')
            trailing = 0;
        for (const std::size_t lead : {std::size_t(0), leading}) {
            for (std::size_t trail = 0; trail <= trailing; ++trail) {
                const std::size_t from = leading - lead;
                const std::size_t to = coreEnd + trail;
                Candidate c;
                c.replacement = std::u16string(piece);
                for (std::size_t i = from; i < to; ++i)
                    c.replacement[i] = keyToCyrillic(piece[i]);
                c.coreStart = from;
                c.coreLength = to - from;
                c.preference = int(lead + trail);
                // A final comma, or a period that ends the sentence, is more
                // likely meant as itself than as б or ю.
                for (std::size_t i = coreEnd; i < to; ++i)
                    if ((piece[i] == u',' && !(oneLetter && i == coreEnd)) ||
                        (piece[i] == u'.' && sentenceEnd && i + 1 == to))
                        c.preference -= 100;
                out.push_back(std::move(c));
            }
            if (leading == 0)
                break;
        }
        return out;
    }

    // A dictionary word, where one letter alone counts only if it is one of
    // the language's one-letter words: a dictionary lists every letter.
    bool isWord(Script script, std::u16string_view word) const
    {
        if (word.size() == 1) {
            const std::u16string_view words = script == Script::Cyrillic ? u"абвжикосуя" : u"a";
            return words.find(toLower(word.front())) != std::u16string_view::npos ||
                   (word.front() == u'I' && script == Script::Latin);
        }
        return knows(script, word);
    }

    static bool implausibleRussian(std::u16string_view own, const Candidate& latin)
    {
        return letterCount(own) >= ShortWord &&
               costOr(trigramCost(Script::Cyrillic, own)) >= ImplausibleRussian &&
               std::all_of(latin.replacement.begin(), latin.replacement.end(), isLatinLetter);
    }

    Decision decide(std::u16string_view piece, Script typedIn, const Piece& where) const
    {
        const Script target = otherScript(typedIn);
        std::u16string_view own = piece;
        const auto ownLetter = [typedIn](char16_t c) {
            return typedIn == Script::Cyrillic ? isCyrillicLetter(c) : isLatinLetter(c);
        };
        while (!own.empty() && !ownLetter(own.front()))
            own.remove_prefix(1);
        while (!own.empty() && !ownLetter(own.back()))
            own.remove_suffix(1);

        const std::size_t letters = letterCount(own);
        // An option typed on the Cyrillic side: Russian writes no letters
        // glued to a leading dash, save particles such as -то. One letter
        // typed on the Latin side is right as it is (-e).
        if (where.option && typedIn == Script::Latin && letters == 1)
            return {};
        if (where.option && typedIn == Script::Cyrillic) {
            std::u16string latin = toScript(Script::Latin, piece);
            if (std::all_of(latin.begin(), latin.end(), isLatinLetter) &&
                (letters == 1 || !isWord(typedIn, own)))
                return {Decision::Convert, std::move(latin), Reason::Likelihood, 0};
            return {};
        }
        const std::size_t upper = std::size_t(std::count_if(own.begin(), own.end(), isUpper));
        const bool capitals = letters > 1 && upper == letters;
        const bool capitalised = letters > 1 && !capitals && isUpper(own.front());
        // A capital letter alone is a name, a variable, a grade; only at the
        // start of a sentence may it be the one-letter word of the other
        // language, and the words after it decide. With a shifted letter
        // key beside it (J< for ОБ) it is a word in capitals.
        const bool shiftedKey =
            typedIn == Script::Latin && std::any_of(piece.begin(), piece.end(), [](char16_t c) {
                return u"<>{}"sv.find(c) != std::u16string_view::npos;
            });
        if (letters == 1 && isUpper(own.front()) && !where.sentenceStart && !shiftedKey)
            return {Decision::Neutral};

        std::vector<Candidate> all = candidates(piece, typedIn, where.sentenceEnd);
        // Names in mixed case (GValue, CentOS) are Latin; typed on the
        // Cyrillic side they keep their case pattern, which no Russian word has.
        const bool latinMixedCase = typedIn == Script::Cyrillic && letters > 1 && !hasWordCase(own);
        std::erase_if(all, [&](const Candidate& c) {
            return !isPlainWord(c.core(), target) || (!hasWordCase(c.core()) && !latinMixedCase);
        });
        if (all.empty())
            return {};
        // A capital after a small letter (HelpDebian, NaN) is no Russian
        // spelling, nor a slip of Caps Lock unless every letter but the first
        // is a capital (пРИВЕТ).
        if (latinMixedCase && letters > 2 && hasInnerCapital(own) &&
            !(!isUpper(own.front()) && upper + 1 == letters) &&
            std::all_of(all.front().replacement.begin(), all.front().replacement.end(),
                        isLatinLetter))
            return {Decision::Convert, all.front().replacement, Reason::Likelihood, 0};
        if (latinMixedCase)
            return {Decision::LeanConvert, all.front().replacement, Reason::Neighbours, 0};
        std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
            return a.preference > b.preference;
        });

        // A word that reads far better as it is than in any other reading
        // stays, whatever the dictionaries say: this spares most lookups.
        const double ownCost = costOr(trigramCost(typedIn, own));
        const bool clearlyOwn = std::all_of(all.begin(), all.end(), [&](const Candidate& c) {
            return ownCost - costOr(trigramCost(target, c.core())) < -ClearlyOwnMargin;
        });
        if (clearlyOwn && letters >= MinLettersForLikelihood && !capitals)
            return {};
        const bool ownKnown = isWord(typedIn, own);
        const Candidate* known = nullptr;
        for (const Candidate& c : all) {
            if (isWord(target, c.core())) {
                known = &c;
                break;
            }
        }
        const auto gainOf = [&](const Candidate& c) {
            return ownCost - costOr(trigramCost(target, c.core()));
        };
        const bool midSentenceName = capitalised && !where.sentenceStart;
        // The Russian dictionary holds well over a million word forms: Cyrillic
        // letters that are none of them yet spell an English word (ещ, Ыуу,
        // ПТГ) were meant as that word, whatever stands around it.
        if (typedIn == Script::Cyrillic && !ownKnown && known != nullptr && letters >= 2 &&
            known->coreLength == known->replacement.size())
            return {Decision::Convert, known->replacement, Reason::Dictionary, gainOf(*known)};
        // Latin abbreviations typed on the Cyrillic side are often Russian
        // words by chance (TLS, ЕДЫ) or nothing at all (GDB, ПВИ): the words
        // around them decide.
        // A Russian word in capitals (a heading) changes only between two
        // Latin words.
        if (capitals && typedIn == Script::Cyrillic && known == nullptr && !ownKnown &&
            implausibleRussian(own, all.front()))
            return {Decision::Convert, all.front().replacement, Reason::Likelihood,
                    gainOf(all.front())};
        // A longer one the dictionary knows is a Russian heading word
        // (ОПИСАНИЕ), however Latin the words beside it.
        if (capitals && typedIn == Script::Cyrillic && known == nullptr && ownKnown &&
            letters >= CapsLockWord)
            return {};
        if (capitals && typedIn == Script::Cyrillic && known == nullptr)
            return {ownKnown ? Decision::LeanKeep : Decision::LeanConvert, all.front().replacement,
                    Reason::Neighbours, ownKnown ? -2 * BothKnownSlack : 0};
        if (ownKnown) {
            if (known == nullptr)
                return {};
            return {Decision::LeanKeep, known->replacement, Reason::Neighbours, gainOf(*known),
                    capitals && typedIn == Script::Latin && known->coreLength <= ShortWord};
        }
        if (known != nullptr) {
            const double gain = gainOf(*known);
            // Letters that spell no English word but a longer Russian one, and
            // read better so, are that word: Latin terms of four letters or
            // more are seldom Russian words by chance (gtk is пел, cnf is ста).
            if (typedIn == Script::Latin && letters > ShortWord && !capitals && !midSentenceName &&
                gain > 0)
                return {Decision::Convert, known->replacement, Reason::Dictionary, gain};
            // A capital in the middle of a sentence starts a name, which no
            // dictionary need hold: Latin names fill Russian text, so one
            // changes only on strong evidence.
            // A longer word that reads better in Cyrillic, or a short one
            // that reads far better so, is left to the words around it: a
            // Latin name seldom spells a Russian word, while a Russian word
            // is capitalised after a Latin one that ends a sentence or a
            // table's column.
            if (midSentenceName && typedIn == Script::Latin && gain < NameMargin) {
                if ((letters > ShortWord && gain > 0) || gain >= Margin)
                    return {Decision::LeanConvert, known->replacement, Reason::Neighbours, gain};
                return {};
            }
            // Abbreviations and short words are often words of the other
            // language by chance, and so are names and terms in a dictionary
            // of neither: weak likelihoods leave it to the words around.
            // Latin abbreviations are common in Russian text, so one changes
            // only when the words around are mostly in the other script.
            // A long word in capitals that reads badly is a word typed with
            // Caps Lock on rather than an abbreviation.
            if (capitals && typedIn == Script::Latin && known->coreLength >= CapsLockWord &&
                gain >= Margin)
                return {Decision::Convert, known->replacement, Reason::Dictionary, gain};
            if (capitals && typedIn == Script::Latin)
                return {Decision::LeanKeep, known->replacement, Reason::Neighbours, gain,
                        known->coreLength <= ShortWord};
            if (capitals || known->core().size() <= ShortWord || gain < Margin)
                return {Decision::LeanConvert, known->replacement, Reason::Neighbours, gain};
            return {Decision::Convert, known->replacement, Reason::Dictionary, gain};
        }

        // An abbreviation in capitals is no word of either language's
        // sequences; only a dictionary may change it.
        // Kept, unless it is part of a hyphenated word whose other part changes.
        const Decision unsure{Decision::Unsure, all.front().replacement, Reason::Neighbours, 0};
        // Cyrillic letters in no dictionary that read worse than almost any
        // Russian word form are a Latin name or term typed on the wrong side
        // (взлп, пзп): Latin terms need not read like English.
        // Their Latin reading must be letters alone: э, ж, х, ъ, ё give
        // punctuation, and Russian words with them are often missing (кэш).
        if (typedIn == Script::Cyrillic && implausibleRussian(own, all.front()))
            return {Decision::Convert, all.front().replacement, Reason::Likelihood,
                    gainOf(all.front())};
        // A small letter with a period after it is an abbreviation (т. е.),
        // in the language of the words around.
        const std::size_t ownEnd = std::size_t(own.data() - piece.data()) + own.size();
        if (letters == 1 && typedIn == Script::Latin && !isUpper(own.front()) &&
            ownEnd < piece.size() && piece[ownEnd] == u'.')
            return {Decision::LeanConvert, all.front().replacement, Reason::Neighbours, 0};
        if (letters < MinLettersForLikelihood || capitals)
            return unsure;
        const Candidate* best = nullptr;
        double bestGain = -std::numeric_limits<double>::infinity();
        for (const Candidate& c : all) {
            // Between close readings, the one that takes the edge keys as
            // letters, unless the key is meant as a comma or full stop.
            const double gain = gainOf(c) + EdgeKeyBonus * std::clamp(c.preference, -1, 2);
            if (gain > bestGain && costOr(trigramCost(target, c.core())) <= MaxPlausibleCost) {
                bestGain = gain;
                best = &c;
            }
        }
        // Russian has the larger dictionary, so a Cyrillic word it lacks is
        // more likely a slip than a Latin word English lacks (names, terms).
        const double margin = typedIn == Script::Cyrillic ? CyrillicMargin
                              : midSentenceName           ? NameMargin
                                                          : Margin;
        if (best == nullptr || bestGain < margin)
            return unsure;
        if (bestGain < margin + StrongExtra)
            return {Decision::LeanConvert, best->replacement, Reason::Neighbours, bestGain};
        return {Decision::Convert, best->replacement, Reason::Likelihood, bestGain};
    }

    template <typename Found> void scan(std::u16string_view text, Found&& found);
    template <typename Found>
    void resolveLine(std::u16string_view text, const std::vector<Piece>& all,
                     const std::vector<const Decision*>& decided, Found& found);

    const Decision& cachedDecision(std::u16string_view text, const Piece& piece)
    {
        static const Decision keep;
        const std::u16string_view key = text.substr(piece.start, piece.length);
        // Most Russian words hold a letter whose key is punctuation in
        // English: they have no other reading, and need no lookup at all.
        if (piece.script == Script::Cyrillic && key.size() > 2 &&
            std::any_of(key.begin() + 1, key.end() - 1, hasPunctuationKey))
            return keep;
        // Where the word stands matters only to a word with a capital: one
        // entry serves every place of the others.
        Piece where = piece;
        where.sentenceStart =
            std::any_of(key.begin(), key.end(), isUpper) && opensSentence(text, piece.start);
        const std::uint8_t tag =
            (where.sentenceEnd ? 1 : 0) + (where.sentenceStart ? 2 : 0) + (where.option ? 4 : 0);
        if (const Decision* known = decisions.find(key, tag))
            return *known;
        return decisions.insert(key, tag, decide(key, piece.script, where));
    }
};

namespace {

constexpr std::array<bool, 0x80> CodeMarks = [] {
    std::array<bool, 0x80> marks{};
    for (const char c : std::string_view("@_\\=#|+0123456789"))
        marks[std::size_t(c)] = true;
    return marks;
}();

// A path typed on the Cyrillic side (/зкщс for /proc): Russian writes no
// words after a leading slash.
bool isCyrillicPath(std::u16string_view chunk)
{
    return chunk.starts_with(u'/') && std::none_of(chunk.begin(), chunk.end(), isLatinLetter) &&
           std::any_of(chunk.begin(), chunk.end(), isCyrillicLetter);
}

// Addresses, paths, options and identifiers are no words, whatever letters
// they hold.
bool isCodeLike(std::u16string_view chunk)
{
    if (chunk.starts_with(u"www."))
        return true;
    // One pass over every chunk of a text: marks, addresses, the first slash.
    std::size_t slash = std::u16string_view::npos;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const char16_t c = chunk[i];
        if (c >= 0x80)
            continue;
        if (CodeMarks[c] || (c == u':' && chunk.substr(i + 1).starts_with(u"//")))
            return true;
        if (c == u'/' && slash == std::u16string_view::npos)
            slash = i;
    }
    // An option; one in Cyrillic letters is an option typed in the wrong layout.
    const std::u16string_view option = chunk.starts_with(u"--")  ? chunk.substr(2)
                                       : chunk.starts_with(u"-") ? chunk.substr(1)
                                                                 : u"";
    if (!option.empty() && isLatinLetter(option.front()))
        return true;
    // A conversion of printf's or date's.
    if (chunk.size() > 1 && chunk[0] == u'%' && isLatinLetter(chunk[1]))
        return true;
    return slash != std::u16string_view::npos && slash + 1 < chunk.size() && !isCyrillicPath(chunk);
}

// A letter of neither alphabet (é, ß, α): the word it is in is no slip of layouts.
constexpr bool isForeignLetter(char16_t c)
{
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF) ||
           (c >= 0x400 && c <= 0x4FF && !isCyrillicLetter(c));
}

// What the splitting of a text into words asks of each character, for the
// characters of the alphabets around Cyrillic in one table.
enum CharacterClass : std::uint8_t {
    Space = 1,
    LineBreak = 2,
    InRun = 4, // a word character or a foreign letter
    Digit = 8,
    Foreign = 16,
    Cyrillic = 32,
    Latin = 64,
    CodeMark = 128,
};

constexpr std::uint8_t classify(char16_t c)
{
    return (isSpace(c) ? Space : 0) | (isLineBreak(c) ? LineBreak : 0) |
           (isWordCharacter(c) || isForeignLetter(c) ? InRun : 0) | (isDigit(c) ? Digit : 0) |
           (isForeignLetter(c) ? Foreign : 0) | (isCyrillicLetter(c) ? Cyrillic : 0) |
           (isLatinLetter(c) ? Latin : 0) | (c < 0x80 && CodeMarks[c] ? CodeMark : 0);
}

constexpr std::size_t ClassTableSize = 0x500;
constexpr std::array<std::uint8_t, ClassTableSize> CharacterClasses = [] {
    std::array<std::uint8_t, ClassTableSize> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c)
        classes[c] = classify(char16_t(c));
    return classes;
}();

inline std::uint8_t classOf(char16_t c)
{
    return c < ClassTableSize ? CharacterClasses[c] : classify(c);
}

constexpr bool endsSentence(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026' || isLineBreak(c);
}

// Whether a period at `end` (just past it) closes a sentence: the text ends,
// or a line ends, or a capital letter follows after spaces. A word in
// capitals (с помощью SO_SNDBUF) may stand anywhere in a sentence.
bool closesSentence(std::u16string_view text, std::size_t end)
{
    std::size_t i = end;
    while (i < text.size() && isSpace(text[i])) {
        if (isLineBreak(text[i]))
            return true;
        ++i;
    }
    if (i == text.size())
        return true;
    const bool capitalsFollow =
        i + 1 < text.size() && (isUpper(text[i + 1]) || text[i + 1] == u'_');
    return i > end && isUpper(text[i]) && !capitalsFollow;
}

// Whether a word at `start` begins a sentence: before it, after no letters
// (spaces, quotes, dashes, bullets, footnote marks such as ^[71]), the text
// or a line starts or a sentence ended.
bool opensSentence(std::u16string_view text, std::size_t start)
{
    std::size_t i = start;
    while (i > 0) {
        const char16_t c = text[i - 1];
        if (endsSentence(c))
            return true;
        if ((classOf(c) & (Cyrillic | Latin | Foreign)) != 0)
            return false;
        --i;
    }
    return true;
}

// Splits a run of word characters into the pieces typed in one script. A run
// holding letters of both scripts, foreign letters or digits is no word typed
// in a wrong layout; it yields nothing.
void splitRun(std::u16string_view text, std::size_t start, std::size_t end, std::vector<Piece>& out)
{
    std::uint8_t classes = 0;
    for (std::size_t i = start; i < end; ++i)
        classes |= classOf(text[i]);
    if ((classes & (Digit | Foreign)) != 0)
        return;
    const bool cyrillic = (classes & Cyrillic) != 0;
    const bool latin = (classes & Latin) != 0;
    if (cyrillic == latin)
        return;
    if (latin) {
        out.push_back({start, end - start, Script::Latin,
                       text[end - 1] == u'.' && closesSentence(text, end)});
        return;
    }
    // Punctuation beside Cyrillic letters is punctuation.
    for (std::size_t i = start; i < end;) {
        if (!isCyrillicLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < end && isCyrillicLetter(text[j]))
            ++j;
        out.push_back({i, j - i, Script::Cyrillic});
        i = j;
    }
}

bool isRunCharacter(char16_t c)
{
    return (classOf(c) & InRun) != 0;
}

// The pieces of one line, at their places in the whole text.
void linePieces(std::u16string_view text, std::size_t lineStart, std::size_t lineEnd,
                std::vector<Piece>& out)
{
    out.clear();
    const std::size_t offset = lineStart;
    text = text.substr(lineStart, lineEnd - lineStart);
    std::size_t i = 0;
    while (i < text.size()) {
        if ((classOf(text[i]) & Space) != 0) {
            ++i;
            continue;
        }
        std::size_t chunkEnd = i;
        while (chunkEnd < text.size() && (classOf(text[chunkEnd]) & Space) == 0)
            ++chunkEnd;
        const std::u16string_view chunk = text.substr(i, chunkEnd - i);
        if (!isCodeLike(chunk)) {
            // Paths, file name extensions after a single period (.выс for
            // .dsc) and printf's conversions (%в) are Latin like options.
            const bool path = isCyrillicPath(chunk);
            const bool extension = chunk.size() > 1 && isCyrillicLetter(chunk[1]) &&
                                   (chunk[0] == u'%' || (chunk[0] == u'.' && chunk.size() > 2 &&
                                                         isCyrillicLetter(chunk[2])));
            for (std::size_t j = i; j < chunkEnd;) {
                if (!isRunCharacter(text[j])) {
                    ++j;
                    continue;
                }
                std::size_t k = j;
                while (k < chunkEnd && isRunCharacter(text[k]))
                    ++k;
                const std::size_t first = out.size();
                splitRun(text, j, k, out);
                const std::size_t dashes = j - i;
                if (first < out.size() && out[first].start == j && (dashes == 1 || dashes == 2) &&
                    text.substr(i, dashes) == std::u16string_view(u"--").substr(0, dashes))
                    out[first].option = true;
                if (first < out.size() && extension && out[first].start == i + 1)
                    out[first].option = true;
                for (std::size_t p = first; path && p < out.size(); ++p)
                    out[p].option = true;
                for (std::size_t p = first; p < out.size(); ++p)
                    out[p].start += offset;
                j = k;
            }
        }
        i = chunkEnd;
    }
}

} // namespace

LayoutFixer::LayoutFixer(const Lexicon& lexicon) : impl_(new Impl(lexicon)) {}

LayoutFixer::~LayoutFixer()
{
    delete impl_;
}

template <typename Found> void LayoutFixer::Impl::scan(std::u16string_view text, Found&& found)
{
    std::vector<Piece> all;
    std::vector<const Decision*> decided;
    // Neighbours never reach past a line, so a line at a time keeps the
    // working set small however long the text.
    for (std::size_t lineStart = 0; lineStart < text.size();) {
        std::size_t lineEnd = lineStart;
        while (lineEnd < text.size() && (classOf(text[lineEnd]) & LineBreak) == 0)
            ++lineEnd;
        linePieces(text, lineStart, lineEnd, all);
        lineStart = lineEnd + 1;
        decided.clear();
        for (const Piece& piece : all)
            decided.push_back(&cachedDecision(text, piece));
        resolveLine(text, all, decided, found);
    }
}

template <typename Found>
void LayoutFixer::Impl::resolveLine(std::u16string_view text, const std::vector<Piece>& all,
                                    const std::vector<const Decision*>& decided, Found& found)
{
    const auto finalScript = [&](std::size_t i) {
        return decided[i]->kind == Decision::Convert ? otherScript(all[i].script) : all[i].script;
    };
    const auto boundaryBetween = [&](std::size_t a, std::size_t b) {
        const auto from = text.begin() + std::ptrdiff_t(all[a].start + all[a].length);
        const auto to = text.begin() + std::ptrdiff_t(all[b].start);
        return std::any_of(from, to, endsSentence);
    };

    const auto inCapitals = [&](std::size_t i) {
        const std::u16string_view word = text.substr(all[i].start, all[i].length);
        return letterCount(word) > 1 && std::none_of(word.begin(), word.end(), [](char16_t c) {
                   return (isCyrillicLetter(c) || isLatinLetter(c)) && !isUpper(c);
               });
    };
    const auto hyphenatedAfter = [&](std::size_t a) {
        return a > 0 && all[a - 1].start + all[a - 1].length + 1 == all[a].start &&
               text[all[a].start - 1] == u'-';
    };
    // Whether the settled words around piece `i` in its sentence, up to a
    // dozen each way, are mostly in `target`, or, for a word that reads
    // `clearly` better in `target`, at least as many; a hyphenated word
    // counts once.
    const auto sentenceLeansTo = [&](std::size_t i, Script target, bool clearly) {
        int in = 0;
        int out = 0;
        for (const int direction : {-1, 1}) {
            std::size_t j = i;
            for (int step = 0; step < SentenceWindow; ++step) {
                const std::size_t next = j + direction;
                if (next >= all.size() ||
                    (direction < 0 ? boundaryBetween(next, j) : boundaryBetween(j, next)))
                    break;
                j = next;
                const auto kind = decided[j]->kind;
                if ((kind == Decision::Keep || kind == Decision::Convert) && !hyphenatedAfter(j))
                    ++(finalScript(j) == target ? in : out);
            }
        }
        return clearly ? in >= 1 && in >= out : in >= 2 && in > out;
    };

    for (std::size_t i = 0; i < all.size(); ++i) {
        const Decision& d = *decided[i];
        if (d.kind == Decision::Convert) {
            found(all[i], d);
            continue;
        }
        if (d.kind != Decision::LeanConvert && d.kind != Decision::LeanKeep &&
            d.kind != Decision::Unsure)
            continue;
        // The nearest decided word on either side, within the sentence; a
        // part of the same hyphenated word alone when there is one.
        const Script target = otherScript(all[i].script);
        int agreeing = 0;
        int disagreeing = 0;
        const auto joined = [&](std::size_t a, std::size_t b) {
            return all[a].start + all[a].length + 1 == all[b].start &&
                   text[all[b].start - 1] == u'-';
        };
        for (const std::size_t j : {i - 1, i + 1}) {
            if (j >= all.size() || !(j < i ? joined(j, i) : joined(i, j)))
                continue;
            const auto kind = decided[j]->kind;
            if (kind == Decision::Keep || kind == Decision::Convert || kind == Decision::Unsure)
                ++(finalScript(j) == target ? agreeing : disagreeing);
        }
        if (d.kind == Decision::Unsure) {
            // Only a part typed on the same side and changed tells.
            const auto changedTwin = [&](std::size_t j) {
                return j < all.size() && (j < i ? joined(j, i) : joined(i, j)) &&
                       all[j].script == all[i].script && decided[j]->kind == Decision::Convert;
            };
            if (disagreeing == 0 && (changedTwin(i - 1) || changedTwin(i + 1)))
                found(all[i], d);
            continue;
        }
        const bool byHyphen = agreeing + disagreeing > 0;
        for (const int direction : {-1, 1}) {
            if (byHyphen)
                break;
            for (std::size_t j = i + direction; j < all.size(); j += direction) {
                if (direction < 0 ? boundaryBetween(j, i) : boundaryBetween(i, j))
                    break;
                const auto kind = decided[j]->kind;
                if (kind != Decision::Keep && kind != Decision::Convert && kind != Decision::Unsure)
                    continue;
                if (finalScript(j) == target && d.amongCapitals && !inCapitals(j))
                    break;
                if (finalScript(j) == target)
                    ++agreeing;
                else
                    ++disagreeing;
                break;
            }
        }
        bool convert = d.kind == Decision::LeanConvert
                           ? agreeing >= disagreeing
                           : agreeing > disagreeing && (agreeing == 2 || d.gain >= -BothKnownSlack);
        // A short Russian word typed on the Latin side often stands between two
        // Latin terms (dpkg b apt-get): then the language of the sentence
        // around decides, an even one enough for a one-letter word (the
        // Latin side has few of its own) or one that reads far better so.
        if (!convert && !byHyphen && d.kind == Decision::LeanConvert &&
            all[i].script == Script::Latin)
            convert = sentenceLeansTo(i, target, d.gain >= Margin || all[i].length == 1);
        // Nor does a sentence say a one-letter word twice (a и b is no а и и).
        const auto twice = [&](std::size_t j) {
            if (j >= all.size() || all[j].script != target || all[j].length != 1 ||
                toLower(text[all[j].start]) != toLower(d.replacement.front()))
                return false;
            const std::size_t from = std::min(i, j);
            const auto between =
                text.substr(all[from].start + 1, all[from + 1].start - all[from].start - 1);
            return std::all_of(between.begin(), between.end(), isSpace);
        };
        if (convert && d.replacement.size() == 1 && (twice(i - 1) || twice(i + 1)))
            convert = false;
        if (convert)
            found(all[i], d);
    }
}

std::vector<WordFix> LayoutFixer::find(std::u16string_view text)
{
    std::vector<WordFix> fixes;
    impl_->scan(text, [&](const Piece& piece, const Decision& d) {
        fixes.push_back({piece.start, d.replacement, piece.script, d.reason});
    });
    return fixes;
}

std::size_t LayoutFixer::fixInPlace(std::u16string& text)
{
    std::size_t count = 0;
    impl_->scan(text, [&](const Piece& piece, const Decision& d) {
        std::copy(d.replacement.begin(), d.replacement.end(),
                  text.begin() + std::ptrdiff_t(piece.start));
        ++count;
    });
    return count;
}

std::u16string LayoutFixer::fix(std::u16string_view text)
{
    std::u16string out(text);
    fixInPlace(out);
    return out;
}

WordFix LayoutFixer::judgeWordBefore(std::u16string_view text, std::size_t end, bool asked)
{
    std::size_t start = end;
    while (start > 0 && !isSpace(text[start - 1]))
        --start;
    WordFix none{end, {}, Script::Latin, Reason::Dictionary};
    if (isCodeLike(text.substr(start, end - start)))
        return none;
    std::vector<Piece> found;
    std::size_t runStart = end;
    while (runStart > start && isRunCharacter(text[runStart - 1]))
        --runStart;
    splitRun(text, runStart, end, found);
    if (found.empty() || found.back().start + found.back().length != end)
        return none;
    const Decision& d = impl_->cachedDecision(text, found.back());
    const bool weak = d.kind == Decision::LeanConvert || d.kind == Decision::LeanKeep;
    if (d.kind != Decision::Convert && !(asked && weak))
        return none;
    return {found.back().start, d.replacement, found.back().script, d.reason};
}

void applyFixes(std::u16string& text, const std::vector<WordFix>& fixes)
{
    for (const WordFix& fix : fixes)
        text.replace(fix.start, fix.replacement.size(), fix.replacement);
}

} // namespace velmor::layoutfix
