#pragma once

// Where a user's action started: its result's messages shown, each once, in order.

#include "platform/message_box.h"
#include "resources/result.h"

namespace tunedex {

void ShowResult(const Result& result, MessageOwner owner);

}  // namespace tunedex
