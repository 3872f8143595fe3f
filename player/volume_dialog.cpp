/*
 * Connects the volume bars with the settings and the live devices. The settings hold the working
 * values: a move reads the four channel words from them, changes one (and its partner under the
 * lock), stores them, and then updates bars and devices from the result. Two snapshots stand
 * beside them, atOpening_ for Cancel and lockReference_ for the distance between locked channels.
 * Opened has to run before the commands, because it fills both.
 */
#include "player/volume_dialog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/mci/channel_volume.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
constexpr int kPageStep = 30;

// The four channel words in the order of their bars; a channel's partner is index ^ 1.
using Channels = std::array<std::uint16_t, 4>;

// Relies on the four bar ids being consecutive: 1084 gives channel 2. Ids that are no bar give -1,
// which Command uses to tell bars from buttons.
int ChannelOfBar(int id) {
    return id >= kVolumeCdLeftBar && id <= kVolumeLineInRightBar ? id - kVolumeCdLeftBar : -1;
}

int HighByte(std::uint16_t word) {
    return word >> 8;
}

class VolumeDialog {
public:
    // Settings and devices are held by reference and must outlive the dialog.
    VolumeDialog(Settings& settings, AuxVolume& aux, std::function<void()> requestHelp)
        : settings_(settings), aux_(aux), requestHelp_(std::move(requestHelp)) {}

    void Opened(DialogControls& controls) {
        // Taken before the devices are read, because Store below overwrites the settings with what
        // the devices report.
        atOpening_ = Current();
        lockReference_ = atOpening_;
        for (int channel = 0; channel < 4; ++channel) {
            controls.SetRange(kVolumeCdLeftBar + channel, 0, kVolumeBarLast);
        }
        Channels channels = atOpening_;
        ReadDevice(controls, kAuxCdAudio, channels);
        ReadDevice(controls, kAuxLineIn, channels);
        Store(channels);
        controls.SetChecked(kVolumeLockBox, settings_.VolumeLockedLR != 0);
    }

    bool Command(DialogControls& controls, int id, ControlNotice notice) {
        const int channel = ChannelOfBar(id);
        if (channel >= 0 && IsScrollCode(notice)) {
            Move(controls, channel, notice);
        } else if (notice == ControlNotice::Clicked) {
            Press(controls, id);
        }
        return true;
    }

private:
    Channels Current() const {
        return {settings_.VolumeCDLeft, settings_.VolumeCDRight, settings_.VolumeLineInLeft,
                settings_.VolumeLineInRight};
    }

    void Store(const Channels& channels) {
        settings_.VolumeCDLeft = channels[0];
        settings_.VolumeCDRight = channels[1];
        settings_.VolumeLineInLeft = channels[2];
        settings_.VolumeLineInRight = channels[3];
    }

    // A device that cannot be read keeps its value and has its bars disabled.
    void ReadDevice(DialogControls& controls, unsigned device, Channels& channels) {
        // Two channels per device: device 1 has its left channel at index 2 and its right one at
        // 3. The same index added to the first bar's id gives the bar.
        const int left = static_cast<int>(device) * 2;
        const std::optional<std::uint32_t> volume = aux_.Get(device);
        if (!volume) {
            controls.Enable(kVolumeCdLeftBar + left, false);
            controls.Enable(kVolumeCdLeftBar + left + 1, false);
            return;
        }
        channels[static_cast<std::size_t>(left)] = LeftVolume(*volume);
        channels[static_cast<std::size_t>(left) + 1] = RightVolume(*volume);
        ShowBar(controls, left, channels);
        ShowBar(controls, left + 1, channels);
    }

    // The scale is turned over because position 0 is the loudest: a high byte of 192 puts the
    // thumb at 63.
    static void ShowBar(DialogControls& controls, int channel, const Channels& channels) {
        controls.SetValue(kVolumeCdLeftBar + channel,
                          kVolumeBarLast - HighByte(channels[static_cast<std::size_t>(channel)]));
    }

    // What one scroll code does to the moved channel's byte.
    int ByteAfter(DialogControls& controls, int id, int byte, ControlNotice notice,
                  const Channels& channels) {
        switch (notice) {
            case ControlNotice::ScrollLineUp: return std::min(byte + 1, kVolumeBarLast);
            case ControlNotice::ScrollLineDown: return std::max(byte - 1, 0);
            case ControlNotice::ScrollPageUp:
                // Tested before adding, so the byte stops at 255: 224 becomes 254, while 225 and
                // above become 255. Paging down mirrors this, with 31 becoming 1 and 30 or less
                // becoming 0.
                return byte >= kVolumeBarLast - kPageStep ? kVolumeBarLast : byte + kPageStep;
            case ControlNotice::ScrollPageDown: return byte <= kPageStep ? 0 : byte - kPageStep;
            case ControlNotice::ScrollThumbTrack:
                // Turns the thumb position back into a byte, the reverse of ShowBar: position 55
                // gives 200.
                return kVolumeBarLast - std::clamp(controls.Value(id), 0, kVolumeBarLast);
            case ControlNotice::ScrollThumbPosition:
                // The end of a drag: a locked pair keeps the difference it has now.
                lockReference_ = channels;
                return byte;
            default: return byte;
        }
    }

    // Applies one scroll code from start to end. It works on a copy of the words, which goes back
    // to the settings only when both channels of a locked pair are settled.
    void Move(DialogControls& controls, int channel, ControlNotice notice) {
        Channels channels = Current();
        const auto moved = static_cast<std::size_t>(channel);
        // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so the partner belongs to the same
        // device.
        const std::size_t partner = moved ^ 1u;
        const int byte = ByteAfter(controls, kVolumeCdLeftBar + channel, HighByte(channels[moved]),
                                   notice, channels);
        // The byte becomes the high byte and the low byte turns to zero, so the loudest word a bar
        // can set directly is 65280.
        const int word = byte * 256;
        channels[moved] = static_cast<std::uint16_t>(word);
        const bool locked = settings_.VolumeLockedLR != 0;
        if (locked) {
            // Measured on the reference, not on the present words, so a partner stopped at a limit
            // regains its distance. With 25600 and 51200 in the reference, moving the first to
            // 51200 asks 76800 of the partner, which stops at 65535; moving back to 25600 returns
            // it to 51200.
            const int difference = lockReference_[partner] - lockReference_[moved];
            channels[partner] = static_cast<std::uint16_t>(std::clamp(word + difference, 0, 65535));
        }
        Store(channels);
        for (int bar = 0; bar < 4; ++bar) ShowBar(controls, bar, channels);
        // Has to follow Store, since SetDevices takes its values from the settings.
        SetDevices();
        // Unlocked moves renew the reference, so a lock switched on later keeps the distance the
        // last move left.
        if (!locked) lockReference_ = channels;
    }

    // Errors of a device that cannot be set are not the user's concern here.
    void SetDevices() {
        aux_.Set(kAuxCdAudio, PackVolume(settings_.VolumeCDLeft, settings_.VolumeCDRight));
        aux_.Set(kAuxLineIn, PackVolume(settings_.VolumeLineInLeft, settings_.VolumeLineInRight));
    }

    void Press(DialogControls& controls, int id) {
        switch (id) {
            case kVolumeLockBox:
                settings_.VolumeLockedLR = controls.Checked(kVolumeLockBox) ? 1 : 0;
                break;
            case kOkButton: controls.End(kOkButton); break;
            case kCancelButton:
                // Stored first for the same reason as in Move: SetDevices sends what the settings
                // hold.
                Store(atOpening_);
                SetDevices();
                controls.End(kCancelButton);
                break;
            case kVolumeHelpButton:
                // Calling an empty std::function would throw, so a dialog without help ignores the
                // button.
                if (requestHelp_) requestHelp_();
                break;
            default: break;
        }
    }

    Settings& settings_;
    AuxVolume& aux_;
    std::function<void()> requestHelp_;
    Channels atOpening_{};
    Channels lockReference_{};
};

}  // namespace

DialogHandler VolumeDialogProc(Settings& settings, AuxVolume& aux,
                               std::function<void()> requestHelp) {
    // A new object for each call, so no snapshot carries over from an earlier opening.
    auto dialog = std::make_shared<VolumeDialog>(settings, aux, std::move(requestHelp));
    return HandlerOf(dialog);
}

}  // namespace tunedex
