#pragma once

// Reading the text replies of the CD-audio device.

#include <cstdint>

namespace tunedex {

// Exactly "true" / "false": case and surrounding text count.
bool ReplyIsTrue(const char* reply);
bool ReplyIsFalse(const char* reply);

// A decimal integer after leading blanks and tabs, with an optional sign, up to the first
// non-digit; 0 for an empty reply or one that does not start with a number. Digits beyond
// 32 bits wrap rather than overflow.
std::int32_t ParseReplyNumber(const char* reply);

}  // namespace tunedex
