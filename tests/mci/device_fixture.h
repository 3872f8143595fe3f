#pragma once

// A device on the manual clock with a generated disc image, and a short way to send commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mci/disc_time.h"
#include "platform/mci/mci.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"
#include "tests/mci/test_folder.h"

namespace tunedex {

struct Reply {
    unsigned error;
    std::string text;
};

inline Reply Send(const std::string& command, std::size_t size = 100, MciCallback callback = {}) {
    std::vector<char> buffer(size + 1, '#');  // one byte more, to see an overrun
    const unsigned error =
        mciSendString(command, size ? buffer.data() : nullptr, size, std::move(callback));
    EXPECT_EQ(buffer[size], '#') << command << ": reply overran its buffer";
    return {error, size ? std::string(buffer.data()) : std::string()};
}

// A command whose reply is a number, sent as the player sends it.
inline std::int32_t Number(const std::string& command) {
    const Reply reply = Send(command);
    EXPECT_EQ(reply.error, 0u) << command;
    return reply.error ? -1 : std::stoi(reply.text);
}

// A callback that adds every notification it is given to the list.
inline MciCallback AppendTo(std::vector<MciNotification>& list) {
    return [&list](MciNotification code) { list.push_back(code); };
}

class DeviceTest : public ::testing::Test {
protected:
    // Tracks of 300, 200 and 100 frames, the last a data track: starts 150, 450, 650,
    // lead-out 750.
    void InsertAndOpen(const std::vector<testing::TrackSpec>& tracks = {
                           {300}, {200}, {100, true}}) {
        std::string error;
        ASSERT_TRUE(device.InsertImage(testing::WriteDiscImage(folder, "disc", tracks), &error))
            << error;
        ASSERT_EQ(Send("open cdaudio shareable alias cdrom").error, 0u);
        ASSERT_EQ(Send("set cdrom time format ms").error, 0u);
    }

    testing::ManualMciDevice device;
    std::filesystem::path folder = FreshTestFolder();
};

}  // namespace tunedex
