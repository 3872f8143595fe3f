/*
 * Connects the record fields to the edit callback, paints the labels and row numbers around them,
 * and keeps the category combo box in step with the record. An edit by the user passes the field's
 * control number to the callback, while a scroll bar action becomes a grid request and the bar is
 * then set from grid_. Painted numbers, hit testing and field text depend on grid_.scrollRow, so a
 * change of it needs both a refill and a repaint. The list-changing category methods read the
 * shown name first, alter the list, then show that name again.
 */
#include "app/window/record_form.h"

#include <QApplication>
#include <QPainter>

#include "app/window/form_colours.h"
#include "app/window/led_panel.h"
#include "platform/ansi_text.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

struct FieldLabel {
    int stringId;
    QRect place;
    bool bold;
};

// Right-aligned labels of the record fields, each the string-table text and a colon.
constexpr FieldLabel kFieldLabels[] = {
    {40, {230, 181, 100, 20}, false}, {39, {0, 181, 78, 20}, false},
    {56, {414, 181, 79, 20}, false},  {5, {2, 211, 45, 22}, true},
    {6, {292, 211, 40, 22}, true},
};

// Where the numbers of grid row j are painted: the left field's, then the right field's.
QRect RowNumberPlace(int j, int side) {
    // Row 3 starts at 241 + 28 * 3 = 325. PaintLabels and TrackAtRowNumber both take their
    // rectangles from here, so a click hits exactly what was painted.
    const int y = 241 + kRowPitch * j;
    return side == 0 ? QRect(2, y, 42, 22) : QRect(292, y, 38, 22);
}

}  // namespace

// The client, fonts and state are kept by pointer or reference and must outlive the form. The
// connections capture this but have the client as context, so the form must also live as long as
// its controls can signal.
RecordForm::RecordForm(QWidget* client, const WindowFonts& fonts, AppState& state,
                       CommandSink edited, CaptionSink captions)
    : client_(client),
      fonts_(fonts),
      state_(state),
      controls_(CreateRecordControls(client, fonts)),
      edited_(std::move(edited)),
      captions_(std::move(captions)) {
    ConnectEdits();
}

// textEdited is sent for the user's typing but not for setText, so filling the fields from the
// record reports no edit. The time fields are left out because ApplyFieldColours keeps them
// disabled.
void RecordForm::ConnectEdits() {
    for (QLineEdit* edit : {controls_.artist, controls_.title, controls_.purchaseDate,
                            static_cast<QLineEdit*>(controls_.codes)}) {
        QObject::connect(edit, &QLineEdit::textEdited, client_,
                         [this, edit] { edited_(RecordControls::IdOf(edit)); });
    }
    for (QLineEdit* edit : controls_.names) {
        QObject::connect(edit, &QLineEdit::textEdited, client_,
                         [this, edit] { edited_(RecordControls::IdOf(edit)); });
    }
    // activated comes from a choice by the user; the setCurrentIndex in ShowCategory does not send
    // it.
    QObject::connect(controls_.category, &QComboBox::activated, client_,
                     [this] { edited_(kCategoryList); });
    // actionTriggered arrives after the slider position has moved but before the bar's value
    // follows, so the position set at the end of the handler is the one that the bar adopts.
    QObject::connect(
        controls_.scrollBar, &QScrollBar::actionTriggered, client_, [this](int action) {
            switch (action) {
                case QAbstractSlider::SliderSingleStepSub:
                    ScrollTrackGrid(GridScroll::LineUp);
                    break;
                case QAbstractSlider::SliderSingleStepAdd:
                    ScrollTrackGrid(GridScroll::LineDown);
                    break;
                case QAbstractSlider::SliderPageStepSub: ScrollTrackGrid(GridScroll::PageUp); break;
                case QAbstractSlider::SliderPageStepAdd:
                    ScrollTrackGrid(GridScroll::PageDown);
                    break;
                case QAbstractSlider::SliderToMinimum: ScrollTrackGrid(GridScroll::Top); break;
                case QAbstractSlider::SliderToMaximum: ScrollTrackGrid(GridScroll::Bottom); break;
                case QAbstractSlider::SliderMove:
                    ScrollTrackGrid(GridScroll::ThumbTrack, controls_.scrollBar->sliderPosition());
                    break;
                default: break;
            }
            // The grid decides the position; the bar shows it.
            controls_.scrollBar->setSliderPosition(grid_.scrollRow);
        });
}

// MaxRow is negative when every track fits, so the range is set only when tracks outnumber fields:
// 12 tracks in 12 fields disable the bar, 13 enable it. Unlike LayoutTrackRows, this keeps the
// present scrollRow.
void RecordForm::FillTrackGrid() {
    QScrollBar* bar = controls_.scrollBar;
    const int trackCount = state_.toc.trackCount;
    const bool scrolls = trackCount > grid_.visibleFields;
    bar->setEnabled(scrolls);
    if (scrolls) bar->setRange(0, MaxRow(trackCount, grid_.visibleFields));
    FillTrackRows();
}

void RecordForm::ClearFields() {
    for (int k = 0; k < kGridFields; ++k) {
        controls_.names[k]->clear();
        controls_.times[k]->setText(" ");
    }
    for (QLineEdit* edit : {static_cast<QLineEdit*>(controls_.codes), controls_.title,
                            controls_.artist, controls_.purchaseDate}) {
        edit->clear();
    }
    // This must precede disabling the bar, since ScrollTrackGrid moves the slider only while it is
    // enabled. It also refills artist, title and the visible rows from state_, so the record there
    // must already be empty for them to stay blank.
    ScrollTrackGrid(GridScroll::Top);
    userScrolled_.invalidate();  // that was no scroll of the user's
    ShowCategory(state_.currentDisc.category);
    controls_.scrollBar->setEnabled(false);
    ApplyFieldColours();
    client_->window()->update();
    client_->update();
}

// FollowPlayingTrack returns without refilling when the row stays the same, so the colours are
// applied here as well to move the mark within the shown rows.
void RecordForm::RepaintTrackGrid() {
    FollowPlayingTrack();
    ApplyFieldColours();
    client_->repaint(0, 210, client_->width(), client_->height() - 210);
}

void RecordForm::PaintLabels(QPainter& painter) const {
    const FormColours colours = FormColoursFor(QApplication::palette());
    painter.setPen(colours.text);
    for (const FieldLabel& label : kFieldLabels) {
        painter.setFont(label.bold ? fonts_.boldField : fonts_.field);
        painter.drawText(label.place, Qt::AlignRight | Qt::AlignTop,
                         QString::fromLatin1(FormatText("%s:", LoadString(label.stringId))));
    }
    // The last labels in the table are bold, so the plain font is set again for the row numbers.
    painter.setFont(fonts_.field);
    // isVisibleTo ignores whether the client itself is shown, and the first row hidden by
    // LayoutTrackRows ends the loop.
    for (int j = 0; j < kGridRows && controls_.names[2 * j]->isVisibleTo(client_); ++j) {
        for (int side = 0; side < 2; ++side) {
            const QRect place = RowNumberPlace(j, side);
            // Erases the old number, which differs after a scroll.
            painter.fillRect(place, colours.background);
            // With scrollRow 3, the right field of row 1 gets 2 * (3 + 1) + 1 + 1 = 10, the track
            // that field shows.
            painter.drawText(place, Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("%1.").arg(2 * (grid_.scrollRow + j) + side + 1));
        }
    }
}

int RecordForm::TrackAtRowNumber(QPoint point) const {
    if (!state_.toc.loaded) return 0;
    for (int j = 0; j < kGridRows && controls_.names[2 * j]->isVisibleTo(client_); ++j) {
        for (int side = 0; side < 2; ++side) {
            if (!RowNumberPlace(j, side).contains(point)) continue;
            const int track = TrackOfField(grid_, 2 * j + side);
            // Numbers are painted beyond the disc's last track too; on a 12-track disc a click on
            // 13 gives 0.
            return track <= state_.toc.trackCount ? track : 0;
        }
    }
    return 0;
}

// --- the category list --------------------------------------------------------------------

void RecordForm::FillCategoryList() {
    // Read before clear() drops the selection. The first entry added then selects itself, which
    // ShowCategory undoes.
    const std::string shown = ShownCategory();
    controls_.category->clear();
    for (const std::string& name : state_.settings.Category) {
        if (name.empty()) break;
        controls_.category->addItem(FromAnsi(name));
    }
    ShowCategory(shown);
}

void RecordForm::RenameCategory(const std::string& oldName, const std::string& newName) {
    // Must be read before setItemText, or a selected entry would already give the new name and the
    // comparison below would fail. An unlisted category equal to oldName is shown under newName
    // too.
    const std::string shown = ShownCategory();
    const int index = controls_.category->findText(FromAnsi(oldName), Qt::MatchExactly);
    if (index >= 0) controls_.category->setItemText(index, FromAnsi(newName));
    ShowCategory(shown == oldName ? newName : shown);
}

void RecordForm::RemoveCategory(const std::string& name) {
    const std::string shown = ShownCategory();
    const int index = controls_.category->findText(FromAnsi(name), Qt::MatchExactly);
    if (index >= 0) controls_.category->removeItem(index);
    // If the removed entry was the selected one, its name is no longer found and becomes the
    // placeholder, in place of the neighbour the combo box would select.
    ShowCategory(shown);
}

std::string RecordForm::ShownCategory() const {
    const QComboBox* field = controls_.category;
    return ToAnsi(field->currentIndex() >= 0 ? field->currentText() : field->placeholderText());
}

// --- RecordFieldsView ---------------------------------------------------------------------

std::string RecordForm::FieldText(int controlId) const {
    // The cast gives null for an unknown number and for controls that are not line edits, such as
    // the category; both read as empty text.
    if (const auto* edit = qobject_cast<const QLineEdit*>(controls_.ById(controlId))) {
        return ToAnsi(edit->text());
    }
    return {};
}

void RecordForm::SetFieldText(int controlId, const std::string& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(controls_.ById(controlId))) {
        edit->setText(FromAnsi(text));
        // setText leaves the cursor at the end, which would show the tail of a long text.
        edit->setCursorPosition(0);
    }
}

int RecordForm::TrackShownInField(int controlId) const {
    const int k = controlId - kFirstNameField;
    // Only name fields that are in view count. With scrollRow 2, control 205 is k = 5 and shows
    // track 2 * 2 + 5 + 1 = 10.
    if (k < 0 || k >= grid_.visibleFields) return 0;
    const int track = TrackOfField(grid_, k);
    return track <= state_.toc.trackCount && track <= kMaxTracks ? track : 0;
}

void RecordForm::ShowTrackRows() {
    FillTrackRows();
}

std::string RecordForm::SelectedCategory() const {
    // The placeholder is not read here, so an unlisted category is not returned; ShownCategory
    // covers that case.
    return ToAnsi(controls_.category->currentText());
}

// A category the list does not hold is shown as the field's placeholder, so the field shows
// the record's category exactly without adding an entry for it.
void RecordForm::ShowCategory(const std::string& name) {
    QComboBox* field = controls_.category;
    const int index = field->findText(FromAnsi(name), Qt::MatchExactly);
    field->setCurrentIndex(index);
    // The placeholder shows only at index -1. It is emptied for a listed name so that an old one
    // cannot reappear when the selection is dropped.
    field->setPlaceholderText(index >= 0 ? QString() : FromAnsi(name));
}

// A list that was empty selects the first entry added to it by itself.
void RecordForm::AppendCategory(const std::string& name) {
    // If the new name is the unlisted one already shown, ShowCategory now finds its entry and
    // selects it.
    const std::string shown = ShownCategory();
    controls_.category->addItem(FromAnsi(name));
    ShowCategory(shown);
}

}  // namespace tunedex
