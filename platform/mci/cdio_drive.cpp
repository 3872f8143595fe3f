#include "platform/mci/cdio_drive.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kReadRetries = 5;
constexpr int kImageNotOpenedText = 993;  // "The disc image \"%s\" cannot be opened."
constexpr int kDriveNotOpenedText = 994;  // "The CD drive \"%s\" cannot be opened."

bool IsCueSheetName(const std::string& device) {
    if (device.size() < 4) return false;
    std::string ending = device.substr(device.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".cue";
}

// libcdio writes its warnings to standard error; the program tells the user itself.
void QuietenLibcdio() {
    static const bool quiet = [] {
        cdio_log_set_handler([](cdio_log_level_t, const char*) {});
        return true;
    }();
    (void)quiet;
}

class CdioDrive final : public Drive {
public:
    explicit CdioDrive(std::string device) : device_(std::move(device)) {}
    ~CdioDrive() override { Close(); }

    bool Reopen() {
        Close();
        cdio_ = cdio_open(device_.c_str(), DRIVER_UNKNOWN);
        ApplySpeed();
        return cdio_ != nullptr;
    }

    // A drive that cannot be slowed plays at its own speed: nothing to tell the user.
    void SetSpeed(int timesAudio) override {
        speed_ = timesAudio;
        ApplySpeed();
    }

    bool MediaPresent() override {
        if (!cdio_ && !Reopen()) return false;
        const driver_return_code_t ready = mmc_test_unit_ready(cdio_, 0);
        // Without MMC commands (an image file, a drive without pass-through) a disc is in
        // when its table of contents can be read.
        const bool present = ready == DRIVER_OP_UNSUPPORTED
                                 ? cdio_get_num_tracks(cdio_) != CDIO_INVALID_TRACK
                                 : ready == DRIVER_OP_SUCCESS;
        // libcdio keeps the table of contents it read first; a new disc needs a new handle.
        if (present && (!present_ || cdio_get_media_changed(cdio_) == 1)) Reopen();
        present_ = present;
        if (present) trayOpen_ = false;
        return present;
    }

    std::optional<DiscLayout> Layout() override {
        if (!cdio_) return std::nullopt;
        const track_t first = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
            return std::nullopt;
        DiscLayout layout;
        for (track_t track = first; track < first + count; ++track) {
            const lba_t start = cdio_get_track_lba(cdio_, track);
            if (start == CDIO_INVALID_LBA) return std::nullopt;
            layout.tracks.push_back(
                {start, cdio_get_track_format(cdio_, track) == TRACK_FORMAT_AUDIO});
        }
        layout.leadOutFrame = cdio_get_track_lba(cdio_, CDIO_CDROM_LEADOUT_TRACK);
        if (layout.leadOutFrame == CDIO_INVALID_LBA) return std::nullopt;
        text_ = ReadCdText(first, count);
        return layout;
    }

    bool ReadAudio(std::int32_t frame, std::int32_t count, char* out) override {
        if (!paranoia_ && !OpenParanoia()) return false;
        if (frame != nextFrame_) {
            cdio_paranoia_seek(paranoia_, frame - CDIO_PREGAP_SECTORS, SEEK_SET);
            nextFrame_ = frame;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            const int16_t* samples = cdio_paranoia_read_limited(paranoia_, nullptr, kReadRetries);
            if (!samples) {
                nextFrame_ = -1;
                return false;
            }
            std::memcpy(out + std::size_t(i) * kAudioFrameBytes, samples, kAudioFrameBytes);
            ++nextFrame_;
        }
        return true;
    }

    CdText Text() override { return text_; }

    // As the image drive does, a second eject with no disc come in between closes the tray.
    bool Eject() override {
        Close();
        present_ = false;
        if (trayOpen_) {
            trayOpen_ = false;
            return cdio_close_tray(device_.c_str(), nullptr) == DRIVER_OP_SUCCESS;
        }
        trayOpen_ = cdio_eject_media_drive(device_.c_str()) == DRIVER_OP_SUCCESS;
        return trayOpen_;
    }

private:
    // libcdio hands CD-Text out in UTF-8 as it decoded it, for the disc as track 0; the MCN
    // and the ISRCs from the subchannel stand in where the CD-Text has no code.
    CdText ReadCdText(track_t first, track_t count) {
        CdText text;
        const cdtext_t* cdtext = cdio_get_cdtext(cdio_);
        const auto field = [cdtext](cdtext_field_t key, track_t track) {
            const char* value = cdtext ? cdtext_get_const(cdtext, key, track) : nullptr;
            return CdTextField(value ? value : "");
        };
        const auto entry = [&](track_t track, char* code) {
            CdTextEntry names(field(CDTEXT_FIELD_PERFORMER, track), field(CDTEXT_FIELD_TITLE, track));
            names.songwriter = field(CDTEXT_FIELD_SONGWRITER, track);
            names.composer = field(CDTEXT_FIELD_COMPOSER, track);
            names.arranger = field(CDTEXT_FIELD_ARRANGER, track);
            names.message = field(CDTEXT_FIELD_MESSAGE, track);
            names.code = field(track == 0 ? CDTEXT_FIELD_UPC_EAN : CDTEXT_FIELD_ISRC, track);
            if (names.code.empty() && code) names.code = CdTextField(code);
            cdio_free(code);
            return names;
        };
        text.disc = entry(0, cdio_get_mcn(cdio_));
        for (track_t track = first; track < first + count; ++track)
            text.tracks.push_back(entry(track, cdio_get_track_isrc(cdio_, track)));
        text.genre = field(CDTEXT_FIELD_GENRE, 0);
        text.discId = field(CDTEXT_FIELD_DISCID, 0);
        return text;
    }

    void ApplySpeed() {
        if (cdio_ && speed_ > 0) cdio_set_speed(cdio_, speed_);
    }

    bool OpenParanoia() {
        if (!cdio_) return false;
        cdda_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
        if (!cdda_ || cdio_cddap_open(cdda_) != 0) {
            CloseParanoia();
            return false;
        }
        paranoia_ = cdio_paranoia_init(cdda_);
        if (!paranoia_) {
            CloseParanoia();
            return false;
        }
        cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        nextFrame_ = -1;
        return true;
    }

    void CloseParanoia() {
        if (paranoia_) cdio_paranoia_free(paranoia_);
        if (cdda_) cdio_cddap_close_no_free_cdio(cdda_);
        paranoia_ = nullptr;
        cdda_ = nullptr;
    }

    void Close() {
        CloseParanoia();
        if (cdio_) cdio_destroy(cdio_);
        cdio_ = nullptr;
    }

    std::string device_;
    CdIo_t* cdio_ = nullptr;
    cdrom_drive_t* cdda_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    std::int32_t nextFrame_ = -1;
    bool present_ = false;
    bool trayOpen_ = false;  // opened by our last eject
    int speed_ = 0;
    CdText text_;  // read with the layout, never while the worker reads audio
};

}  // namespace

std::string FindFirstCdDrive() {
    QuietenLibcdio();
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    std::string first = devices && devices[0] ? devices[0] : "";
    if (devices) cdio_free_device_list(devices);
    return first;
}

std::unique_ptr<Drive> OpenCdioDrive(const std::string& device, std::string& error) {
    QuietenLibcdio();
    auto drive = std::make_unique<CdioDrive>(device);
    if (!drive->Reopen()) {
        // A sheet that is not there reaches libcdio too; it is named as what it was meant to be.
        error = FormatText(
            LoadString(IsCueSheetName(device) ? kImageNotOpenedText : kDriveNotOpenedText),
            device.c_str());
        return nullptr;
    }
    return drive;
}

}  // namespace tunedex
