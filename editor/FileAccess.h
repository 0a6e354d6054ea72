#pragma once
// Reading and writing whole document files, with failures the user can act on.
//
// A write never leaves a half-written document behind: the bytes go to a
// temporary file next to the target, which is flushed to the disk and then
// renamed over the target, keeping its permissions, owner and group. If
// anything fails before the rename, the old file is exactly as it was. Where a
// renamed file would not be the same file (other hard links, an owner or group
// only root could give, a folder that takes no new files), the complete new
// content is written over the old in place, and the old goes back if that
// fails. A temporary file that a killed save left is removed by the next save
// of the same target; a file-size limit fails the write instead of ending the
// editor.

#include "PlatformError.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor {

// The largest file Open reads; a bigger one would freeze the editor for minutes.
inline constexpr std::int64_t MaxOpenFileBytes = 256 * 1024 * 1024;

// A write that failed. `created()` tells whether the new file could be made at
// all: false when the target is a folder, a read-only file, or its folder is
// missing or not writable.
class FileWriteError : public PlatformError
{
public:
    FileWriteError(const std::string& message, bool created)
        : PlatformError(message), created_(created)
    {
    }
    bool created() const { return created_; }

private:
    bool created_;
};

// The whole file; PlatformError naming the file and the reason when it is
// missing, a folder, not a regular file, unreadable or larger than `maxBytes`.
std::string readWholeFile(const QString& fileName, std::int64_t maxBytes = MaxOpenFileBytes);

// Replaces `fileName` by `bytes` atomically (see above). A symbolic link is
// followed, so the file it points to is replaced and the link stays. A device
// such as /dev/null cannot be replaced and is written in place. Throws
// FileWriteError.
void writeFileAtomically(const QString& fileName, std::string_view bytes);

} // namespace velmor
