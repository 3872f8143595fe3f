/*
 * Checks which help topic a help command opens for the current help context, and that the user is
 * told when there is none. The topic opener and the message box are both replaced by recorders.
 * The onOpen and onBox hooks run while a request is still being handled, so a test can send a
 * second one from within.
 */
#include "app/help/help_request.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/help/help_context.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

class HelpRequestTest : public ::testing::Test {
protected:
    HelpRequestTest() {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            if (onBox) onBox();
            return IDOK;
        });
    }
    ~HelpRequestTest() override {
        SetMessageBoxHandler(previous_);
        SetHelpContext(0);
    }

    void Help(int command) {
        HandleHelpCommand(command, [this](long topic) {
            opened.push_back(topic);
            if (onOpen) onOpen();
        });
    }

    std::vector<long> opened;
    std::vector<MessageBoxRequest> boxes;
    std::function<void()> onOpen;
    std::function<void()> onBox;

private:
    MessageBoxHandler previous_;
};

struct HelpCase {
    const char* what;
    long context;
    int command;
    std::vector<long> opened;
    bool sorry;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.what;
}

class HelpCommandTest : public HelpRequestTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpCommandTest, OpensTheTopicOrSaysThereIsNone) {
    const HelpCase& c = GetParam();
    SetHelpContext(c.context);
    Help(c.command);
    EXPECT_EQ(opened, c.opened) << c.what;
    ASSERT_EQ(boxes.size(), c.sorry ? 1u : 0u) << c.what;
    if (c.sorry) {
        EXPECT_EQ(boxes[0].text, "Sorry, no help available for this topic.");
        EXPECT_EQ(boxes[0].caption, LoadString(kProgramCaptionString));
        EXPECT_EQ(boxes[0].flags & kMessageBoxIconMask, MB_ICONSTOP);
        EXPECT_EQ(boxes[0].owner, MessageOwner::Focus);
    }
}

// With context 0, commands 10001 and 1061 fall back to topic 1, while 10000 has nothing to open
// and brings the sorry box. With a dialog's context, 10000 and 1061 open that dialog's topic:
// Options gives 3, and the Help menu over Program gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpCommandTest,
    ::testing::Values(HelpCase{"F1 in the main window", 0, 10001, {1}, false},
                      HelpCase{"Help menu item", 0, 1061, {1}, false},
                      HelpCase{"F1 in a menu, no dialog open", 0, 10000, {}, true},
                      HelpCase{"F1 in the Options dialog", kHelpOptions, 10000, {3}, false},
                      HelpCase{"Help button of the volume dialog", kHelpVolume, 10000, {14}, false},
                      HelpCase{
                          "Help menu while a dialog is open", kHelpProgram, 1061, {4}, false}));

TEST_F(HelpRequestTest, ARequestWhileTheTopicOpensIsIgnored) {
    // The inner request arrives before the first has returned; were it handled, opened would hold
    // more than one entry.
    onOpen = [this] { Help(10001); };
    Help(10001);
    EXPECT_EQ(opened, (std::vector<long>{1}));
}

TEST_F(HelpRequestTest, F1InTheSorryBoxIsIgnoredAndHelpWorksAfterwards) {
    onBox = [this] { Help(10000); };
    Help(10000);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(opened.empty());
    // The first request is over by now, so help must answer again.
    Help(1061);
    EXPECT_EQ(opened, (std::vector<long>{1}));
}

TEST(ScopedHelpContextTest, ADialogOpenedFromAnotherHandsItsTopicBack) {
    ASSERT_EQ(HelpContext(), 0);
    {
        // Each scope puts back the topic it found rather than 0: the context goes 0, 9, 10, 9, 0.
        ScopedHelpContext categories(kHelpCategories);
        EXPECT_EQ(HelpContext(), 9);
        {
            ScopedHelpContext deleteCategory(kHelpDeleteCategory);
            EXPECT_EQ(HelpContext(), 10);
        }
        EXPECT_EQ(HelpContext(), 9);
    }
    EXPECT_EQ(HelpContext(), 0);
}

}  // namespace
}  // namespace tunedex
