// The baseline of a process start: a C++ program that prints one line and ends.
#include <iostream>

int main() {
    std::cout << "k = 2.61\n";
    return 0;
}
