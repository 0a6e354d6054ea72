#pragma once
// The RTF reader's middle layers: the group-state stack over the tokenizer and
// the destination dispatcher. Only Reader.cpp uses it; it is split over
// Parser.cpp (groups and control words), ParserText.cpp (body text and runs),
// ParserTables.cpp (the font and colour tables) and ParserRows.cpp (table
// rows and cells).

#include "CodePages.h"
#include "ControlWords.h"
#include "GroupState.h"
#include "Reader.h"
#include "Tokenizer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmor::rtf::detail {

// Outlook's HTML-in-RTF nests a few thousand groups deep; a group opened past
// this depth is skipped whole, so that hostile nesting costs no memory.
inline constexpr std::size_t MaxGroupDepth = 10000;
// A picture larger than this is refused: no document needs one, and each
// costs its size again when the editor decodes it.
inline constexpr std::size_t MaxPictureBytes = std::size_t(64) << 20;
// A field instruction longer than this is cut; real ones stay well under it.
inline constexpr std::size_t MaxInstructionLength = 4096;
// Every run carries its font's name; real names stay well under this.
inline constexpr std::size_t MaxFontNameLength = 64;
inline constexpr int MaxSizeHalfPoints = 3276;
// About five metres: no page is larger.
inline constexpr int MaxLengthTwips = 300000;
// Tab stops a paragraph keeps; more would make every group's copy of the
// paragraph format cost in proportion to a hostile file's length.
inline constexpr std::size_t MaxTabStops = 64;

// The font of a style that names none: the document's default, whatever \deff
// says when the style is used.
inline constexpr int StyleDefaultFont = -1;
// A style sheet entry past this many is ignored, and a style keeps at most
// this many formatting words: real ones stay far below both.
inline constexpr std::size_t MaxStyles = 4096;
inline constexpr std::size_t MaxStyleWords = 256;
// \sbasedon steps followed; a longer chain is damage (or a loop).
inline constexpr int MaxStyleChain = 16;

// A formatting word as a style definition states it.
struct StyleWord
{
    const ControlWord* word = nullptr;
    std::int32_t parameter = 0;
    bool hasParameter = false;
};

struct StyleDef
{
    std::vector<StyleWord> words;
    int basedOn = -1;
    bool character = false;
};

// What a style gives the text and paragraphs it is applied to, its chain of
// \sbasedon styles included, over the defaults that \plain and \pard give;
// and what of it the editor cannot keep.
struct ResolvedStyle
{
    CharProps chars;
    ParagraphFormat paragraph;
    std::vector<Loss> losses;
};

struct FontDef
{
    std::u16string name;
    // 0: the document's code page.
    int codePage = 0;
};

class Parser
{
public:
    Parser(std::string_view input, Sink& sink) : tokens_(input), sink_(sink) {}

    ReadStatus run();

private:
    GroupState& state() { return stack_.back(); }

    bool consumeFallback(Token& token);
    void groupStart();
    bool groupEnd();
    void finish(const ParagraphFormat& format);
    void deliverParagraph(const ParagraphFormat& format);
    void addTabStop(std::int32_t position);

    void controlWord(const Token& token);
    void controlSymbol(char symbol);
    void bodyWord(const ControlWord& word, const Token& token);
    void fontTableWord(const ControlWord& word, const Token& token);
    void colorTableWord(const ControlWord& word, const Token& token);
    void enterDestination(const ControlWord& word);
    void instructionWord(const ControlWord& word, const Token& token);
    void finishInstruction(GroupState& field, std::uint32_t start);
    void instructionChars(std::u16string_view chars);

    // ParserLists.cpp
    bool enterListDestination(const ControlWord& word);
    void listWord(const ControlWord& word, const Token& token);
    void listGroupEnd(Destination leaving, Destination parent);
    bool listChars(std::u16string_view chars);
    void listHexByte(std::uint8_t byte);
    void settleLabel(bool paragraphEnds);
    bool isListItem() const;
    int documentList(const ParagraphFormat& format);

    // ParserStyles.cpp
    void startStyle();
    void styleWord(const ControlWord& word, const Token& token);
    void finishStyle();
    const ResolvedStyle* resolvedStyle(int index, bool paragraphStyle);
    void applyParagraphStyle(int index, bool paragraphReset);
    void applyCharacterStyle(int index);
    CharProps styleChars(const ResolvedStyle* style) const;
    CharProps plainChars();

    // ParserPictures.cpp
    void startPicture();
    void pictureWord(const ControlWord& word, const Token& token);
    void pictureHex(std::string_view text);
    void pictureBytes(std::string_view bytes);
    void finishPicture();
    void enterSkip();

    // ParserRows.cpp
    void rowWord(const ControlWord& word, std::int32_t param);
    bool inTableCell() const;
    void placeInCell(ParagraphFormat& format);
    void endCell();
    void endRow();
    void closeRow();

    void text(std::string_view bytes);
    void hexByte(std::uint8_t byte);
    void bodyBytes(std::string_view bytes);
    void bodyChar(char16_t ch);
    void unicodeChar(std::int32_t value);
    void beginAppend();
    void flushBytes();
    void flushRun();
    void endParagraph();

    void commitFont();
    void fontNameBytes(std::string_view bytes);
    void decodeFontNameBytes();
    void colorTableText(std::string_view bytes);

    const ByteDecoder& bodyDecoder();
    void codePagesChanged() { ++fontsVersion_; }
    CharFormat resolve(const CharProps& props) const;
    std::optional<Color> color(int index) const;

    Tokenizer tokens_;
    Sink& sink_;
    ReadStatus status_;
    CodePageCache codePages_;

    std::vector<GroupState> stack_;
    // Groups opened past MaxGroupDepth that are still open.
    std::size_t overflowNesting_ = 0;
    std::size_t skipNesting_ = 0;
    int fallbackToSkip_ = 0;
    bool starPending_ = false;
    // Whether the token being handled directly follows a `{`.
    bool atGroupStart_ = false;
    bool previousOpenedGroup_ = false;

    // Document tables, outside the group stack on purpose: a font defined in
    // the font table's group must outlive it.
    std::map<int, FontDef> fonts_;
    std::vector<std::optional<Color>> colors_;
    int defaultFont_ = 0;
    int documentCodePage_ = Windows1251;
    bool codePageNamed_ = false;

    // The font being defined inside the font table.
    bool fontOpen_ = false;
    int fontIndex_ = 0;
    FontDef fontDef_;
    std::string fontBytes_;

    Color colorEntry_;
    bool colorHasValue_ = false;

    // The instructions of the fields being read, innermost last.
    std::u16string instruction_;
    std::vector<std::u16string> links_;

    // Lists as the list table defines them, by \listid, and the \ls numbers
    // that name them.
    std::map<int, List> listDefinitions_;
    std::map<int, int> listOverrides_;
    List listDefinition_;
    int listDefinitionId_ = 0;
    ListLevel levelDefinition_;
    std::u16string levelText_;
    int overrideListId_ = 0;
    int overrideNumber_ = 0;
    // The lists of the document as delivered: one per \ls number used, one per
    // run of \pn paragraphs.
    std::vector<List> documentLists_;
    std::map<int, int> documentListOfOverride_;
    // The \pn of the paragraph being read, and the list the last \pn paragraph joined.
    ListLevel pnLevel_;
    int pnLevelIndex_ = 0;
    bool pnPending_ = false;
    bool pnContinuation_ = false;
    int pnList_ = 0;
    bool previousWasPnItem_ = false;
    // A list item's label from the file: dropped when the item is a list we
    // keep (the editor numbers it), shown as text when it is not.
    std::u16string labelText_;
    CharProps labelProps_;

    // The style sheet, by style number, the style being defined, and the
    // styles resolved so far (dropped when a style is defined).
    std::map<int, StyleDef> styles_;
    int styleIndex_ = 0;
    StyleDef styleDef_;
    std::map<int, ResolvedStyle> resolvedStyles_;
    bool resolvingStyle_ = false;

    // The picture being read, and those read.
    Picture picture_;
    bool pictureShown_ = false;
    bool pictureTooLarge_ = false;
    int pictureNibble_ = -1;
    int pictureScaleX_ = 100;
    int pictureScaleY_ = 100;
    std::vector<Picture> pictures_;
    // The \shppict just read gave a picture: its \nonshppict twin is skipped.
    bool pictureAlternativeTaken_ = false;
    // ... or it held a picture we cannot show, which the twin may stand in for.
    bool shapePictureFailed_ = false;

    // The body text not yet delivered, and its properties.
    std::u16string runText_;
    CharProps runProps_;
    std::string pendingBytes_;
    bool paragraphHasContent_ = false;
    int pendingCellTabs_ = 0;
    // The row being read: its definition (from \trowd on), the cell being
    // defined and which of its borders \brdr words describe, the cell being
    // read, how many cells its paragraphs named and the rows delivered.
    TableRow rowDefinition_;
    TableCell cellDefinition_;
    CellBorder* borderTarget_ = nullptr;
    int cellBackground_ = 0;
    int cellPattern_ = 0;
    int cellShading_ = 0;
    int currentCell_ = 0;
    int rowCells_ = 0;
    bool rowOpen_ = false;
    int rowsDelivered_ = 0;
    // A \page was met: the next paragraph starts a page.
    bool pageBreakPending_ = false;
    int footnoteNumber_ = 0;

    // The decoder of the last font asked about, until fonts or code pages change.
    int decoderFont_ = -1;
    unsigned decoderVersion_ = 0;
    unsigned fontsVersion_ = 1;
    const ByteDecoder* decoder_ = nullptr;
};

} // namespace velmor::rtf::detail
