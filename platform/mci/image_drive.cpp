#include "platform/mci/image_drive.h"

namespace tunedex {

void ImageDrive::Insert(std::unique_ptr<DiscImage> image) {
    emptyOnce_ = image_ != nullptr;
    image_ = std::move(image);
}

bool ImageDrive::MediaPresent() {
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

bool ImageDrive::ReadAudio(std::int32_t frame, std::int32_t count, char* out) {
    return image_ && image_->ReadAudio(frame, count, out);
}

bool ImageDrive::Eject() {
    image_.reset();
    return true;
}

}  // namespace tunedex
