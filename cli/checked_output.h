// Standard output that knows whether it was written. A script that runs
// `boltcheck conrod > result.txt && echo safe` must not hear "safe" from a run
// whose verdict never reached the disk: every byte goes through one buffer,
// and the first failed write (a full disk, a closed descriptor, a broken pipe
// with SIGPIPE ignored) is kept with its reason.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace boltcli {

class CheckedOutput : private std::streambuf {
public:
    // Writes to the file descriptor `fd`. When `fd` is closed, the slot is held
    // by /dev/null so that no file opened later takes it, and the first write
    // fails as writing to a closed descriptor does.
    explicit CheckedOutput(int fd);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    std::ostream& stream() { return stream_; }

    // Flushes what is buffered and says why the output could not be written,
    // if it could not; nothing once every byte went out.
    std::optional<std::string> failure();

private:
    int overflow(int c) override;
    int sync() override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;

    bool write_all(const char* bytes, std::size_t size);
    bool drain();

    int fd_;
    bool closed_ = false; // the descriptor was closed when the run began
    int error_ = 0;       // errno of the first failed write
    std::array<char, 1 << 16> buffer_{};
    std::ostream stream_;
};

// The one line a run prints when its output was not written.
std::string cannot_write_line(const std::string& reason);

} // namespace boltcli
