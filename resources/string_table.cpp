#include "resources/string_table.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <vector>

namespace tunedex {
namespace {

struct StringEntry {
    int id;
    const char* text;
};

// Sorted by number.
constexpr StringEntry kStrings[] = {
    {1, "Error!"},
    {2, "Warning!"},
    {3, "Cannot write file: %s"},
    {5, "Artist"},
    {6, "Title"},
    {7, "The CD in the drive is not an Audio-CD."},
    {8, "Track"},
    {9, "Tracks"},
    {10, "Too many tracks selected. Reduce to %d?"},
    {11, "No CD drive or disc image found, or the disc in it cannot be read!"},
    {12, "Not enough memory!"},
    {25, "You need %ld free Bytes."},
    {27, "Cannot create directory: '%s'"},
    {28, "Please specify artist and title first!"},
    {29, "total"},
    {30, "Catalog summary"},
    {31, "Time"},
    {32, "Name of track"},
    {33, "No."},
    {34, "Page"},
    {36, "Sorted by %s"},
    {37, "Selection:"},
    {38, "Sorry, no help available for this topic."},
    {39, "Category"},
    {40, "Purchase-Date"},
    {43, "No input device for recording found!"},
    {44, "Cannot open input device!"},
    {46, "completed"},
    {47, "Printing selected records"},
    {48, "End of list"},
    {51, "The sound input does not support the selected format for recording."},
    {52, "none"},
    {55, "Can't record while CD is playing."},
    {56, "Codes"},
    {57, "Detailed catalog information"},
    {58, "%d of %d record(s) printed"},
    {59, "or"},
    {60, "and"},
    {61, "There were no records found that match your selection. Printing was aborted!"},
    {62, "Invalid track number."},
    {63, "It seems you don't have enough free disk space. Proceed anyway?"},
    {65, "You must stop the CD before creating a program!"},
    {66,
     "Sorry. Tunedex requires the file-locking service running (that's the reason why it's "
     "SHAREware). Keep the catalog on a file system that supports file locks or, if it is on a "
     "network share, check that the share's locking service is running!"},
    {68, "The database '%s' is corrupted! Run the Tunedex repair utility:\ntunfix %s"},
    {101, "The catalog '%s' has no file name. Name the catalog's file, not only its folder."},
    {102, "The catalog '%s' cannot be opened: its folder '%s' does not exist."},
    {103, "The catalog '%s' can only be read: changes cannot be saved."},
    {104,
     "The catalog '%s' was left damaged by a program that ended in the middle of a change. "
     "It has been rebuilt from its records: %ld records were kept, %ld could not be read. "
     "The files as they were are kept as '%s'."},
    {200,
     "The catalog '%s' was left in the middle of a change by a program that ended, and it "
     "lies where it cannot be written. It is shown as it was before that change; its files "
     "stay as they are until it can be written again."},
    {250,
     "The catalog '%s' is in use by another program.\n\nChoose Retry once that program has "
     "let it go, or Cancel."},
    {251, "'%s' is a folder, not a catalog file."},
    {252, "'%s' is a named pipe, not a catalog file."},
    {253, "'%s' is a device or another special file, not a catalog file."},
    {254, "The catalog file '%s' cannot be read: %s."},
    {255,
     "The catalog '%s' cannot be opened: the disk it is on is full.\n\nMake room on the "
     "disk and choose Retry, or Cancel."},
    {256,
     "The catalog '%s' was never completed: the program writing it stopped before its files "
     "were in place, and the pieces it left have been removed. An empty catalog is made "
     "under this name."},
    {257,
     "The catalog '%s' is damaged: a record or a part of its indexes cannot be read, so what "
     "is shown is incomplete. Run the Tunedex repair utility:\ntunfix %s"},
    {300, "look-up answer dropped: the disc left the drive"},
    {350,
     "The purchase date '%s' cannot be read. Please type it as MM/DD/YYYY (month, day, "
     "year), for example 03/17/1995."},
    {351,
     "The record length '%s' cannot be read. Please type Entire for whole tracks, minutes and "
     "seconds (for example 2:30) or seconds (for example 150)."},
    {352, "The wave file '%s' cannot be deleted: %s."},
    {353, "Printing cannot start: the file '%s' cannot be written (%s)."},
    {354, "Printing cannot start: the printer '%s' cannot be opened."},
    {355,
     "the record '%s' would be %zu bytes long in the new format, more than the %zu bytes a "
     "record may hold"},
    {356, "the record '%s' could not be written: %s"},
    {357, "%s: %ld records added, %ld overwritten, %ld skipped, %ld could not be read."},
    {358, "\nThe rest of the catalog could not be read: %s"},
    {400, "The online database sent an answer of more than %d MB, which was not read."},
    {401, "The online database sends the request on from one address to another without end."},
    {402, "The online database sent an answer in an encoding that cannot be read (%s)."},
    {450, "Playing track %d"},
    {451, "Rewind"},
    {452, "Fast forward"},
    {453, "Previous track"},
    {454, "Next track"},
    {455, "Record"},
    {456, "Play"},
    {457, "Pause"},
    {458, "Stop"},
    {459, "Eject"},
    {460, "Repeat"},
    {461, "Intro"},
    {462, "Lap/Remain"},
    {463, "Shuffle"},
    {464, "Program"},
    {465, "About"},
    {466, "Track key %s"},
    {467, "No disc"},
    {468, "Stopped, %d tracks, %s"},
    {469, "Track %d, %s of %s, %s"},
    {470, "playing"},
    {471, "paused"},
    {472, "LED display"},
    {473, "Name of track %d"},
    {474, "Length of track %d"},
    {500, "Cannot read the disc at track %d."},
    {501, "accurate (confidence %d)"},
    {502, "not in the database"},
    {503, "does not match"},
    {504, "Track %2d   v1 %08X   v2 %08X   CRC %08X   %s"},
    {505, "The AccurateRip database did not answer (%s)."},
    {506, "The AccurateRip database's answer for this disc cannot be read."},
    {507, "%d\xD7"},
    {508, "not checked"},
    {509, "%d%% of %d:%02d"},
    {510, "part of the track: no AccurateRip check"},
    {511, "Checked against %s"},
    {512, "The disc has no audio track to look up."},
    {513, "Resume at track %d, %d:%02d?"},
    {550, "The records were imported, but not their barcodes, lending and covers:\n%s"},
    {551, "The disc's barcode, lending and cover could not be saved:\n%s"},
    {800, "The record was deleted, but not its disc's barcode, lending and cover:\n%s"},
    {801, "The barcode, lending and cover of the disc's earlier record could not be removed:\n%s"},
    {552, "Give the disc an artist first: what is kept about it is saved with its record."},
    {553, "'%s' is no JPEG or PNG image."},
    {554, "'%s' is too large for a cover: it may have at most 8 MB."},
    {555, "A barcode has 8, 12 or 13 digits."},
    {556, "Disc %d of %d: the disc's number cannot be above the number of discs."},
    {557, "Images"},
    {558, "Cover image"},
    {560, "Add discs from CUE sheets"},
    {561, "%d discs added, %d already in the catalog, %d sheets could not be read."},
    {562, "No CUE sheets were found in '%s' or the folders below it."},
    {570, "Empty track names"},
    {571, "Unused category"},
    {572, "Unused code"},
    {573, "Same artist and title"},
    {574, "Near-duplicate artist"},
    {575, "Missing recordings"},
    {576, "%ld records; %ld findings. Double-click a record's row to open it."},
    {577, "The catalog could not be read."},
    {580, "Collection statistics"},
    {581, "%lld discs, %lld:%02d:%02d of music, %lld lent out"},
    {582, "Discs per category"},
    {583, "Discs per purchase year"},
    {584, "(none)"},
    {585, "(no year)"},
    {590,
     "Fetch the front cover of '%s : %s' from the Cover Art Archive? It is kept with the "
     "disc's record, which is saved."},
    {591, "The Cover Art Archive has no front cover of this release."},
    {592, "The Cover Art Archive answered with error %d. Try again later."},
    {593, "The Cover Art Archive cannot be reached: %s"},
    {594, "The Cover Art Archive did not answer in time. Try again later."},
    {595, "The Cover Art Archive's answer is no JPEG or PNG image."},
    {596, "The release has no MusicBrainz id, so its cover cannot be found."},
    {597, "The print selection takes no records: no inserts are printed."},
    {650, "There is no audio disc in the drive."},
    {651, "Category already exists!"},
    {652, "Please enter a name."},
    {653, "Unsupported database-version!"},
    {654, "Category '%s' not found! Create?"},
    {655, "Too many categories! Only %d allowed."},
    {656, "Would you like to save the changes made in '%s'?"},
    {657, "The track names are too long to be saved. Please shorten them by %zu characters."},
    {658, "The record could not be saved. Discard your changes to it?"},
    {659, "OK to delete the Wave-File of the selected track?"},
    {660, "OK to delete: '%s : %s'?"},
    {661, "Cannot delete record!"},
    {662, "Cannot play wave-file '%s'. Perhaps the file is damaged, the sound output is in use by "
         "another program or - hopefully not - there is no sound output!"},
    {663, "No duplicate codes allowed!"},
    {664, "Changing code '%c' to '%c'..."},
    {665, "Catalog-Files"},
    {666, "All Files"},
    {667, "Open catalog"},
    {668, "Save catalog as"},
    {669, "Import catalog"},
    {670, "%s contains %ld records."},
    {671, "OK to add: '%s : %s'"},
    {672, "OK to overwrite: '%s : %s'"},
    {673, "The catalog could not be saved as '%s':\n%s\n\nThe catalog '%s' stays in use."},
    {674, "'%s' is the catalog in use. A catalog cannot be imported into itself."},
    {675, "nothing saved: the disc has no artist"},
    {676, "record saved"},
    {900,
     "The catalog '%s' could not be converted to the new record format and is left as it "
     "was:\n%s"},
    {901, "the catalog can only be read"},
    {902, "only %ld of its %ld records could be read"},
    {903, "%s"},
};

}  // namespace

const char* LoadString(int id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return "";
}

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

}  // namespace tunedex
