#include "resources/show_result.h"

namespace tunedex {

void ShowResult(const Result& result, MessageOwner owner) {
    for (const Message& message : result.Messages()) {
        ShowMessageBox(owner, MessageText(message), MessageCaption(message), MB_OK | message.icon);
    }
}

}  // namespace tunedex
