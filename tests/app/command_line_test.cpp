#include "app/startup/command_line.h"

#include <gtest/gtest.h>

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
        {{"/Music/MyCat.NX"}, false, "/Music/MyCat", ""},                           // case kept
        {{"/music/cd.collection/mycat"}, false, "/music/cd.collection/mycat", ""},  // dotted folder
        {{"/music/cd.collection/mycat.st"}, false, "/music/cd.collection/mycat", ""},
        {{"cats/rock.nx"}, false, "/home/user/cats/rock", ""},  // relative to the current folder
        {{"../shared/jazz"}, false, "/home/shared/jazz", ""},
        {{"/first.nx", "/a", "/second.nx"}, true, "/second", ""},  // the last path counts
        {{"/My Music/cat.nx"}, false, "/My Music/cat", ""},        // blanks stay in one token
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

// What a file manager or the desktop's CD handling passes: disc images become the drive, never
// a catalog; the last drive named counts, as with --drive=.
TEST(CommandLine, DiscImagesAndDesktopUris) {
    struct Case {
        std::vector<std::string> arguments;
        std::string drive;
        std::string catalogBaseName;
        std::string error;
    };
    const Case cases[] = {
        {{"/music/disc.cue"}, "/music/disc.cue", "", ""},
        {{"Live.CUE"}, "Live.CUE", "", ""},  // any case, as given
        {{"/music/mycat", "/music/disc.cue"}, "/music/disc.cue", "/music/mycat", ""},
        {{"/music/disc.cue", "--drive=/dev/sr1"}, "/dev/sr1", "", ""},
        {{"--drive=demo", "/music/disc.cue"}, "/music/disc.cue", "", ""},
        {{"/music/cue"}, "", "/music/cue", ""},  // no extension: a catalog
        {{"/music/disc.cue.nx"}, "", "/music/disc.cue", ""},
        {{"file:///My%20Music/disc.cue"}, "/My Music/disc.cue", "", ""},
        {{"file://localhost/music/d.cue"}, "/music/d.cue", "", ""},
        {{"file:///music/mycat.nx"}, "", "/music/mycat", ""},
        {{"cdda://sr1/"}, "/dev/sr1", "", ""},
        {{"cdda://sr0"}, "/dev/sr0", "", ""},
        {{"cdda://"}, "", "", "'cdda://' names no CD drive"},
        {{"cdda://a/b"}, "", "", "'cdda://a/b' names no CD drive"},
        {{"http://example.org/disc.cue"},
         "",
         "",
         "'http://example.org/disc.cue' is not a local file"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, "/home/user");
        const std::string shown = c.arguments.back();
        EXPECT_EQ(line.drive, c.drive) << shown;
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
