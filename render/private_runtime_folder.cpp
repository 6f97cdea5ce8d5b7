#include "render/private_runtime_folder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace bolt::render {
namespace {

bool qt_takes_runtime_folder(const char* path) {
    struct stat folder {};
    return path != nullptr && *path != '\0' && lstat(path, &folder) == 0 &&
           S_ISDIR(folder.st_mode) && folder.st_uid == geteuid() &&
           (folder.st_mode & 07777) == S_IRWXU;
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (qt_takes_runtime_folder(std::getenv("XDG_RUNTIME_DIR"))) {
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") +
                          "/boltcheck-render-runtime-XXXXXX";
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(pattern.data()) == nullptr) {
        return; // Qt says what it makes of the folder it is left with
    }
    made_ = pattern;
    setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (!made_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(made_, ignored);
    }
}

} // namespace bolt::render
