#include "app/commands/menu_table.h"

#include "resources/command_numbers.h"

namespace tunedex {
namespace {

constexpr MenuEntry kSeparator{MenuEntry::Separator, -1, 0};

constexpr MenuEntry kFileMenu[] = {
    {MenuEntry::Item, kCmdOpenCatalog, 741},            // "&Open catalog...\tCtrl+O"
    {MenuEntry::Item, kCmdSaveCurrentRecord, 742},      // "&Save current record\tCtrl+S"
    {MenuEntry::Item, kCmdSaveCatalogAs, 743},          // "Save catalog &as..."
    {MenuEntry::Item, kCmdImportCatalog, 744},          // "&Import catalog..."
    {MenuEntry::Item, kCmdLoadDiscImage, 745},          // "Load &disc image..."
    {MenuEntry::Item, kCmdDiscInformation, 746},        // "Disc i&nformation..."
    {MenuEntry::Item, kCmdExportCatalog, 747},          // "Expor&t catalog..."
    {MenuEntry::Item, kCmdAddDiscsFromCueSheets, 748},  // "Add discs from C&UE sheets..."
    kSeparator,
    {MenuEntry::Item, kCmdPrintCurrentRecord, 749},    // "&Print current record...\tCtrl+P"
    {MenuEntry::Item, kCmdPrintSelectedRecords, 750},  // "Print selected records...\tCtrl+Shift+P"
    {MenuEntry::Item, kCmdPrintCaseInserts, 751},      // "Print &case inserts..."
    kSeparator,
    {MenuEntry::Item, kCmdExit, 752},  // "E&xit\tAlt+F4"
};

constexpr MenuEntry kEditMenu[] = {
    {MenuEntry::Item, kCmdEditCodes, 754},    // "C&odes...\tCtrl+M"
    {MenuEntry::Item, kCmdChangeCodes, 755},  // "C&hange codes...\tCtrl+H"
    {MenuEntry::Item, kCmdCategories, 756},   // "&Categories...\tCtrl+C"
    kSeparator,
    {MenuEntry::Item, kCmdRecords, 757},           // "&Records...\tCtrl+D"
    {MenuEntry::Item, kCmdCollectionHealth, 758},  // "Collection h&ealth..."
    kSeparator,
    {MenuEntry::Item, kCmdLookUpDiscOnline, 759},  // "&Look up disc online..."
    {MenuEntry::Item, kCmdLookUpDiscInCddb, 760},  // "Look up disc in CD&DB..."
    {MenuEntry::Item, kCmdMoreAboutDisc, 761},     // "&More about the disc..."
    {MenuEntry::Item, kCmdFetchCoverArt, 762},     // "&Fetch cover art"
};

constexpr MenuEntry kControlMenu[] = {
    {MenuEntry::Item, kCmdPlay, 764},                      // "&Play\tF2"
    {MenuEntry::Item, kCmdPause, 765},                     // "P&ause\tF3"
    {MenuEntry::Item, kCmdStop, 766},                      // "S&top\tF4"
    {MenuEntry::Item, kCmdNextTrack, 767},                 // "&Next track\tF5"
    {MenuEntry::Item, kCmdPreviousTrack, 768},             // "P&revious track\tF6"
    {MenuEntry::Item, kCmdFastForward, 769},               // "&Fast forward\tF7"
    {MenuEntry::Item, kCmdRewind, 770},                    // "R&ewind\tF8"
    {MenuEntry::TrackSubmenu, kCmdTrackKeyZero + 1, 771},  // "Tra&ck"
    {MenuEntry::Item, kCmdEject, 772},                     // "E&ject\tCtrl+E"
    {MenuEntry::Item, kCmdRecord, 773},                    // "Recor&d...\tCtrl+R"
    kSeparator,
    {MenuEntry::Item, kCmdLapRemain, 774},  // "Lap/Remain\tCtrl+L"
    {MenuEntry::Item, kCmdShuffle, 775},    // "&Shuffle\tF9"
    {MenuEntry::Item, kCmdProgram, 776},    // "Pr&ogram...\tF10"
    {MenuEntry::Item, kCmdRepeat, 777},     // "Repeat\tCtrl+A"
    {MenuEntry::Item, kCmdIntro, 778},      // "&Intro\tCtrl+I"
};

constexpr MenuEntry kOptionsMenu[] = {
    {MenuEntry::Item, kCmdOptions, 780},       // "&Options...\tCtrl+F10"
    {MenuEntry::Item, kCmdStartOptions, 781},  // "&Start Options...\tCtrl+F9"
    {MenuEntry::Item, kCmdVolume, 782},        // "Set &Volume...\tCtrl+V"
    kSeparator,
    {MenuEntry::Item, kCmdTitleBar, 783},  // "No Title Bar"
};

constexpr MenuEntry kHelpMenu[] = {
    {MenuEntry::Item, kCmdAbout, 785},  // "&About..."
    kSeparator,
    {MenuEntry::Item, kCmdHelpMenu, 786},  // "&Help\tF1"
};

constexpr MenuDefinition kTunedexMenu[] = {
    {740, kFileMenu},     // "&File"
    {753, kEditMenu},     // "&Edit"
    {763, kControlMenu},  // "&Control"
    {779, kOptionsMenu},  // "&Options"
    {784, kHelpMenu},     // "&Help"
};

}  // namespace

std::span<const MenuDefinition> TunedexMenu() {
    return kTunedexMenu;
}

}  // namespace tunedex
