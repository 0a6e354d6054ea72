#pragma once
// Where the tool's bytes come from and where they go: files and the standard
// streams through their descriptors, or memory in tests.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmor::text {

class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // At most `buffer.size()` bytes; 0 only at the end of the input.
    virtual std::size_t read(std::span<char> buffer) = 0;
    // Whether rewind() can go back to where the first read began, so that the
    // input can be read twice: a file can, a pipe or a terminal cannot.
    virtual bool canRewind() { return false; }
    virtual void rewind() {}
    // The descriptor of a regular file the input is, and in `offset` where in
    // it the input starts, so that it can be mapped; -1 for anything else.
    virtual int regularFile(long long& offset)
    {
        (void)offset;
        return -1;
    }
};

class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // All of `bytes`, or a ToolError.
    virtual void write(std::string_view bytes) = 0;
};

// Reads until `buffer` is full or the input ends; returns the count read.
std::size_t readFull(ByteSource& source, std::span<char> buffer);

// Appends up to `count` more bytes to `text`; returns false when the input ended first.
bool readMore(ByteSource& source, std::string& text, std::size_t count);

std::string readAll(ByteSource& source);

// A descriptor the tool reads; failures become ToolErrors naming `name`.
class DescriptorSource final : public ByteSource
{
public:
    DescriptorSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    // Opens a file for reading; a ToolError when it cannot.
    static DescriptorSource open(const std::string& path);
    DescriptorSource(DescriptorSource&& other) noexcept;
    DescriptorSource& operator=(DescriptorSource&&) = delete;
    ~DescriptorSource() override;

    std::size_t read(std::span<char> buffer) override;
    bool canRewind() override;
    void rewind() override;
    int regularFile(long long& offset) override;

private:
    // Notes where reading starts, when the descriptor is a regular file.
    void probe();

    int fd_;
    std::string name_;
    bool owned_ = false;
    bool probed_ = false;
    // Where the first read began; -1 for a descriptor that is no regular file.
    long long start_ = -1;
};

class DescriptorSink final : public ByteSink
{
public:
    DescriptorSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void write(std::string_view bytes) override;

private:
    int fd_;
    std::string name_;
};

class MemorySource final : public ByteSource
{
public:
    // `maxRead` bounds every read, as a pipe delivers input in small pieces;
    // `rewindable` tells whether it acts as a file or as a pipe.
    explicit MemorySource(std::string_view bytes, std::size_t maxRead = SIZE_MAX,
                          bool rewindable = true)
        : all_(bytes), rest_(bytes), maxRead_(maxRead), rewindable_(rewindable)
    {
    }
    std::size_t read(std::span<char> buffer) override;
    bool canRewind() override { return rewindable_; }
    void rewind() override { rest_ = all_; }

private:
    std::string_view all_;
    std::string_view rest_;
    std::size_t maxRead_;
    bool rewindable_;
};

class MemorySink final : public ByteSink
{
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The Russian description of an errno value, for messages.
std::string describeErrno(int error);

} // namespace velmor::text
