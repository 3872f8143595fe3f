#include <iostream>
#include <string>
#include <vector>

#include "tools/tunfix/tunfix.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tunedex::tunfix::RunTunfix(arguments, std::cout, std::cerr);
}
