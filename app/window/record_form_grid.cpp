// The record form's track grid: layout for the client's height, filling, scrolling and the
// fields' colours.

#include <QApplication>

#include "app/window/form_colours.h"
#include "app/window/format_time.h"
#include "app/window/led_panel.h"
#include "app/window/record_form.h"
#include "platform/ansi_text.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kFieldHeight = 24;
constexpr int kTrackNameFieldName = 473;  // "Name of track %d"
constexpr int kTrackTimeFieldName = 474;
// How long a scroll of the user's keeps the grid where the user put it.
constexpr qint64 kUserScrollHoldMs = 5000;

// Sets the disabled group as well, because time fields are always disabled and would otherwise
// take the style's greyed colours. Line edits draw with Text and Base, combo boxes with ButtonText
// and Button, so one function serves both.
void Colour(QWidget* field, const QColor& text, const QColor& base) {
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Button, base);
    }
    field->setPalette(palette);
}

}  // namespace

void RecordForm::LayoutTrackRows() {
    const int clientHeight = client_->height();
    int fitting = 0;
    for (int k = 0; k < kGridFields; ++k) {
        const int top = controls_.names[k]->y();
        // The field must end above the client's lower edge: one at y 237 needs a height of at
        // least 262, since 237 + 24 = 261 has to be less.
        const bool fits = top < clientHeight && top + kFieldHeight < clientHeight;
        controls_.names[k]->setVisible(fits);
        controls_.times[k]->setVisible(fits);
        if (fits) ++fitting;
    }
    grid_.visibleFields = fitting;

    QScrollBar* bar = controls_.scrollBar;
    // Twelve fitting fields make 6 rows and a bar of 28 * 6 - 2 = 166 pixels. With none the result
    // is -2, so the height is held at 0 and the bar is hidden.
    const int barHeight = kRowPitch * (fitting / 2) - 2;
    bar->setGeometry(bar->x(), bar->y(), 18, std::max(0, barHeight));
    bar->setVisible(barHeight > 0);
    // visibleFields and scrollRow must both be set before FillTrackRows, which works out each
    // field's track from them.
    grid_.scrollRow = 0;
    const int trackCount = state_.toc.trackCount;
    if (trackCount > fitting) {
        bar->setEnabled(true);
        bar->setRange(0, MaxRow(trackCount, fitting));
        // The lower bound keeps the step positive when no row fits.
        bar->setPageStep(std::max(1, fitting / 2));
        bar->setSliderPosition(0);
    } else {
        bar->setEnabled(false);
    }
    client_->update(0, kPanelLowerEdge, client_->width(), clientHeight - kPanelLowerEdge);
    FillTrackRows();
}

// Replaces the text of artist, title and the visible rows, so typed text survives only if
// state_.currentDisc already holds it. Fields outside the visible rows keep their old text.
void RecordForm::FillTrackRows() {
    const CurrentDisc& disc = state_.currentDisc;
    controls_.artist->setText(FromAnsi(disc.artist));
    controls_.title->setText(FromAnsi(disc.title));
    for (int k = 0; k < grid_.visibleFields; ++k) {
        const int track = TrackOfField(grid_, k);
        // Guards the index into trackNames. On a 15-track disc at row 0, field 15 would be track
        // 16 and is left blank.
        const bool known = track >= 1 && track <= state_.toc.trackCount && track <= kMaxTracks;
        controls_.names[k]->setText(known ? FromAnsi(disc.trackNames[track - 1]) : QString());
        // Which track a field holds changes as the grid scrolls: its name says it.
        controls_.names[k]->setAccessibleName(
            QString::fromLatin1(FormatText(LoadString(kTrackNameFieldName), track)));
        controls_.times[k]->setAccessibleName(
            QString::fromLatin1(FormatText(LoadString(kTrackTimeFieldName), track)));
        controls_.names[k]->setCursorPosition(0);
        const int32_t length = known ? TrackLength(state_.toc, track) : 0;
        controls_.times[k]->setText(length > 0 ? QString::fromStdString(FormatTime(length))
                                               : QString());
    }
    // Comes last because a field's colour depends on the track it now shows.
    ApplyFieldColours();
}

void RecordForm::ScrollTrackGrid(GridScroll request, int thumbPosition) {
    // The hold starts with the request, even when the grid is already at its end and does not
    // move.
    userScrolled_.start();
    if (ScrollGrid(grid_, request, thumbPosition, state_.toc.trackCount)) {
        client_->update(0, 207, client_->width(), client_->height() - 207);
    }
    // With the bar's tracking on, moving the slider outside its own handler reports SliderMove,
    // which calls this method again as ThumbTrack. That call finds the slider already in place and
    // the chain ends.
    if (controls_.scrollBar->isEnabled()) controls_.scrollBar->setSliderPosition(grid_.scrollRow);
    FillTrackRows();
}

// The playing track stays in sight, unless the user has just scrolled to look at others.
void RecordForm::FollowPlayingTrack() {
    const int track = state_.player.displayedTrack;
    if (!state_.player.active || track < 1 || track > state_.toc.trackCount) return;
    // The timer is checked for validity first because elapsed() means nothing on one never
    // started. No timeout moves the grid: 3 seconds after a scroll it stays, and after 5 it
    // follows at the next RepaintTrackGrid.
    if (userScrolled_.isValid() && userScrolled_.elapsed() < kUserScrollHoldMs) return;
    const int row = RowShowingTrack(grid_, track, state_.toc.trackCount);
    if (row == grid_.scrollRow) return;
    grid_.scrollRow = static_cast<int16_t>(row);
    // setValue, unlike setSliderPosition, reports no action: this scroll is not the user's.
    if (controls_.scrollBar->isEnabled()) controls_.scrollBar->setValue(row);
    FillTrackRows();
}

// Takes one snapshot of disc and player, then lets LookOfField choose each field's look from it.
// It must run again whenever the disc, the playing track or the grid position changes.
void RecordForm::ApplyFieldColours() {
    const FormColours colours = FormColoursFor(QApplication::palette());
    const GridDisc disc{state_.toc.loaded, state_.toc.trackCount, state_.player.active,
                        state_.player.displayedTrack};
    const auto apply = [&](QWidget* field) {
        const int id = RecordControls::IdOf(field);
        const FieldLook look = LookOfField(id, grid_, disc);
        if (look == FieldLook::OutOfUse) {
            field->setEnabled(false);
            Colour(field, colours.unusedText, colours.unusedBase);
            return;
        }
        // Fields numbered 3000 and up only display: name field 204 can be edited, while time field
        // 3004 stays disabled even when its track exists.
        field->setEnabled(id < kFirstTimeField);
        if (look == FieldLook::Playing)
            Colour(field, Qt::white, Qt::red);
        else
            Colour(field, colours.fieldText, colours.fieldBase);
    };
    for (QWidget* field :
         {static_cast<QWidget*>(controls_.category), static_cast<QWidget*>(controls_.purchaseDate),
          static_cast<QWidget*>(controls_.codes), static_cast<QWidget*>(controls_.artist),
          static_cast<QWidget*>(controls_.title)}) {
        apply(field);
    }
    // Hidden fields are included.
    for (int k = 0; k < kGridFields; ++k) {
        apply(controls_.names[k]);
        apply(controls_.times[k]);
    }
}

}  // namespace tunedex
