#pragma once

// The main window's record fields as the current-disc code sees them. The window's record form
// implements this; tests replace it with a scripted one. Texts are Windows-1252.

#include <string>

namespace tunedex {

// Control numbers of the record fields below the panel.
constexpr int kArtistField = 100;
constexpr int kTitleField = 101;
constexpr int kPurchaseDateField = 102;
constexpr int kCategoryList = 103;
constexpr int kCodesField = 104;
constexpr int kFirstTrackNameField = 200;
constexpr int kLastTrackNameField = 299;

class RecordFieldsView {
public:
    virtual ~RecordFieldsView() = default;

    // The text of field 100, 101, 102, 104 or of a track-name field 200-299.
    virtual std::string FieldText(int controlId) const = 0;
    // Shows `text` in field 100, 101, 102 or 104.
    virtual void SetFieldText(int controlId, const std::string& text) = 0;

    // The track (1-99) that track-name field `controlId` shows at the grid's present scroll
    // row, 0 when it shows none.
    virtual int TrackShownInField(int controlId) const = 0;
    // Shows the current disc's track names, and the disc's track times, in the grid rows on
    // screen (the grid's fill of the track rows).
    virtual void ShowTrackRows() = 0;

    // The text of the selected entry of category list 103, empty when none is selected.
    virtual std::string SelectedCategory() const = 0;
    // Shows the record's category: selects the entry equal to `name` (exact comparison); a
    // name the list does not hold selects none and is shown as the field's text, an empty one
    // shows nothing.
    virtual void ShowCategory(const std::string& name) = 0;
    // Appends `name` as the list's last entry; what the field shows stays.
    virtual void AppendCategory(const std::string& name) = 0;

    // Sets the window's caption together with the caption it gets back after being minimized.
    virtual void SetCaptions(const std::string& caption) = 0;
};

}  // namespace tunedex
