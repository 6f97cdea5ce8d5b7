// The program's standard streams and arguments as every platform must give
// them: bytes in and out unchanged (UTF-8, LF written as LF), the arguments
// in UTF-8, and a terminal that shows UTF-8. On Windows each of these differs
// from what a C program is handed at start; elsewhere they already hold.
#pragma once

#include <string>
#include <vector>

namespace boltcli {

// The arguments as UTF-8 texts; argv[0] first.
class Arguments {
public:
    Arguments(int argc, char** argv);

    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// Puts the standard streams in binary mode and the console in UTF-8. Called
// once, first thing in main.
void prepare_standard_streams();

// Whether standard input is a terminal, where questions can be asked.
bool input_is_terminal();

} // namespace boltcli
