// Another pressing of a disc the catalog has: which records are like the disc, and the offer.

#include "catalog/metadata/near_match.h"

#include <gtest/gtest.h>

#include "catalog/metadata/new_disc_names.h"
#include "tests/catalog_record/catalog_fixture.h"

namespace tunedex {
namespace {

DiscKey Key(std::int32_t discMs, std::int16_t tracks, std::int32_t t1, std::int32_t t2,
            std::int32_t t3) {
    return DiscKey{discMs, tracks, {t1, t2, t3}};
}

const DiscKey kStored = Key(2400000, 12, 200000, 180000, 240000);

TEST(NearMatch, TrackLengthsWithinTwoSecondsAreOffered) {
    struct Case {
        const char* name;
        DiscKey disc;
        bool offered;
    } cases[] = {
        {"each track 2 s longer", Key(2424000, 12, 202000, 182000, 242000), true},
        {"shorter and longer", Key(2399000, 12, 198000, 181500, 240001), true},
        {"one track 3 s off", Key(2403000, 12, 200000, 183000, 240000), false},
        {"the disc 25 s longer", Key(2425000, 12, 200000, 180000, 240000), false},
        {"another track count", Key(2400000, 11, 200000, 180000, 240000), false},
        {"the disc itself", kStored, false},
        {"no tracks", Key(0, 0, 0, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNearMatch(c.disc, kStored), c.offered) << c.name;
    // Short discs compare the lengths they have and zeros for the rest.
    EXPECT_TRUE(IsNearMatch(Key(400500, 2, 200000, 200500, 0), Key(400000, 2, 199000, 201000, 0)));
}

class NearMatchOffer : public testing::CatalogFixture {
protected:
    // Saves a record of `key` as the user would have: typed and saved with Ctrl+S.
    void SaveRecord(const DiscKey& key, const std::string& artist, const std::string& track1) {
        InsertDisc(key);
        Type(kArtistField, artist);
        Type(kTitleField, "Album");
        TypeTrackName(1, track1);
        RecordContext context = Context();
        ASSERT_EQ(SaveCurrentRecord(context), 0);
    }

    void InsertNewDisc(const DiscKey& key) {
        StoreDiscKey(disc, key);
        RecordContext context = Context();
        ASSERT_FALSE(LookUpCurrentDisc(context));
        NameDiscWithoutRecord(context, {}, key.trackCount);
    }
};

TEST_F(NearMatchOffer, YesCopiesTheTextsIntoTheNewDiscAndTheOldRecordStays) {
    SaveRecord(Key(1000000, 5, 100000, 110000, 120000), "Far Away", "unlike");
    SaveRecord(kStored, "The Pressing", "Intro");
    boxes.Answer(IDYES);
    InsertNewDisc(Key(2401000, 12, 201000, 179000, 241000));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This may be 'The Pressing : Album'. Use its texts?");
    EXPECT_EQ(disc.artist, "The Pressing");
    EXPECT_EQ(fields.FieldText(kTitleField), "Album");
    EXPECT_EQ(disc.trackNames[0], "Intro");
    EXPECT_TRUE(disc.recordModified);
    EXPECT_EQ(StoredRecords().size(), 2u) << "nothing saved yet";

    RecordContext context = Context();
    ASSERT_EQ(SaveCurrentRecord(context), 0);
    EXPECT_EQ(StoredRecords().size(), 3u) << "a new record under the new disc's key";
    InsertDisc(kStored);
    EXPECT_EQ(disc.artist, "The Pressing");
}

TEST_F(NearMatchOffer, NoLeavesTheFieldsEmptyAndAnUnlikeDiscIsNotAsked) {
    SaveRecord(kStored, "The Pressing", "Intro");
    boxes.Answer(IDNO);
    InsertNewDisc(Key(2400000, 12, 200000, 180000, 238500));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(disc.artist, "");
    EXPECT_FALSE(disc.recordModified);

    boxes.shown.clear();
    InsertNewDisc(Key(2400000, 12, 200000, 176000, 240000));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(NearMatchOffer, ARecordOfAnotherFormatIsPassedOverForTheNextOneLikeTheDisc) {
    // Disc keys compare byte by byte, lowest byte of the disc length first: 2400000 ends in
    // 0x00 and comes before 2400001.
    const struct {
        DiscKey key;
        int16_t version;
        const char* artist;
    } planted[] = {
        {Key(2400000, 12, 200000, 180000, 240000), kRecordFormatVersion - 1, "Other Format"},
        {Key(2400001, 12, 200000, 180000, 240000), kRecordFormatVersion, "Current Format"},
    };
    for (const auto& p : planted) {
        std::vector<char> record(kTrackNamesOffset);
        WriteFormatVersion(record.data(), p.version);
        WriteDiscKey(record.data(), p.key);
        WriteTextField(record.data(), kArtistOffset, kArtistSize, p.artist);
        WriteTextField(record.data(), kTitleOffset, kTitleSize, "Album");
        PlantRecord(record);
    }
    boxes.Answer(IDYES);
    InsertNewDisc(Key(2401000, 12, 201000, 179000, 241000));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This may be 'Current Format : Album'. Use its texts?");
    EXPECT_EQ(disc.artist, "Current Format");
}

}  // namespace
}  // namespace tunedex
