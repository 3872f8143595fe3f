#include "player/cd_device.h"

#include <vector>

#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "player/mci_reply.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNoCdDeviceMessage = 11;

void SendPlay(const char* format, std::int32_t positionMs) {
    SendDeviceCommand(FormatText(format, static_cast<long>(positionMs)).c_str());
}

}  // namespace

std::string QueryDevice(const char* command, std::size_t replySize) {
    std::vector<char> reply(replySize, '\0');
    if (mciSendString(command, reply.data(), reply.size()) != MCIERR_NO_ERROR) return {};
    return std::string(reply.data());
}

std::int32_t QueryDeviceNumber(const char* command, std::size_t replySize) {
    return ParseReplyNumber(QueryDevice(command, replySize).c_str());
}

unsigned SendDeviceCommand(const char* command) {
    return mciSendString(command, nullptr, 0);
}

void OpenCdDevice(bool catalogOnly) {
    char reply[100] = {};
    const unsigned error = mciSendString("open cdaudio shareable alias cdrom", reply, sizeof reply);
    if (error != MCIERR_NO_ERROR && !catalogOnly) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kNoCdDeviceMessage),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONSTOP);
    }
}

void ResetCdDevice() {
    SendDeviceCommand("stop cdrom");
    SendDeviceCommand("close cdrom");
    SendDeviceCommand("open cdaudio shareable alias cdrom");
    SendDeviceCommand("set cdrom time format ms");
}

void CloseCdDevice() {
    SendDeviceCommand("close cdrom");
}

bool DeviceIsPlaying() {
    return QueryDevice("status cdrom mode", 20) == "playing";
}

std::int32_t QueryPosition() {
    return QueryDeviceNumber("status cdrom position", 20);
}

void PlayFrom(std::int32_t positionMs) {
    SendPlay("play cdrom from %ld", positionMs);
}

void PlayFromNotify(std::int32_t positionMs) {
    SendPlay("play cdrom from %ld notify", positionMs);
}

}  // namespace tunedex
