#include "cli/open_file.h"

#if defined(_WIN32)
#include <cerrno>
#include <string>
#include <windows.h>
#endif

namespace boltcli {

std::FILE* open_to_read(const std::string& path) {
#if defined(_WIN32)
    // The narrow fopen reads the path in the ANSI code page, which cannot
    // name a file outside it ("变体.csv" on an English system).
    const int size =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (size <= 0) {
        errno = ENOENT;
        return nullptr;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, wide.data(), size);
    return _wfopen(wide.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace boltcli
