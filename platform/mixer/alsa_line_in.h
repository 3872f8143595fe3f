#pragma once

// The sound card's line input through ALSA's simple mixer: the "Line" element of the first
// card that has one, with its playback volume (the line mixed into what is heard), or its
// capture volume where the card has only that. Without such an element both calls fail.

#include <cstdint>
#include <optional>

namespace tunedex {

// The two channels as 0..65535 each (left in the low word), spread over the element's range;
// a mono element reads as both channels and is set to the louder one.
std::optional<std::uint32_t> ReadLineInVolume();
bool WriteLineInVolume(std::uint32_t volume);

}  // namespace tunedex
