// Typed letters in the catalog view's list: the row its handler finds from the artist index's
// keys is the one a reading of every row's text from the top finds, whatever the list's order.

#include <optional>
#include <string>
#include <vector>

#include "catalog/isam/fault_injection.h"
#include "catalog/view/catalog_view_rows.h"
#include "catalog/view/record_editor.h"
#include "catalog/view/record_order.h"
#include "tests/catalog_view/catalog_view_fixture.h"

namespace tunedex::testing {
namespace {

enum class Situation {
    SortedByArtist,
    OpenedRecords,     // two records show their track rows
    EditedOutOfOrder,  // "beatles" became "Aardvark" and stays where it was
    RefusedRewrite,    // "Mozart" shown as "Zappa", which could not be stored
    Searching,         // for "e"
    SortedByTitle,
    SortedByTracks,  // in memory, no index
};

struct TypedCase {
    std::string name;
    Situation situation;
    std::string typed;
    bool found;  // whether any row begins with it
};

class TypedLetters : public CatalogViewFixture, public ::testing::WithParamInterface<TypedCase> {
protected:
    void SetUp() override {
        Add("beatles", "Abbey Road");
        Add("Beatles", "Help", {"1"});
        Add("BEATLES", "Let It Be", {"1", "2"});
        Add("", "No Artist");
        Add("\xC9tienne", "Upper Accent");  // Windows-1252 E acute
        Add("\xE9tienne", "Lower Accent");
        Add("Mozart", "Requiem", std::vector<std::string>(12, "Part"));
        Add("Miles\tDavis", "Kind");        // shown "Miles Davis"
        Add(std::string(40, 'W'), "Long");  // shown as 16 of them
        Add("10cc", "Bloody Tourist");
        Open();
    }

    int RowOfArtist(const std::string& shown) const {
        for (int row = 0; row < controls.ItemCount(kCatalogList); ++row) {
            if (RowField(Row(row), 0) == shown) return row;
        }
        return -1;
    }

    void SortBy(CatalogColumn column) {
        controls.bars[kCatalogHeading] = {0, kCatalogColumnCount - 1, static_cast<int>(column)};
        Send(kCatalogHeading, ControlNotice::Clicked);
    }

    void Arrange(Situation situation) {
        switch (situation) {
            case Situation::SortedByArtist: break;
            case Situation::OpenedRecords:
                DoubleClick(RowOfArtist("Mozart"));
                DoubleClick(RowOfArtist(""));
                break;
            case Situation::EditedOutOfOrder:
                recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
                    editor.SetText(kRecordEditorArtist, "Aardvark");
                    PressEditorButton(editor, handler, 1);
                };
                Select(RowOfArtist("beatles"));
                Press(kCatalogEditButton);
                ASSERT_EQ(RowOfArtist("Aardvark"), 7) << "the edited row kept its place";
                break;
            case Situation::RefusedRewrite:
                recordEditorUser = [](ScriptedDialogControls& editor, DialogHandler& handler) {
                    editor.SetText(kRecordEditorArtist, "Zappa");
                    PressEditorButton(editor, handler, 1);
                    bt3::faults::FailStep(bt3::faults::Step::kWrite, 1, 1000000);
                };
                Select(RowOfArtist("Mozart"));
                Press(kCatalogEditButton);
                bt3::faults::FailStep(bt3::faults::Step::kWrite, 0);
                ASSERT_EQ(RowOfArtist("Zappa"), 5);
                boxes.shown.clear();  // the refusal, told
                break;
            case Situation::Searching:
                controls.SetText(kCatalogSearchEdit, "e");
                Send(kCatalogSearchEdit, ControlNotice::Changed);
                break;
            case Situation::SortedByTitle: SortBy(CatalogColumn::Title); break;
            case Situation::SortedByTracks: SortBy(CatalogColumn::Tracks); break;
        }
    }

    // The first row from the top whose text begins with `typed`, every text read.
    int FirstByReadingEveryRow(const std::string& typed) const {
        for (int row = 0; row < controls.ItemCount(kCatalogList); ++row) {
            if (RowBeginsWith(Row(row), typed)) return row;
        }
        return -1;
    }
};

TEST_P(TypedLetters, FindTheRowThatReadingFromTheTopFinds) {
    Arrange(GetParam().situation);
    const RowSource& source = controls.lists[kCatalogList].source;
    ASSERT_TRUE(source.firstStartingWith);
    const std::optional<int> fast =
        source.firstStartingWith(controls.RowItems(kCatalogList), GetParam().typed);
    ASSERT_TRUE(fast.has_value()) << "the handler answered without reading every row";
    const int read = FirstByReadingEveryRow(GetParam().typed);
    EXPECT_EQ(*fast, read);
    EXPECT_EQ(read >= 0, GetParam().found) << (read >= 0 ? Row(read) : "");
    EXPECT_TRUE(boxes.shown.empty());
}

std::vector<TypedCase> Cases() {
    const struct {
        const char* name;
        std::string typed;
        bool found;
    } typed[] = {
        {"one_letter_any_case", "b", true},
        {"mixed_case_word", "bEaTlEs", true},
        {"into_the_title", "beatles\th", true},
        {"lower_accent_not_folded", "\xE9", true},
        {"upper_accent_then_ascii", "\xC9T", true},
        {"tab_in_artist_shown_as_blank", "miles d", true},
        {"tab_typed_where_artist_has_one", "miles\t", false},
        {"digit_meets_track_rows", "1", true},
        {"two_digits", "10", true},
        {"as_long_as_the_cut_artist", std::string(16, 'w'), true},
        {"longer_than_the_cut_artist", std::string(17, 'w'), false},
        {"longer_than_any_text", std::string(300, 'b'), false},
        {"matching_nothing", "zz", false},
        {"edited_artist", "aard", false},    // found only after the edit
        {"shown_not_stored", "zap", false},  // found only after the refused rewrite
        {"stored_not_shown", "moz", true},
    };
    const struct {
        const char* name;
        Situation situation;
    } situations[] = {
        {"by_artist", Situation::SortedByArtist}, {"opened", Situation::OpenedRecords},
        {"edited", Situation::EditedOutOfOrder},  {"searching", Situation::Searching},
        {"refused", Situation::RefusedRewrite},   {"by_title", Situation::SortedByTitle},
        {"by_tracks", Situation::SortedByTracks},
    };
    std::vector<TypedCase> cases;
    for (const auto& situation : situations) {
        for (const auto& letters : typed) {
            const std::string name = letters.name;
            bool found = letters.found;
            if (situation.situation == Situation::EditedOutOfOrder && name == "edited_artist")
                found = true;
            if (situation.situation == Situation::RefusedRewrite && name == "shown_not_stored")
                found = true;
            if (situation.situation == Situation::RefusedRewrite && name == "stored_not_shown")
                found = false;
            // The search for "e" leaves out the records without one in artist or title.
            if (situation.situation == Situation::Searching &&
                (name == "as_long_as_the_cut_artist" || name == "digit_meets_track_rows" ||
                 name == "two_digits")) {
                found = false;
            }
            cases.push_back({std::string(situation.name) + "_" + name, situation.situation,
                             letters.typed, found});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Situations, TypedLetters, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace tunedex::testing
