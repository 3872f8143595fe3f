#pragma once

// Writes a RIFF file as the old multimedia file functions did: a chunk is created with a
// placeholder size, data goes in, and ascending out of the chunk fills in its size (and a pad
// byte after an odd size). Writes are buffered until Flush. A flush the disk cannot take
// whole is taken back, so the file keeps only what was written before it and its chunk sizes
// can still be filled in.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tunedex {

class RiffWriter {
public:
    RiffWriter() = default;
    ~RiffWriter();  // closes without ascending
    RiffWriter(const RiffWriter&) = delete;
    RiffWriter& operator=(const RiffWriter&) = delete;

    // Creates or truncates the file.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return file_ >= 0; }

    // A "RIFF" chunk of the given form type ("WAVE").
    bool CreateRiffChunk(std::string_view formType);
    // A chunk with a four-character id ("fmt ", "data") inside the current one.
    bool CreateChunk(std::string_view id);
    bool Write(const char* data, std::size_t bytes);
    bool Flush();
    // Leaves the innermost open chunk, writing its size.
    bool Ascend();
    // Closes the file; chunks still open keep their placeholder size.
    bool Close();

private:
    void Buffer(const void* data, std::size_t bytes);
    void BufferId(std::string_view id);
    bool WriteAt(std::int64_t offset, const void* data, std::size_t bytes);

    int file_ = -1;
    std::int64_t written_ = 0;  // bytes in the file
    std::vector<char> pending_;
    std::vector<std::int64_t> openChunks_;  // offsets of their size fields
};

}  // namespace tunedex
