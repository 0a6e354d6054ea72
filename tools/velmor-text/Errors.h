#pragma once
// The two ways a run of the tool can fail, told apart by their exit status.

#include <stdexcept>

namespace velmor::text {

// The input cannot be read or converted, or the output cannot be written:
// exit status 1. The message is Russian UTF-8 and names what failed.
class ToolError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The command line asks for something the tool does not know: exit status 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmor::text
