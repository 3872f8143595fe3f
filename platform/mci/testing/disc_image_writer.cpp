#include "platform/mci/testing/disc_image_writer.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/mci/drive.h"

namespace tunedex::testing {
namespace {

std::string Msf(std::int32_t frames) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 75 / 60, frames / 75 % 60,
                  frames % 75);
    return text;
}

}  // namespace

std::int16_t ExpectedSample(std::int32_t fileFrame) {
    return static_cast<std::int16_t>(fileFrame % 30011 + 1);
}

std::filesystem::path WriteDiscImage(const std::filesystem::path& folder, const char* name,
                                     const std::vector<TrackSpec>& tracks) {
    std::filesystem::create_directories(folder);
    const std::string binName = std::string(name) + ".bin";
    std::ofstream bin(folder / binName, std::ios::binary | std::ios::trunc);
    std::string sheet = "FILE \"" + binName + "\" BINARY\n";
    std::vector<char> frame(kAudioFrameBytes);
    std::int32_t fileFrame = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TrackSpec& track = tracks[i];
        char header[64];
        std::snprintf(header, sizeof header, "  TRACK %02zu %s\n", i + 1,
                      track.data ? "MODE1/2352" : "AUDIO");
        sheet += header;
        if (track.pregap > 0) sheet += "    PREGAP " + Msf(track.pregap) + "\n";
        if (track.index00 > 0) sheet += "    INDEX 00 " + Msf(fileFrame) + "\n";
        sheet += "    INDEX 01 " + Msf(fileFrame + track.index00) + "\n";
        for (std::int32_t f = 0; f < track.frames; ++f, ++fileFrame) {
            // Every sample of a frame carries the frame's mark, left positive, right negated.
            const std::int16_t mark = ExpectedSample(fileFrame);
            for (std::size_t at = 0; at < frame.size(); at += 4) {
                const auto left = static_cast<std::uint16_t>(mark);
                const auto right = static_cast<std::uint16_t>(-mark);
                frame[at] = static_cast<char>(left & 0xFF);
                frame[at + 1] = static_cast<char>(left >> 8);
                frame[at + 2] = static_cast<char>(right & 0xFF);
                frame[at + 3] = static_cast<char>(right >> 8);
            }
            bin.write(frame.data(), static_cast<std::streamsize>(frame.size()));
        }
    }
    std::ofstream(folder / (std::string(name) + ".cue"), std::ios::trunc) << sheet;
    return folder / (std::string(name) + ".cue");
}

}  // namespace tunedex::testing
