#include "files/whole_file.h"

#include <algorithm>
#include <random>
#include <string>
#include <system_error>

#if defined(_WIN32)

#include <windows.h>

namespace bolt::files {
namespace {

// The paths come as UTF-8, as the command line reads its arguments there.
std::wstring wide(const std::string& path) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(size, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, text.data(), size);
    text.pop_back();
    return text;
}

WriteFailure cannot_write(DWORD error) {
    return WriteFailure{WriteFailure::Kind::CannotWrite,
                        std::system_category().message(static_cast<int>(error))};
}

} // namespace

// A folder or a device is no plain file; nothing yet may be made.
bool may_replace(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// The same steps as elsewhere: a new file beside the target, every byte
// written and flushed to the disk, then the one move that replaces the name,
// written through before it returns.
std::optional<WriteFailure> replace_whole(const std::string& path, std::string_view bytes) {
    if (!may_replace(path)) {
        return WriteFailure{WriteFailure::Kind::NotAPlainFile, {}};
    }
    std::random_device random;
    const std::wstring target = wide(path);
    std::wstring part;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        part = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(random()) + L".part";
        file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return cannot_write(GetLastError());
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return cannot_write(ERROR_FILE_EXISTS);
    }
    DWORD error = 0;
    while (error == 0 && !bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            error = GetLastError();
        } else if (written == 0) {
            error = ERROR_DISK_FULL;
        }
        bytes.remove_prefix(written);
    }
    if (error == 0 && !FlushFileBuffers(file)) {
        error = GetLastError();
    }
    if (!CloseHandle(file) && error == 0) {
        error = GetLastError();
    }
    if (error == 0 && !MoveFileExW(part.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(part.c_str());
        return cannot_write(error);
    }
    return std::nullopt;
}

} // namespace bolt::files

#else

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bolt::files {
namespace {

std::string system_reason(int error) {
    return std::generic_category().message(error);
}

WriteFailure cannot_write(int error) {
    return WriteFailure{WriteFailure::Kind::CannotWrite, system_reason(error)};
}

// The file a path finally names: a link is followed to what it points at, so
// that replacing the file keeps the link. Empty when the links go round.
std::optional<std::string> link_target(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0 || !S_ISLNK(seen.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return path;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            target =
                (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
        }
        path = std::move(target);
    }
    return std::nullopt;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the target that no other writer picks: the process, a random
// number, and O_EXCL for anything that might be there all the same. It does
// not repeat the target's name, so that a target whose name is as long as
// the file system allows can still be written. Opened with open(2) rather
// than mkstemp so that a new file gets the umask's mode.
int open_new_beside(const std::string& target, std::string& name) {
    std::random_device random;
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + ".boltcheck-" + std::to_string(::getpid()) + "-" +
               std::to_string(random()) + ".part";
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
}

// Every byte, however many calls the system takes for them; a call that
// writes nothing and says no error is a full device all the same.
int write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The rename is on the disk only once the folder that holds the name is
// synced. A file system that cannot sync a folder (EINVAL) has nothing more
// to make durable.
int sync_folder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int error = ::fsync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
    ::close(descriptor);
    return error;
}

} // namespace

bool may_replace(const std::string& path) {
    struct stat followed {};
    if (::stat(path.c_str(), &followed) != 0) {
        return errno != ELOOP;
    }
    return S_ISREG(followed.st_mode);
}

std::optional<WriteFailure> replace_whole(const std::string& path, std::string_view bytes) {
    if (!may_replace(path)) {
        return WriteFailure{WriteFailure::Kind::NotAPlainFile, {}};
    }
    const std::optional<std::string> target = link_target(path);
    if (!target) {
        return WriteFailure{WriteFailure::Kind::NotAPlainFile, {}};
    }
    std::string part;
    const int descriptor = open_new_beside(*target, part);
    if (descriptor < 0) {
        return cannot_write(errno);
    }
    struct stat old {};
    int error = 0;
    if (::stat(target->c_str(), &old) == 0 && ::fchmod(descriptor, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = write_all(descriptor, bytes);
    }
    if (error == 0 && ::fsync(descriptor) != 0) {
        error = errno;
    }
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(part.c_str(), target->c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(part.c_str());
        return cannot_write(error);
    }
    if (const int sync_error = sync_folder(folder_of(*target)); sync_error != 0) {
        return cannot_write(sync_error);
    }
    return std::nullopt;
}

} // namespace bolt::files

#endif
