#include "recording/riff_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace tunedex {
namespace {

std::array<char, 4> LittleEndian(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

}  // namespace

RiffWriter::~RiffWriter() {
    if (file_ >= 0) ::close(file_);
}

bool RiffWriter::Open(const std::filesystem::path& path) {
    Close();
    file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    written_ = 0;
    pending_.clear();
    return file_ >= 0;
}

void RiffWriter::Buffer(const void* data, std::size_t bytes) {
    const auto* begin = static_cast<const char*>(data);
    pending_.insert(pending_.end(), begin, begin + bytes);
}

void RiffWriter::BufferId(std::string_view id) {
    std::array<char, 4> code{' ', ' ', ' ', ' '};
    id.copy(code.data(), std::min<std::size_t>(id.size(), code.size()));
    Buffer(code.data(), code.size());
}

bool RiffWriter::WriteAt(std::int64_t offset, const void* data, std::size_t bytes) {
    const auto* from = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::pwrite(file_, from + done, bytes - done, offset + std::int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool RiffWriter::CreateRiffChunk(std::string_view formType) {
    if (!CreateChunk("RIFF")) return false;
    BufferId(formType);
    return true;
}

bool RiffWriter::CreateChunk(std::string_view id) {
    if (file_ < 0) return false;
    BufferId(id);
    openChunks_.push_back(written_ + std::int64_t(pending_.size()));
    Buffer(LittleEndian(0).data(), 4);
    return true;
}

bool RiffWriter::Write(const char* data, std::size_t bytes) {
    if (file_ < 0) return false;
    Buffer(data, bytes);
    return true;
}

bool RiffWriter::Flush() {
    if (file_ < 0) return false;
    if (pending_.empty()) return true;
    const bool ok = WriteAt(written_, pending_.data(), pending_.size());
    if (ok) {
        written_ += std::int64_t(pending_.size());
    } else {
        // What the disk took of this flush goes again; the file ends where it ended before.
        (void)::ftruncate(file_, written_);
        while (!openChunks_.empty() && openChunks_.back() >= written_) openChunks_.pop_back();
    }
    pending_.clear();
    return ok;
}

bool RiffWriter::Ascend() {
    if (file_ < 0) return false;
    // A failed flush still leaves a file whose chunk sizes are worth filling in.
    bool ok = Flush();
    if (openChunks_.empty()) return false;
    const std::int64_t sizeAt = openChunks_.back();
    openChunks_.pop_back();
    const auto size = static_cast<std::uint32_t>(written_ - sizeAt - 4);
    if (size % 2 != 0) {
        const char pad = 0;
        Buffer(&pad, 1);
        ok = Flush() && ok;
    }
    return WriteAt(sizeAt, LittleEndian(size).data(), 4) && ok;
}

bool RiffWriter::Close() {
    openChunks_.clear();
    if (file_ < 0) return true;
    const bool flushed = Flush();
    const bool closed = ::close(file_) == 0;
    file_ = -1;
    return flushed && closed;
}

}  // namespace tunedex
