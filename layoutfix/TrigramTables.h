#pragma once
// Generated tables (scripts/gen-trigrams): per script, one byte per sequence
// of three alphabet indices (0 is the word's edge), the cost of the third
// letter after the first two in eighths of a bit; and a bit per sequence
// (least significant first), set when a dictionary word form holds it.

namespace velmor::layoutfix::tables {

extern const char RussianCosts[];
extern const char EnglishCosts[];
extern const char RussianSeen[];
extern const char EnglishSeen[];

} // namespace velmor::layoutfix::tables
