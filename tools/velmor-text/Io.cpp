/*
 * Moves bytes between descriptors or memory and the rest of the tool. A source may return fewer
 * bytes than asked, so the helpers loop until a count is met or a read gives 0. Descriptor reads
 * and writes retry after EINTR and turn other failures into a ToolError with a Russian message.
 * The starting offset of a regular file is noted before its first byte is read, because rewind()
 * and regularFile() both depend on it.
 */
#include "Io.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velmor::text {

std::size_t readFull(ByteSource& source, std::span<char> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const std::size_t n = source.read(buffer.subspan(filled));
        if (n == 0)
            break;
        filled += n;
    }
    return filled;
}

bool readMore(ByteSource& source, std::string& text, std::size_t count)
{
    // The string grows by the full count and is then cut to what arrived: with 10 bytes held, a
    // count of 8 and 3 read, it ends at 13 and the result is false.
    const std::size_t old = text.size();
    text.resize(old + count);
    const std::size_t n = readFull(source, std::span<char>(text).subspan(old));
    text.resize(old + n);
    return n == count;
}

std::string readAll(ByteSource& source)
{
    std::string text;
    // Steps double from 64 KiB up to 64 MiB. An input that ends exactly on a step needs one more
    // round, which adds nothing and stops the loop.
    std::size_t step = 1 << 16;
    while (readMore(source, text, step))
        step = std::min<std::size_t>(step * 2, std::size_t(1) << 26);
    return text;
}

std::string describeErrno(int error)
{
    switch (error) {
    case ENOENT:
        return "нет такого файла или каталога";
    case EACCES:
    case EPERM:
        return "доступ запрещён";
    case EISDIR:
        return "это каталог";
    case ENOSPC:
        return "на устройстве не осталось места";
    case EIO:
        return "ошибка ввода-вывода";
    case EPIPE:
        return "канал закрыт читающей стороной";
    case EFBIG:
        return "файл слишком велик";
    case EBADF:
        return "поток не открыт";
    default:
        return std::strerror(error);
    }
}

DescriptorSource DescriptorSource::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ToolError("не удаётся открыть «" + path + "»: " + describeErrno(errno));
    DescriptorSource source(fd, "«" + path + "»");
    // The constructor leaves a descriptor unowned, so one passed in by a caller stays open; this
    // one is closed by the destructor.
    source.owned_ = true;
    return source;
}

DescriptorSource::DescriptorSource(DescriptorSource&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)), owned_(std::exchange(other.owned_, false))
{
}

DescriptorSource::~DescriptorSource()
{
    if (owned_)
        ::close(fd_);
}

std::size_t DescriptorSource::read(std::span<char> buffer)
{
    probe();
    for (;;) {
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n >= 0)
            return std::size_t(n);
        if (errno != EINTR)
            throw ToolError("не удаётся прочитать " + name_ + ": " + describeErrno(errno));
    }
}

void DescriptorSource::probe()
{
    if (probed_)
        return;
    // Set before the checks, so a pipe is examined once and keeps start_ at -1.
    probed_ = true;
    struct stat status;
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode))
        start_ = ::lseek(fd_, 0, SEEK_CUR);
}

bool DescriptorSource::canRewind()
{
    probe();
    return start_ >= 0;
}

void DescriptorSource::rewind()
{
    if (::lseek(fd_, off_t(start_), SEEK_SET) != off_t(start_))
        throw ToolError("не удаётся перечитать " + name_ + ": " + describeErrno(errno));
}

int DescriptorSource::regularFile(long long& offset)
{
    probe();
    offset = start_;
    return start_ >= 0 ? fd_ : -1;
}

void DescriptorSink::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ToolError("не удаётся записать " + name_ + ": " + describeErrno(errno));
        }
        // A write may take part of the bytes: if 4 of 10 go out, the next pass offers the other 6.
        bytes.remove_prefix(std::size_t(n));
    }
}

std::size_t MemorySource::read(std::span<char> buffer)
{
    // With a buffer of 8, 5 bytes left and maxRead_ 3, successive reads give 3, 2 and then 0, the
    // end.
    const std::size_t n = std::min({buffer.size(), rest_.size(), maxRead_});
    std::copy_n(rest_.data(), n, buffer.data());
    rest_.remove_prefix(n);
    return n;
}

} // namespace velmor::text
