#include "fuzz/file_bytes.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace tunedex::fuzzing {

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int WriteSeedCorpus(int argc, char** argv, const std::vector<std::string>& seeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    for (size_t number = 0; number < seeds.size(); ++number) {
        WriteFileBytes(std::string(argv[1]) + "/seed-" + std::to_string(number), seeds[number]);
    }
    return 0;
}

}  // namespace tunedex::fuzzing
