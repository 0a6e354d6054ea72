#pragma once
// The conversion of a streaming command, applied chunk after chunk. One object
// serves one stream, so a conversion with state (the clean-up's run that goes
// on into the next chunk) carries it from chunk to chunk.

#include <cstddef>
#include <memory>
#include <span>

namespace velmor::text {

class TextStep
{
public:
    virtual ~TextStep() = default;
    // Converts Windows-1251 bytes in place; returns the length of the result.
    virtual std::size_t bytes(std::span<char> text) = 0;
    // Converts UTF-16 in place; returns the length of the result.
    virtual std::size_t units(std::span<char16_t> text) = 0;
    // Whether the conversion looks at ASCII characters only, so that bytes()
    // is right on UTF-8 too: no byte of a multi-byte sequence is ASCII.
    virtual bool asciiOnly() const { return false; }
};

using StepFactory = std::unique_ptr<TextStep> (*)();

// One factory per one-for-one conversion of the library, and the clean-up.
std::unique_ptr<TextStep> rusToEngStep();
std::unique_ptr<TextStep> engToRusStep();
std::unique_ptr<TextStep> layoutSwapStep();
std::unique_ptr<TextStep> toLatinStep();
std::unique_ptr<TextStep> fromLatinStep();
std::unique_ptr<TextStep> upperCaseStep();
std::unique_ptr<TextStep> lowerCaseStep();
std::unique_ptr<TextStep> cleanUpStep();
// The code-page rules over Windows-1251 bytes; on UTF-16 they change nothing,
// since the code page is chosen when the text is encoded.
std::unique_ptr<TextStep> toDos866Step();
std::unique_ptr<TextStep> toWindows1251Step();

} // namespace velmor::text
