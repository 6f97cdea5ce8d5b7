#pragma once

#include <cstdio>
#include <string>

namespace boltcli {

// Opens the file at `path`, a UTF-8 text as the arguments give it, for reading
// bytes; nullptr with errno set when it cannot be opened. On Windows the path
// may hold any character and use either slash.
std::FILE* open_to_read(const std::string& path);

} // namespace boltcli
