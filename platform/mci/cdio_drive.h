#pragma once

// Physical CD drives through libcdio; audio is read through cdio-paranoia.

#include <memory>
#include <string>

#include "platform/mci/drive.h"

namespace tunedex {

// The device name of the first CD drive found, or "" when there is none.
std::string FindFirstCdDrive();

// Opens the drive (e.g. "/dev/sr0"); nullptr and an error text when it cannot.
std::unique_ptr<Drive> OpenCdioDrive(const std::string& device, std::string& error);

}  // namespace tunedex
