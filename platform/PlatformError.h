#pragma once
// A failure inside the platform layer (a file that cannot be read, a box that
// holds no number). It carries the user-facing text, UTF-8. One wrapper around
// every command catches it and shows the error box; it never crosses the event loop.

#include <stdexcept>
#include <string>

namespace velmor {

class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmor
