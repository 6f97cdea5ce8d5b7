/*
 * Buffers a stream's bytes, writes them to a descriptor and keeps the errno of the first write
 * that fails. The stream buffer's overrides all end in drain and write_all, and once an error is
 * kept no later byte is written, so the output never continues after a gap. Nothing is flushed on
 * destruction: failure has to be called at the end, both to send the rest and to learn the result.
 */
#include "cli/checked_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace boltcli {
namespace {

#if defined(_WIN32)
bool is_closed(int fd) {
    return _get_osfhandle(fd) == -1;
}

int open_null_device() {
    return _open("NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

// The C runtime writes at most an int's worth at a time.
long long write_some(int fd, const char* bytes, std::size_t size) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30));
    return _write(fd, bytes, chunk);
}
#else
bool is_closed(int fd) {
    // F_GETFD changes nothing, and EBADF tells a closed descriptor from other failures.
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

int open_null_device() {
    return open("/dev/null", O_WRONLY | O_CLOEXEC);
}

long long write_some(int fd, const char* bytes, std::size_t size) {
    return write(fd, bytes, size);
}
#endif

} // namespace

CheckedOutput::CheckedOutput(int fd) : fd_(fd), stream_(this) {
    if (is_closed(fd)) {
        closed_ = true;
        const int placeholder = open_null_device();
        // The system may hand out the free slot `fd` itself, which must then stay open.
        if (placeholder >= 0 && placeholder != fd) {
            dup2(placeholder, fd);
            close(placeholder);
        }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool CheckedOutput::write_all(const char* bytes, std::size_t size) {
    // Zero bytes succeed even on a closed descriptor, so a run that prints nothing does not fail.
    if (size == 0 || error_ != 0) {
        return error_ == 0;
    }
    if (closed_) {
        error_ = EBADF;
        return false;
    }
    while (size > 0) {
        const long long written = write_some(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error_ = errno;
            return false;
        }
        // A write may take only part of the bytes, so the loop goes on with the rest.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CheckedOutput::drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    // The buffer counts as empty before the write, so bytes that fail are dropped and not sent
    // again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return write_all(buffer_.data(), pending);
}

int CheckedOutput::overflow(int c) {
    if (!drain()) {
        return traits_type::eof();
    }
    // Called with eof, this only drains; otherwise the drained buffer has room for the character.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int CheckedOutput::sync() {
    return drain() ? 0 : -1;
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize size) {
    if (size <= 0) {
        return 0; // an empty text may come without any bytes behind it
    }
    const auto count = static_cast<std::size_t>(size);
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), text, count);
        pbump(static_cast<int>(count));
        return size;
    }
    // Too long for what is left of the buffer: out with both at once.
    if (!drain() || !write_all(text, count)) {
        return 0;
    }
    return size;
}

std::optional<std::string> CheckedOutput::failure() {
    stream_.flush();
    // A stream already in a failed state no longer passes flush on to sync, so the buffer is also
    // drained directly.
    drain();
    if (error_ == 0) {
        return std::nullopt;
    }
    return std::strerror(error_);
}

std::string cannot_write_line(const std::string& reason) {
    return "boltcheck: cannot write the output: " + reason;
}

} // namespace boltcli
