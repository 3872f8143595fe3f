/*
 * Forwards drive calls to the held image; with none, Layout gives nothing and ReadAudio fails.
 */
#include "platform/mci/image_drive.h"

namespace tunedex {

void ImageDrive::Insert(std::unique_ptr<DiscImage> image) {
    // Must be worked out before image_ is overwritten; a drive already empty needs no gap.
    emptyOnce_ = image_ != nullptr;
    inOpenTray_.reset();
    image_ = std::move(image);
}

bool ImageDrive::MediaPresent() {
    // Asking uses up the gap, so the next call reports the new image.
    if (emptyOnce_) {
        emptyOnce_ = false;
        return false;
    }
    return image_ != nullptr;
}

std::optional<DiscLayout> ImageDrive::Layout() {
    if (!image_) return std::nullopt;
    return image_->Layout();
}

CdText ImageDrive::Text() {
    return image_ ? image_->Text() : CdText{};
}

bool ImageDrive::ReadAudio(std::int32_t frame, std::int32_t count, char* out) {
    return image_ && image_->ReadAudio(frame, count, out);
}

bool ImageDrive::Eject() {
    // With neither image present this moves a null pointer and still reports success.
    if (image_)
        inOpenTray_ = std::move(image_);
    else
        image_ = std::move(inOpenTray_);
    return true;
}

}  // namespace tunedex
