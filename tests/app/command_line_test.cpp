#include <gtest/gtest.h>

#include "app/startup/command_line.h"

namespace tunedex {
namespace {

TEST(CommandLine, Tokens) {
    struct Case {
        std::vector<std::string> arguments;
        bool catalogOnly;
        std::string catalogBaseName;
        std::string error;
    };
    const Case cases[] = {
        {{}, false, "", ""},
        {{"/a"}, true, "", ""},
        {{"/A"}, true, "", ""},
        {{"/Music/MyCat.NX"}, false, "/Music/MyCat", ""},             // case kept
        {{"/music/cd.collection/mycat"}, false, "/music/cd.collection/mycat", ""},  // dotted folder
        {{"/music/cd.collection/mycat.st"}, false, "/music/cd.collection/mycat", ""},
        {{"cats/rock.nx"}, false, "/home/user/cats/rock", ""},        // relative to the current folder
        {{"../shared/jazz"}, false, "/home/shared/jazz", ""},
        {{"/first.nx", "/a", "/second.nx"}, true, "/second", ""},     // the last path counts
        {{"/My Music/cat.nx"}, false, "/My Music/cat", ""},           // blanks stay in one token
        {{"--colour"}, false, "", "unknown option '--colour'"},
        {{"-x"}, false, "", "unknown option '-x'"},
        {{"--drive="}, false, "", "option '--drive' needs a device, an image or 'demo'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, "/home/user");
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(line.catalogOnly, c.catalogOnly) << shown;
        EXPECT_EQ(line.catalogBaseName, c.catalogBaseName) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
    }
}

TEST(CommandLine, GnuOptions) {
    const CommandLine line =
        ParseCommandLine({"--drive=/dev/sr1", "--home=portable", "--version", "--help"}, "/opt/td");
    EXPECT_EQ(line.drive, "/dev/sr1");
    EXPECT_EQ(line.home, std::filesystem::path("/opt/td/portable"));
    EXPECT_TRUE(line.showVersion);
    EXPECT_TRUE(line.showHelp);
    EXPECT_TRUE(line.error.empty());
}

}  // namespace
}  // namespace tunedex
