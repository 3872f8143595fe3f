/*
 * Fills a new catalog with synthetic disc records through the same storage and record calls a
 * catalog is built on. A loop clears one shared buffer, lays out a record in it field by field and
 * adds it, stopping at the first add that fails. Everything in a record follows from its number,
 * so a run with the same arguments gives the same records. A single wave image, built once in
 * memory, is written out for every recorded track.
 */
#include "bench/catalog_view/generated_catalog.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/record/catalog_record.h"
#include "catalog/record/record_buffer.h"
#include "catalog/record/sounds_folder.h"
#include "catalog/storage/catalog_storage.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

// The divisors of 26 in WriteGeneratedCatalog are this table's length and must change with it.
// Record 27 takes entry 1 and number 1, "Beatles 1".
constexpr const char* kArtists[] = {"Abba",        "Beatles", "Cream",
                                    "Doors",       "Eagles",  "Fleetwood Mac",
                                    "Genesis",     "Hendrix", "Iron Butterfly",
                                    "Jethro Tull", "Kinks",   "Led Zeppelin",
                                    "Madness",     "Nirvana", "Oasis",
                                    "Pink Floyd",  "Queen",   "Ramones",
                                    "Santana",     "Toto",    "U2",
                                    "Van Halen",   "Who",     "XTC",
                                    "Yes",         "ZZ Top"};
constexpr int kTracks = 10;

// Lowest byte first, as RIFF wants: 11025 in 4 bytes gives 11 2B 00 00 (hex). `size` may be at
// most 4, the width of `value`.
void PutLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One second of a 440 Hz square wave, 8-bit mono at 11025 Hz, as recording's smallest format.
std::string WaveFile() {
    constexpr std::uint32_t kRate = 11025;
    std::string samples;
    for (std::uint32_t i = 0; i < kRate; ++i) {
        // i * 880 / kRate counts half waves: samples 0 to 12 are high, 13 starts the low half.
        // Eight-bit samples are unsigned, so both levels lie 32 from the middle, 0x80.
        samples.push_back(static_cast<char>((i * 880 / kRate) % 2 == 0 ? 0xA0 : 0x60));
    }
    std::string file = "RIFF";
    // 36 is the header after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's head.
    PutLittle(file, static_cast<std::uint32_t>(36 + samples.size()), 4);
    file += "WAVEfmt ";
    PutLittle(file, 16, 4);
    PutLittle(file, 1, 2);
    PutLittle(file, 1, 2);
    PutLittle(file, kRate, 4);
    PutLittle(file, kRate, 4);
    PutLittle(file, 1, 2);
    PutLittle(file, 8, 2);
    file += "data";
    PutLittle(file, static_cast<std::uint32_t>(samples.size()), 4);
    return file + samples;
}

}  // namespace

bool WriteGeneratedCatalog(const std::string& baseName, const GeneratedCatalog& catalog) {
    if (CreateCatalog(baseName) != 0) return false;
    CatalogStorage storage;
    if (OpenCatalog(storage, baseName) != 0) return false;
    RecordBuffer buffer = TakeRecordBuffer(storage.catalogHandle);
    const std::filesystem::path sounds = SoundsFolder(baseName);
    const std::string wave = WaveFile();
    bool written = buffer != nullptr;
    for (int i = 0; written && i < catalog.records; ++i) {
        char* record = buffer.get();
        // Without this a disc with no recordings would keep the wave folder of an earlier one.
        std::memset(record, 0, kRecordBufferSize);
        WriteFormatVersion(record, kRecordFormatVersion);
        const std::int32_t discLength = 1800000 + i;
        const std::int32_t lengths[] = {180000 + i % 1000, 200000, 220000};
        WriteDiscKey(record, MakeDiscKey(discLength, kTracks, lengths));
        const std::size_t kind = static_cast<std::size_t>(i) % std::size(kArtists);
        const std::string artist = FormatText("%s %d", kArtists[kind], i / 26);
        const std::string title = FormatText("Album %d", i);
        WriteTextField(record, kArtistOffset, kArtistSize, artist);
        WriteTextField(record, kTitleOffset, kTitleSize, title);
        WriteTextField(record, kCategoryOffset, kCategorySize, i % 2 == 0 ? "Rock" : "Pop");
        WriteTextField(record, kPurchaseDateOffset, kPurchaseDateSize, "19950704");
        WriteTextField(record, kCodesOffset, kCodesSize, "AB");
        if (catalog.recordedEvery > 0 && i % catalog.recordedEvery == 0) {
            // Discs of one letter and length differ in the sequence number, as recording makes
            // them.
            const int sequence = i / catalog.recordedEvery / 26 % 99 + 1;
            // With recordedEvery 40, record 1000 still has sequence 1, record 1040 has 2, and
            // record 102960 starts again at 1.
            const std::string folder = MakeWaveFolderName(artist, title, discLength, sequence);
            WriteTextField(record, kWaveFolderOffset, kWaveFolderSize, folder);
            for (int track = 1; track <= 3; ++track) {
                const auto path = WaveFilePath(sounds, folder, track);
                std::filesystem::create_directories(path->parent_path());
                std::ofstream(*path, std::ios::binary) << wave;
            }
        }
        std::vector<std::string> names;
        for (int track = 1; track <= kTracks; ++track)
            names.push_back(FormatText("Track %d", track));
        // The returned length is what the add below stores.
        const std::size_t length = WriteTrackNames(record, kRecordBufferSize, names);
        written = bt3VlAdd(storage.catalogHandle, record, static_cast<int>(length)) > 0;
        if (!written) std::fprintf(stderr, "record %d: %s\n", i, bt3ErrText());
    }
    // Released by hand because its destructor would run only after the catalog it was taken from
    // is closed.
    buffer.reset();
    CloseCatalog(storage);
    return written;
}

}  // namespace tunedex
