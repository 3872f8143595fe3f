#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace tunedex {
namespace {

TEST(MessageBox, HandlerSeesTheRequestAndGivesTheAnswer) {
    MessageBoxRequest seen{};
    auto previous = SetMessageBoxHandler([&seen](const MessageBoxRequest& request) {
        seen = request;
        return IDNO;
    });
    EXPECT_EQ(ShowMessageBox(MessageOwner::MainWindow, "Save?", "Tunedex 2.0", MB_YESNOCANCEL | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(seen.owner, MessageOwner::MainWindow);
    EXPECT_EQ(seen.text, "Save?");
    EXPECT_EQ(seen.flags & kMessageBoxButtonMask, static_cast<unsigned>(MB_YESNOCANCEL));
    SetMessageBoxHandler(std::move(previous));
}

TEST(MessageBox, WithoutHandlerTheFirstButtonAnswers) {
    auto previous = SetMessageBoxHandler({});
    EXPECT_EQ(ShowMessageBox(MessageOwner::None, "x", "y", MB_OK), IDOK);
    EXPECT_EQ(ShowMessageBox(MessageOwner::None, "x", "y", MB_YESNO), IDYES);
    EXPECT_EQ(ShowMessageBox(MessageOwner::None, "x", "y", MB_RETRYCANCEL), IDRETRY);
    SetMessageBoxHandler(std::move(previous));
}

}  // namespace
}  // namespace tunedex
