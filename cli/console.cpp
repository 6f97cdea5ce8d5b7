#include "cli/console.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
// <shellapi.h> needs what <windows.h> declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#else
#include <unistd.h>
#endif

namespace boltcli {

#if defined(_WIN32)

namespace {

std::string utf8_of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the terminating NUL
    return utf8;
}

} // namespace

// The C runtime hands the arguments over in the ANSI code page, which loses
// every character outside it; the wide command line has them all.
Arguments::Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        texts_.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < count; ++i) {
            texts_.push_back(utf8_of(wide[i]));
        }
        LocalFree(wide);
    }
    for (std::string& text : texts_) {
        pointers_.push_back(text.data());
    }
    pointers_.push_back(nullptr);
}

// Text mode would turn every LF written into CR LF and stop reading a file at
// the first Ctrl-Z; the console shows the verdicts' Chinese only in UTF-8.
void prepare_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

bool input_is_terminal() {
    return _isatty(_fileno(stdin)) != 0;
}

#else

Arguments::Arguments(int argc, char** argv) : texts_(argv, argv + argc) {
    for (std::string& text : texts_) {
        pointers_.push_back(text.data());
    }
    pointers_.push_back(nullptr);
}

void prepare_standard_streams() {}

bool input_is_terminal() {
    return isatty(STDIN_FILENO) == 1;
}

#endif

} // namespace boltcli
