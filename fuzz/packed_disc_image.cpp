/*
 * Turns a sheet and its list of files into one byte string and back. Unpacking accepts input of
 * any length: a single reader moves through the bytes, and lengths that run past the end are cut
 * to what is left.
 */
#include "fuzz/packed_disc_image.h"

#include <algorithm>

#include "fuzz/little_endian.h"

namespace tunedex::fuzzing {
namespace {

// Reads the parts of an input one after another; reading past its end gives zeros and empties.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return at_ >= size_; }

    // Takes at most 8 bytes. Missing ones count as zero high bytes: with only 34 12 (hex) left, a
    // 4-byte read gives 0x1234.
    std::uint64_t Number(int bytes) {
        std::uint8_t padded[8] = {};
        const std::size_t have = std::min(Left(), static_cast<std::size_t>(bytes));
        std::copy_n(data_ + at_, have, padded);
        at_ += have;
        return GetLittle(padded, bytes);
    }

    std::string Bytes(std::uint64_t count) {
        // The minimum is taken in 64 bits, before narrowing to size_t.
        const std::size_t have = static_cast<std::size_t>(std::min<std::uint64_t>(Left(), count));
        std::string bytes(reinterpret_cast<const char*>(data_ + at_), have);
        at_ += have;
        return bytes;
    }

private:
    std::size_t Left() const { return size_ - at_; }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

std::string PackDiscImage(const PackedDiscImage& image) {
    std::string packed;
    PutLittle(packed, image.sheet.size(), 4);
    packed += image.sheet;
    for (const ImageFile& file : image.files) {
        PutLittle(packed, file.size, 8);
        PutLittle(packed, file.bytes.size(), 4);
        packed += file.bytes;
    }
    return packed;
}

PackedDiscImage UnpackDiscImage(const std::uint8_t* data, std::size_t size) {
    InputReader reader(data, size);
    PackedDiscImage image;
    image.sheet = reader.Bytes(reader.Number(4));
    // This ends because each round starts with a byte left and Number(8) consumes at least one.
    while (!reader.AtEnd()) {
        ImageFile file;
        file.size = reader.Number(8);
        file.bytes = reader.Bytes(reader.Number(4));
        // Keeps size at or above the given bytes: a stated size of 3 with 5 bytes becomes 5.
        file.size = std::max<std::uint64_t>(file.size, file.bytes.size());
        image.files.push_back(std::move(file));
    }
    return image;
}

}  // namespace tunedex::fuzzing
