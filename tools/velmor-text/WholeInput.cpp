/*
 * Presents a source as one read-only mapping. The constructor maps a regular file directly, or
 * spools other input into a temporary file and maps that. Both paths end in map, which sets the
 * view that release later takes its offsets from; the destructor unmaps it.
 */
#include "WholeInput.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmor::text {

int temporaryFile()
{
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/velmor-text-XXXXXX";
    // mkstemp replaces the X's in place, so the unlink below gets the real name. The caller must
    // close the returned descriptor.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw ToolError("не удаётся создать временный файл: " + describeErrno(errno));
    ::unlink(name.c_str());
    return fd;
}

WholeInput::WholeInput(ByteSource& source)
{
    long long offset = 0;
    const int fd = source.regularFile(offset);
    if (fd >= 0) {
        struct stat status;
        if (::fstat(fd, &status) != 0)
            throw ToolError("не удаётся прочитать входной файл: " + describeErrno(errno));
        map(fd, offset, status.st_size);
        return;
    }
    const int spool = temporaryFile();
    try {
        DescriptorSink out(spool, "временный файл");
        std::vector<char> chunk(std::size_t(1) << 20);
        long long total = 0;
        for (std::size_t n; (n = readFull(source, chunk)) > 0; total += (long long)n)
            out.write(std::string_view(chunk.data(), n));
        map(spool, 0, total);
    } catch (...) {
        ::close(spool);
        throw;
    }
    // The mapping keeps the file's pages; the descriptor is no longer needed.
    ::close(spool);
}

void WholeInput::map(int fd, long long offset, long long end)
{
    // mmap rejects a zero length, so empty input leaves mapping_ null and the view empty; release
    // and the destructor test for that.
    if (end <= offset)
        return;
    // A mapping starts on a page; the input may start anywhere in the file.
    const long long page = ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, offset 5000 gives start 4096, and the view begins 904 bytes into the
    // mapping.
    const long long start = offset / page * page;
    mappedLength_ = std::size_t(end - start);
    mapping_ = ::mmap(nullptr, mappedLength_, PROT_READ, MAP_PRIVATE, fd, off_t(start));
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw ToolError("не удаётся прочитать входной файл: " + describeErrno(errno));
    }
    ::madvise(mapping_, mappedLength_, MADV_SEQUENTIAL);
    bytes_ = std::string_view(static_cast<const char*>(mapping_) + (offset - start),
                              std::size_t(end - offset));
}

void WholeInput::release(std::size_t from, std::size_t to) const
{
    if (!mapping_)
        return;
    const auto base = reinterpret_cast<std::uintptr_t>(mapping_);
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto data = reinterpret_cast<std::uintptr_t>(bytes_.data());
    // Whole pages inside the range only.
    const std::uintptr_t first = (data + from + page - 1) / page * page;
    // The start rounds up and the end down, so pages shared with neighbouring bytes stay. With
    // 4096-byte pages and data at the mapping's start, release(5000, 13000) drops 8192 to 12288; a
    // range covering no whole page drops nothing.
    const std::uintptr_t last = std::min(data + to, base + mappedLength_) / page * page;
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

WholeInput::~WholeInput()
{
    if (mapping_)
        ::munmap(mapping_, mappedLength_);
}

} // namespace velmor::text
