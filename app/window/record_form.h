#pragma once

#include <QElapsedTimer>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "app/window/record_controls.h"
#include "app/window/track_grid.h"
#include "app/window/window_fonts.h"
#include "catalog/record/record_fields_view.h"

class QPainter;
class QPoint;

namespace tunedex {

// The form below the panel: the record fields of the disc in the drive, the category list and
// the track grid with its scroll bar, on the window's client. It shows the current disc and
// the player's track, and reports each edit as the field's command number.
class RecordForm final : public RecordFieldsView {
public:
    using CommandSink = std::function<void(int command)>;
    using CaptionSink = std::function<void(const std::string& caption)>;

    RecordForm(QWidget* client, const WindowFonts& fonts, AppState& state, CommandSink edited,
               CaptionSink captions);
    RecordForm(const RecordForm&) = delete;
    RecordForm& operator=(const RecordForm&) = delete;

    // The child control with that number (100-104, 200-239, 3000-3039, 300), or null; the
    // keyboard navigation moves the focus with it.
    QWidget* Control(int controlId) const { return controls_.ById(controlId); }
    const TrackGrid& Grid() const { return grid_; }

    // --- the track grid -------------------------------------------------------------------
    // Fits the grid rows to the client's height, ranges the scroll bar, scrolls to row 0 and
    // fills the rows. The window runs it after every height change.
    void LayoutTrackRows();
    // Ranges the scroll bar for the disc's track count and fills the rows.
    void FillTrackGrid();
    // One scroll request of the scroll bar or the keyboard (page keys, Ctrl+Home, Ctrl+End).
    // For a few seconds after it the grid does not follow the playing track.
    void ScrollTrackGrid(GridScroll request, int thumbPosition = 0);
    // The playing track changed: the grid follows it and repaints now, so the red mark moves.
    void RepaintTrackGrid();
    // Empties every field, blanks the grid and scrolls it to the top, shows the record's
    // category, disables the scroll bar and repaints.
    void ClearFields();
    // The fields' colours and enabling after the disc and the play state.
    void ApplyFieldColours();
    // The track whose number is painted at `point` of the client, 0 for none.
    int TrackAtRowNumber(QPoint point) const;
    // The fields' labels and the grid's row numbers, painted on the client.
    void PaintLabels(QPainter& painter) const;

    // --- the category list ----------------------------------------------------------------
    // Fills the list from the settings' category slots, up to the first empty one.
    void FillCategoryList();
    // The entry equal to `oldName` gets `newName` at the same position; the entry equal to
    // `name` goes. Neither changes which category the field shows.
    void RenameCategory(const std::string& oldName, const std::string& newName);
    void RemoveCategory(const std::string& name);

    // --- RecordFieldsView -----------------------------------------------------------------
    std::string FieldText(int controlId) const override;
    void SetFieldText(int controlId, const std::string& text) override;
    int TrackShownInField(int controlId) const override;
    void ShowTrackRows() override;
    std::string SelectedCategory() const override;
    void ShowCategory(const std::string& name) override;
    void AppendCategory(const std::string& name) override;
    void SetCaptions(const std::string& caption) override { captions_(caption); }

private:
    void ConnectEdits();
    // Writes artist, title and the shown rows' track names and times into their fields.
    void FillTrackRows();
    void FollowPlayingTrack();
    // The category the field shows: its selected entry, or the unlisted one it names.
    std::string ShownCategory() const;

    QWidget* client_;
    const WindowFonts& fonts_;
    AppState& state_;
    RecordControls controls_;
    TrackGrid grid_;
    QElapsedTimer userScrolled_;  // since the user last scrolled the grid; invalid if never
    CommandSink edited_;
    CaptionSink captions_;
};

}  // namespace tunedex
