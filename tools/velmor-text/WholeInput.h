#pragma once
// The whole input as one run of bytes, for the commands that need all of it
// at once, without holding it in the process's own memory: a regular file is
// mapped as it is, anything else (a pipe, a terminal) is first copied chunk
// by chunk into an unlinked temporary file, which is mapped instead. The
// kernel then keeps only the pages being read, and can drop them again.

#include "Io.h"

#include <cstddef>
#include <string_view>

namespace velmor::text {

// An unlinked file in $TMPDIR that lives as long as its descriptor.
int temporaryFile();

class WholeInput
{
public:
    // Reads `source` to its end (a file only as far as needed to map it).
    explicit WholeInput(ByteSource& source);
    ~WholeInput();
    WholeInput(const WholeInput&) = delete;
    WholeInput& operator=(const WholeInput&) = delete;

    std::string_view bytes() const { return bytes_; }
    // Bytes [from, to) will not be read again for a while: their pages leave
    // the process's memory (and come back from the file if they are read).
    void release(std::size_t from, std::size_t to) const;

private:
    void map(int fd, long long offset, long long end);

    void* mapping_ = nullptr;
    std::size_t mappedLength_ = 0;
    std::string_view bytes_;
};

} // namespace velmor::text
