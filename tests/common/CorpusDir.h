#pragma once
// Where the tests find the RTF files of other programs: the shared corpus
// beside the repository, or VELMOR_CORPUS_DIR in the environment. A fresh
// clone has no corpus; its tests skip and say why instead of failing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmor::test {

inline std::filesystem::path corpusDir()
{
    const char* overridden = std::getenv("VELMOR_CORPUS_DIR");
    return overridden && *overridden ? std::filesystem::path(overridden)
                                     : std::filesystem::path(VELMOR_CORPUS_DIR);
}

inline bool corpusPresent()
{
    return std::filesystem::is_directory(corpusDir());
}

inline std::string corpusMissingMessage()
{
    return "skipped: no RTF corpus at " + corpusDir().string() +
           " (the shared corpus is not part of the repository: put it at ../shared/rtf-corpus "
           "beside the clone or name it in VELMOR_CORPUS_DIR)";
}

} // namespace velmor::test

// Ends the test as skipped when the corpus is absent.
#define VELMOR_SKIP_WITHOUT_CORPUS()                                                               \
    do {                                                                                           \
        if (!::velmor::test::corpusPresent())                                                      \
            GTEST_SKIP() << ::velmor::test::corpusMissingMessage();                                \
    } while (false)
