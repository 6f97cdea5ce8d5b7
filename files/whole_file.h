// Replacing a file with new contents so that it is either the new bytes, whole,
// or the old file, untouched: a full disk, a file-size limit or a failing sync
// never leaves half a report where a good one stood.
//
// The bytes go into a new file beside the target; only once every byte is
// written, synced and the new file closed without error does it take the
// target's name. A path is replaced only where a regular file stands (through
// a symbolic link too: the link stays and its target is replaced) or where
// nothing stands yet; a directory, a FIFO, a socket, a device or a loop of
// links is refused and left as it is. On Windows a folder or a device is
// refused, and a link is replaced by the file itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bolt::files {

struct WriteFailure {
    enum class Kind {
        NotAPlainFile, // something other than a regular file stands at the path
        CannotWrite    // the system refused a step: `reason` says which and why
    };
    Kind kind;
    // The system's own words ("No space left on device"); empty for NotAPlainFile.
    std::string reason;
};

// Whether `path` names a regular file, a link to one, or nothing yet.
bool may_replace(const std::string& path);

// Writes `bytes` as the whole contents of the file at `path` (a file-system
// path in the system's bytes, not necessarily UTF-8). Returns nothing on
// success. A new file gets the usual permissions under the process's umask; a
// replaced one keeps its permission bits.
std::optional<WriteFailure> replace_whole(const std::string& path, std::string_view bytes);

} // namespace bolt::files
