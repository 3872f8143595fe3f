#include "platform/mci/testing/manual_device.h"

#include "platform/mci/clock.h"
#include "platform/mci/device_setup.h"
#include "platform/mci/image_drive.h"
#include "platform/mci/mci.h"
#include "platform/mci/silent_sink.h"

namespace tunedex::testing {
namespace {

ManualClock g_clock;

}  // namespace

ManualMciDevice::ManualMciDevice() {
    PlayerServices services = DefaultPlayerServices();
    services.makeSink = [] { return std::make_unique<SilentSink>(g_clock); };
    services.threadedReads = false;
    ConfigureMciDevice(std::move(services), /*dropDrive=*/true);
    DeliverQueuedMciNotifications();  // left over from an earlier test
    g_clock = ManualClock();
}

ManualMciDevice::~ManualMciDevice() {
    ConfigureMciDevice(DefaultPlayerServices(), /*dropDrive=*/true);
    DeliverQueuedMciNotifications();
}

bool ManualMciDevice::InsertImage(const std::filesystem::path& cueSheet, std::string* error) {
    std::string why;
    auto image = DiscImage::Open(cueSheet, why);
    if (error) *error = why;
    if (!image) return false;
    ReplaceMciDrive(std::make_unique<ImageDrive>(std::move(image)));
    return true;
}

void ManualMciDevice::Advance(std::chrono::milliseconds step) {
    // In frame-sized steps, so a play's end is seen on time even in one long step.
    constexpr std::chrono::microseconds kFrame{1'000'000 / 75};
    std::chrono::microseconds left = step;
    while (left > std::chrono::microseconds::zero()) {
        const auto move = std::min(left, kFrame);
        g_clock.Advance(move);
        PumpMciDevice();
        left -= move;
    }
}

int ManualMciDevice::DeliverNotifications() {
    return DeliverQueuedMciNotifications();
}

}  // namespace tunedex::testing
