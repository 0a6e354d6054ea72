// The tests pin the locale before any test runs: an all-ASCII input's
// encoding follows it, and the expectations are written for a system that is
// not UTF-8 (the test of that rule switches it on its own).

#include <cstdlib>

namespace {

[[maybe_unused]] const bool pinned = [] { return setenv("LC_ALL", "C", 1) == 0; }();

} // namespace
