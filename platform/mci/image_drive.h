#pragma once

// A drive whose disc is an image: inserting puts one in, ejecting takes it out, and ejecting
// again, with the tray open, puts the same image back, as a drive's eject button does.

#include <memory>

#include "platform/mci/disc_image.h"
#include "platform/mci/drive.h"

namespace tunedex {

class ImageDrive final : public Drive {
public:
    // The image that is in the drive from the start.
    explicit ImageDrive(std::unique_ptr<DiscImage> image = nullptr) : image_(std::move(image)) {}
    // In place of another image, the next look at the drive finds it empty, so whoever
    // watches it sees the old disc go before the new one comes, as with a real tray.
    void Insert(std::unique_ptr<DiscImage> image);

    bool MediaPresent() override;
    std::optional<DiscLayout> Layout() override;
    bool ReadAudio(std::int32_t frame, std::int32_t count, char* out) override;
    bool Eject() override;
    CdText Text() override;

private:
    std::unique_ptr<DiscImage> image_;
    std::unique_ptr<DiscImage> inOpenTray_;
    bool emptyOnce_ = false;
};

}  // namespace tunedex
