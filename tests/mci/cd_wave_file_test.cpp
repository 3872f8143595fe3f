#include "platform/mci/cd_wave_file.h"

#include <gtest/gtest.h>

#include <istream>
#include <streambuf>
#include <string>

namespace tunedex {
namespace {

// A file of `length` bytes that begins with `head` and holds zeros after it, without the memory
// for them. Counts the seeks made on it: the reader seeks once per chunk.
class ZeroTailFile : public std::streambuf {
public:
    ZeroTailFile(std::string head, std::uint64_t length)
        : head_(std::move(head)), length_(length) {}

    int seeks = 0;

protected:
    int_type underflow() override {
        if (position_ >= length_) return traits_type::eof();
        return traits_type::to_int_type(position_ < head_.size() ? head_[position_] : '\0');
    }
    int_type uflow() override {
        const int_type c = underflow();
        if (c != traits_type::eof()) ++position_;
        return c;
    }
    pos_type seekpos(pos_type to, std::ios_base::openmode) override {
        ++seeks;
        position_ = static_cast<std::uint64_t>(off_type(to));
        return to;
    }

private:
    std::string head_;
    std::uint64_t length_;
    std::uint64_t position_ = 0;
};

std::string Chunk(const char* id, std::uint32_t size) {
    std::string chunk = id;
    for (int i = 0; i < 4; ++i) chunk += static_cast<char>((size >> (8 * i)) & 0xFF);
    return chunk + std::string(size, 'j');
}

TEST(CdWaveFile, ChunksBeforeTheDataAreWalkedOnlySoFar) {
    const std::string header = CdWaveHeader(64);
    const std::string riff = header.substr(0, 12);
    const std::string formatAndData = header.substr(12);
    std::string manyChunks;
    for (int i = 0; i < 200; ++i) manyChunks += Chunk("JUNK", 2);
    const std::uint64_t eightGiB = std::uint64_t{8} << 30;
    struct Case {
        const char* what;
        std::string head;
        std::uint64_t length;
        std::uint64_t dataOffset;  // 0: refused as damaged
    };
    const Case cases[] = {
        {"200 chunks before the format", riff + manyChunks + formatAndData,
         riff.size() + manyChunks.size() + formatAndData.size() + 64,
         riff.size() + manyChunks.size() + formatAndData.size()},
        // All zeros after the RIFF header: empty chunks for the rest of the file.
        {"a long stretch of zeros", riff, eightGiB, 0},
        {"a chunk that skips into zeros",
         riff + Chunk("JUNK", 0) + std::string("LIST\xFF\xFF\xFF\xFF"), eightGiB, 0},
    };
    for (const Case& c : cases) {
        ZeroTailFile buffer(c.head, c.length);
        std::istream file(&buffer);
        std::string error;
        const auto data = FindCdWaveData(file, c.length, error);
        if (c.dataOffset == 0) {
            EXPECT_FALSE(data) << c.what;
            EXPECT_EQ(error, "is a damaged WAVE file.") << c.what;
        } else {
            ASSERT_TRUE(data) << c.what << ": " << error;
            EXPECT_EQ(data->offset, c.dataOffset) << c.what;
            EXPECT_EQ(data->bytes, 64u) << c.what;
        }
        EXPECT_LE(buffer.seeks, 1000) << c.what;
    }
}

}  // namespace
}  // namespace tunedex
