#pragma once
// Tests that need the ru_RU and en_US dictionaries skip, saying why, on a
// machine without them.

#include "Speller.h"

#include <gtest/gtest.h>

#define VELMOR_REQUIRE_DICTIONARIES(speller)                                                       \
    do {                                                                                           \
        if (!(speller).hasDictionary(::velmor::layoutfix::Script::Cyrillic) ||                     \
            !(speller).hasDictionary(::velmor::layoutfix::Script::Latin))                          \
            GTEST_SKIP() << "Enchant has no ru_RU or en_US dictionary "                            \
                            "(packages hunspell-ru, hunspell-en-us)";                              \
    } while (false)
