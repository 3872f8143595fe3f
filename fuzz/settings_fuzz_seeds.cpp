// Writes the seed corpus of settings_fuzz: tunedex.ini as the program saves it, and as people
// leave it: other sections around ours, comments, CRLF line ends, keys in other cases, numbers
// the old profile reader takes apart, texts longer than the program keeps.

#include <string>
#include <vector>

#include "app/settings/settings_file.h"
#include "fuzz/file_bytes.h"
#include "fuzz/scratch_folder.h"

namespace {

using namespace tunedex;

// The file SaveSettings writes for a program with a few categories and codes.
std::string SavedFile(bool withPlacement) {
    Settings settings;
    settings.Category[0] = "Rock";
    settings.Category[1] = "Classical";
    settings.Code[0] = "Favourites";
    settings.Code[25] = "Lent to a friend";
    settings.onstart = 2;
    settings.RecordSamplingRate = 22050;
    const std::filesystem::path path = fuzzing::ScratchFolder() / "tunedex.ini";
    std::filesystem::remove(path);
    std::optional<WindowPlacement> placement;
    if (withPlacement) placement = WindowPlacement{120, -40, 480};
    SaveSettings(settings, path, placement);
    return fuzzing::ReadFileBytes(path);
}

std::vector<std::string> Seeds() {
    return {
        SavedFile(false),
        SavedFile(true),
        "; written by hand\n[other]\nkey=value\n\n[Tunedex]\nONSTART = -3\nfwd_rew_speed=  +12x\n"
        "RecordSamplingRate=4410099\nCategory1=  Jazz  \nCategory2=A category name longer than "
        "twenty\n\n[after]\nCategory1=not ours\n",
        "[tunedex]\r\nYSize=70000\r\nCode1=A code name of more than fifty characters, which the "
        "program cuts\r\nCode1=second\r\n[tunedex]\r\nonexit=1\r\n",
        "[ tunedex ]\nhide=1\nAutoSave=0\n;Code2=commented out\nminimized",
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    for (std::string seed : Seeds()) {
        seeds.push_back(seed);
        // The target saves and reads back inputs whose length is 0 or 1 modulo 16; blank lines
        // at the end make one such of each seed, of the same parity.
        while (seed.size() % 16 >= 2) seed += "\n\n";
        seeds.push_back(seed);
    }
    std::filesystem::remove_all(fuzzing::ScratchFolder());
    return fuzzing::WriteSeedCorpus(argc, argv, seeds);
}
