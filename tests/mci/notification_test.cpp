/*
 * Checks when a play's notify callback runs and which code it gets. A fixture callback stores each
 * code under a name in received. Commands go to the device through Send, time moves by hand with
 * Advance, and DeliverNotifications then hands over whatever has been queued. Nothing reaches
 * received before that last call, so each test sends or advances first, delivers next and compares
 * last.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/mci/device_fixture.h"

namespace tunedex {
namespace {

using namespace std::chrono_literals;

class NotificationTest : public DeviceTest {
protected:
    // A callback that records what it is told under a name.
    MciCallback Record(const std::string& name) {
        // The callback captures this, so it writes into the fixture's received and must not run
        // after the fixture is gone. The name is copied because callers may pass temporaries.
        return [this, name](MciNotification code) { received.push_back({name, code}); };
    }

    std::vector<std::pair<std::string, MciNotification>> received;
};

using Received = std::vector<std::pair<std::string, MciNotification>>;

TEST_F(NotificationTest, APlayThatEndsIsSuccessfulAndStopsAtItsEnd) {
    InsertAndOpen();
    // Frames 150..225: exactly one second, as the recording sends it ("to" = next start - 1).
    ASSERT_EQ(Send("play cdrom from 2001 to 3000 notify", 0, Record("play")).error, 0u);
    // 990 ms is 74 whole frames of the 75, so nothing is queued yet; 20 ms more passes the end.
    device.Advance(990ms);
    EXPECT_EQ(device.DeliverNotifications(), 0);
    device.Advance(20ms);
    EXPECT_TRUE(received.empty()) << "notifications wait for the event loop";
    EXPECT_EQ(device.DeliverNotifications(), 1);
    EXPECT_EQ(received, (Received{{"play", MCI_NOTIFY_SUCCESSFUL}}));
    EXPECT_EQ(Number("status cdrom position"), FrameToMs(225));
    device.Advance(1s);
    EXPECT_EQ(Number("status cdrom position"), FrameToMs(225));
}

TEST_F(NotificationTest, EachWayAPlayEndsTellsItsCallback) {
    struct Case {
        const char* name;
        const char* then;  // the command that ends the play, or nullptr for the disc's end
        MciNotification expected;
    };
    const Case cases[] = {
        {"stopped", "stop cdrom", MCI_NOTIFY_ABORTED},
        {"closed", "close cdrom", MCI_NOTIFY_ABORTED},
        {"ejected", "set cdrom door open", MCI_NOTIFY_ABORTED},
        {"paused", "pause cdrom", MCI_NOTIFY_SUPERSEDED},
        {"replaced", "play cdrom from 5000", MCI_NOTIFY_SUPERSEDED},
        {"replaced-notify", "play cdrom from 5000 notify", MCI_NOTIFY_SUPERSEDED},
        {"resumed", "play cdrom", MCI_NOTIFY_SUPERSEDED},
        {"ran-out", nullptr, MCI_NOTIFY_SUCCESSFUL},
    };
    for (const Case& c : cases) {
        testing::ManualMciDevice fresh;  // each case on a new device
        InsertAndOpen();
        received.clear();
        // Without a "to" the play runs to the end of the audio at frame 650. That is 500 frames or
        // about 6.7 seconds, so 500 ms is well inside it and a further 9 s is past it.
        ASSERT_EQ(Send("play cdrom from 2001 notify", 0, Record(c.name)).error, 0u);
        fresh.Advance(500ms);
        if (c.then)
            EXPECT_EQ(Send(c.then).error, 0u) << c.name;
        else
            fresh.Advance(9s);  // past the end of the audio: the data track is not played
        fresh.DeliverNotifications();
        EXPECT_EQ(received, (Received{{c.name, c.expected}})) << c.name;
    }
}

TEST_F(NotificationTest, ANotifyPlayThatFailsReportsAFailure) {
    InsertAndOpen();
    EXPECT_EQ(Send("play cdrom from 8667 to 9000 notify", 0, Record("data")).error,
              MCIERR_HARDWARE);
    // A command with a bad number still reports a failure when it carries notify. The same one
    // without notify says nothing, even though a callback was passed.
    EXPECT_EQ(Send("play cdrom from nowhere notify", 0, Record("bad")).error, MCIERR_BAD_INTEGER);
    EXPECT_EQ(Send("play cdrom from nowhere", 0, Record("failed-no-notify")).error,
              MCIERR_BAD_INTEGER);
    EXPECT_EQ(Send("play cdrom from 2001", 0, Record("no-notify")).error, 0u);
    device.DeliverNotifications();
    EXPECT_EQ(received, (Received{{"data", MCI_NOTIFY_FAILURE}, {"bad", MCI_NOTIFY_FAILURE}}));
}

TEST_F(NotificationTest, ANewNotifyPlayTakesOverTheCallback) {
    InsertAndOpen();
    ASSERT_EQ(Send("play cdrom from 2001 notify", 0, Record("first")).error, 0u);
    ASSERT_EQ(Send("play cdrom from 4001 to 5001 notify", 0, Record("second")).error, 0u);
    device.Advance(2s);
    device.DeliverNotifications();
    EXPECT_EQ(received,
              (Received{{"first", MCI_NOTIFY_SUPERSEDED}, {"second", MCI_NOTIFY_SUCCESSFUL}}));
}

}  // namespace
}  // namespace tunedex
