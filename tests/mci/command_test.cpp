/*
 * Sends MCI command strings to a device on a manual clock and checks the error code and reply text
 * that come back. InsertAndOpen loads a generated disc of 300, 200 and 100 frames, opens it under
 * the alias "cdrom" and selects milliseconds; Send then issues each command with a guarded buffer.
 * Tests that open or close the tray follow one device through several states, so the order of
 * their commands matters. The last test skips InsertAndOpen because it starts from a machine with
 * no drive.
 */
#include <gtest/gtest.h>

#include "tests/mci/device_fixture.h"

namespace tunedex {
namespace {

using CommandTest = DeviceTest;

// Replies that do not fit their buffer are cut, never overrun (Send checks the byte after).
TEST_F(CommandTest, RepliesAndErrorsOfTheCommandStrings) {
    // A CD has 75 frames a second. The times expected below fit frames * 1000 / 75, rounded down,
    // plus 1: track 1 starts at frame 150, which gives 2001, and its 300 frames give 4001. The
    // last track and the whole disc count one frame less: 99 frames give 1321 and 599 give 7987.
    // The whole is therefore not the sum of the track lengths.
    InsertAndOpen();
    struct Case {
        std::string command;
        unsigned error;
        std::string reply;
        // The size includes the terminating zero, so 4 leaves room for "tru" and 1 for an empty
        // string. With 0, Send passes a null buffer, and the command must still succeed.
        std::size_t size = 100;  // of the reply buffer
    };
    // All cases share one device and run in this order. The position case expects the disc's start
    // because nothing has played yet, and the duplicate alias case relies on "cdrom" still being
    // open.
    const Case cases[] = {
        {"status cdrom ready", 0, "true"},
        {"status cdrom ready", 0, "tru", 4},
        {"status cdrom ready", 0, "", 1},
        {"status cdrom ready", 0, "", 0},
        {"status cdrom length", 0, "79", 3},
        {"status cdrom length", 0, "798", 4},
        {"status cdrom length", 0, "7987", 5},
        {"status cdrom number of tracks", 0, "3", 2},
        {"  STATUS  CdRom   Ready ", 0, "true"},
        {"status cdrom number of tracks", 0, "3"},
        {"status cdrom start position", 0, "2001"},
        {"status cdrom position", 0, "2001"},
        {"status cdrom length", 0, "7987"},
        {"status cdrom length track 1", 0, "4001"},
        {"status cdrom length track 2", 0, "2667"},
        {"status cdrom length track 3", 0, "1321"},
        {"status cdrom length track 4", MCIERR_OUTOFRANGE, ""},
        {"status cdrom length track 0", MCIERR_OUTOFRANGE, ""},
        {"status cdrom length track x", MCIERR_BAD_INTEGER, ""},
        {"status cdrom length track", MCIERR_MISSING_PARAMETER, ""},
        {"status cdrom type track 2", 0, "audio"},
        {"status cdrom type track 3", 0, "other"},
        {"status cdrom type track 4", MCIERR_OUTOFRANGE, ""},
        {"status cdrom type", MCIERR_MISSING_PARAMETER, ""},
        {"status cdrom type disc", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"status cdrom", MCIERR_MISSING_PARAMETER, ""},
        {"status cdrom volume", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"status cdrom ready now", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"status cdrom number tracks", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"status other ready", MCIERR_INVALID_DEVICE_NAME, ""},
        {"status", MCIERR_MISSING_PARAMETER, ""},
        {"spin cdrom", MCIERR_UNRECOGNIZED_COMMAND, ""},
        {"", MCIERR_UNRECOGNIZED_COMMAND, ""},
        {"set cdrom time format ms", 0, ""},
        {"set cdrom time format tmsf", MCIERR_BAD_TIME_FORMAT, ""},
        {"set cdrom door closed", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"set cdrom", MCIERR_MISSING_PARAMETER, ""},
        {"play cdrom from 99999999", MCIERR_OUTOFRANGE, ""},
        {"play cdrom from 99999999999", MCIERR_OUTOFRANGE, ""},
        {"play cdrom from 57268890", MCIERR_OUTOFRANGE, ""},  // its frame wraps to 199 in 32 bits
        {"play cdrom from -5", MCIERR_OUTOFRANGE, ""},
        {"play cdrom from -1", MCIERR_OUTOFRANGE, ""},  // its frame rounds to 0
        {"play cdrom from 1000 to 500", MCIERR_OUTOFRANGE, ""},
        {"play cdrom from abc", MCIERR_BAD_INTEGER, ""},
        {"play cdrom from", MCIERR_MISSING_PARAMETER, ""},
        {"play cdrom from 5000 to 3000", MCIERR_OUTOFRANGE, ""},
        {"play cdrom from 2001 to 99999", MCIERR_OUTOFRANGE, ""},
        {"play cdrom from 8667", MCIERR_HARDWARE, ""},  // the data track's start
        {"play cdrom from 2001 from 2001", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"play cdrom sideways", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"play cdrom from 0", 0, ""},  // the lead-in: from track 1
        {"play cdrom from 1000", 0, ""},
        {"play cdrom from 2001 to 2002", 0, ""},
        {"play cdrom from +2001 to 2002 notify", 0, ""},
        {"pause cdrom", 0, ""},
        {"stop cdrom", 0, ""},
        {"stop cdrom now", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"open cdaudio shareable alias cdrom", MCIERR_DUPLICATE_ALIAS, ""},
        {"open cdaudio shareable alias", MCIERR_MISSING_PARAMETER, ""},
        {"open cdaudio exclusive", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"open waveaudio", MCIERR_INVALID_DEVICE_NAME, ""},
    };
    for (const Case& c : cases) {
        const Reply reply = Send(c.command, c.size);
        EXPECT_EQ(reply.error, c.error) << c.command;
        // A failed command must leave an empty string in the buffer, which Send fills with '#'
        // beforehand.
        EXPECT_EQ(reply.text, c.reply) << c.command << " into " << c.size;
    }
}

TEST_F(CommandTest, WithoutADiscTheDiscCommandsFail) {
    InsertAndOpen();
    // The device stays open with its tray out, so the failures below come from the absent disc and
    // not from an unknown alias.
    ASSERT_EQ(Send("set cdrom door open").error, 0u);
    // Asking whether the drive is ready is a valid question without a disc: it answers "false"
    // with no error expected, unlike the commands in the loop.
    EXPECT_EQ(Send("status cdrom ready").text, "false");
    for (const char* command :
         {"status cdrom number of tracks", "status cdrom start position", "status cdrom position",
          "status cdrom length", "status cdrom length track 1", "play cdrom",
          "play cdrom from 2001", "pause cdrom", "stop cdrom"}) {
        const Reply reply = Send(command);
        EXPECT_EQ(reply.error, MCIERR_DEVICE_NOT_READY) << command;
        EXPECT_EQ(reply.text, "") << command;
    }
}

// As with a drive's eject button: the second eject closes the tray with the same disc in it,
// unless another image went in meanwhile.
TEST_F(CommandTest, EjectWithTheTrayOpenClosesItWithTheSameDisc) {
    InsertAndOpen();
    ASSERT_EQ(Send("set cdrom door open").error, 0u);
    EXPECT_EQ(Send("status cdrom ready").text, "false");
    // The same command toggles the tray, so this one closes it and the three-track disc is
    // readable again.
    ASSERT_EQ(Send("set cdrom door open").error, 0u);
    EXPECT_EQ(Send("status cdrom ready").text, "true");
    EXPECT_EQ(Send("status cdrom number of tracks").text, "3");

    ASSERT_EQ(Send("set cdrom door open").error, 0u);
    // Inserting an image while the tray is open also closes it: the next status already sees the
    // new one-track disc.
    ASSERT_TRUE(device.InsertImage(testing::WriteDiscImage(folder, "other", {{100}})));
    EXPECT_EQ(Send("status cdrom number of tracks").text, "1");
    // One open and one close again, to show that the tray now brings back the new disc and not the
    // first one.
    ASSERT_EQ(Send("set cdrom door open").error, 0u);
    ASSERT_EQ(Send("set cdrom door open").error, 0u);
    EXPECT_EQ(Send("status cdrom number of tracks").text, "1");
}

TEST_F(CommandTest, TheDeviceAnswersOnlyWhileOpen) {
    EXPECT_EQ(Send("status cdrom ready").error, MCIERR_INVALID_DEVICE_NAME);
    // No drive at all: open fails, as on a machine without one.
    EXPECT_EQ(Send("open cdaudio shareable alias cdrom").error, MCIERR_CANNOT_LOAD_DRIVER);
    // The failed open must not leave the alias answering.
    EXPECT_EQ(Send("status cdrom ready").error, MCIERR_INVALID_DEVICE_NAME);
    // A disc image loaded later makes the drive the program asked for.
    ASSERT_TRUE(device.InsertImage(testing::WriteDiscImage(folder, "disc", {{100}})));
    // No second open is sent: the alias from the failed attempt starts to work once a drive
    // exists.
    EXPECT_EQ(Send("status cdrom ready").text, "true");
    EXPECT_EQ(Send("close cdrom").error, 0u);
    EXPECT_EQ(Send("status cdrom ready").error, MCIERR_INVALID_DEVICE_NAME);
    // Closing drops the alias but leaves the disc in the drive, so another alias, here without
    // "shareable", finds its one track.
    EXPECT_EQ(Send("open cdaudio alias cd2").error, 0u);
    EXPECT_EQ(Send("status cd2 number of tracks").text, "1");
}

}  // namespace
}  // namespace tunedex
