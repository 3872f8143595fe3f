#include "app/help/help_context.h"

namespace tunedex {
namespace {

long helpContext = 0;

}  // namespace

long HelpContext() {
    return helpContext;
}

void SetHelpContext(long topic) {
    helpContext = topic;
}

}  // namespace tunedex
