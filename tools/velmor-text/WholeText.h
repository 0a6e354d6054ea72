#pragma once
// The commands that need the whole text at once: the mirror (its first output
// character is the input's last) and the cipher (whose marker line decides
// whether a text can be decrypted). The text keeps its encoding and its line
// breaks as they are; nothing is normalised.

#include "Commands.h"
#include "EncodingChoice.h"
#include "Io.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmor::text {

// The characters in reverse order; a CR LF line break stays CR LF, as the
// editor shows and saves the LF CR that reversing it gives.
std::u16string mirrorDocument(std::u16string_view text);

// The marker line "S$$SDF", CR LF, then every character of the text shifted.
std::u16string encryptDocument(std::u16string_view text);

// The text behind the marker line, shifted back; nothing when the first line
// is not the marker. A line break that ends the input after the shifted text
// is the one a plain-text save adds: it was never shifted, so it stays.
std::optional<std::u16string> decryptDocument(std::u16string_view text);

// Runs Mirror, Encrypt or Decrypt.
void runWholeText(const Command& command, ByteSource& in, ByteSink& out,
                  const EncodingChoice& choice = {});

} // namespace velmor::text
