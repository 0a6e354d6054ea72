#pragma once
// Generated tables (scripts/gen-trigrams): per script, one byte per sequence
// of three alphabet indices (0 is the word's edge), the cost of the third
// letter after the first two in eighths of a bit.

namespace velmor::layoutfix::tables {

extern const char RussianCosts[];
extern const char EnglishCosts[];

} // namespace velmor::layoutfix::tables
