#pragma once

// The few things the status poll and the transport need from the main window. The program's
// session over the window implements this; tests use a scripted one. Message boxes go through
// platform/message_box.h, owned by the main window.

#include "settings/settings.h"
#include "player/disc_toc.h"
#include "player/player_state.h"
#include "player/resume_points.h"

namespace tunedex {

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Redraws the panel's changing parts when the window is visible. An implementation calls
    // UpdateTrackValues, and unless minimized UpdatePanelValues (player/display_values.h), then
    // draws from PlayerState; when minimized it updates the icon caption instead.
    virtual void RefreshDisplay() = 0;

    // Greys the Control menu without a disc; with one enables it and rebuilds its track
    // submenu for DiscToc::trackCount.
    virtual void RebuildControlMenu() = 0;

    // A disc has been read: range the track grid's scroll bar for the new track count and
    // fill the grid rows (names and times).
    virtual void FillTrackGrid() = 0;

    // A disc has been read into DiscToc: write its key (discLengthMs, trackCount and
    // TrackLengths) into the current record buffer, then look its record up and show it.
    virtual void LookUpCurrentDisc() = 0;

    // The disc is leaving: offer to save the record's changes (the answer is not needed).
    virtual void OfferToSaveChanges() = 0;

    // The disc has left: empty the current disc and every record field, blank the grid and
    // scroll it to the top, deselect the category, disable the scroll bar, repaint all.
    virtual void ClearCurrentDisc() = 0;

    // The playing track changed: repaint the grid area now so the red mark moves.
    virtual void RepaintTrackGrid() = 0;

    // The minimized window's caption (artist, title, track, time as ShowIconic selects).
    virtual void UpdateIconCaption() = 0;

    // Timer 1 drives PollCdStatus; it is stopped around the data-disc message.
    virtual void KillPollTimer() = 0;
    virtual void RestartPollTimer() = 0;

    // Hourglass while the table of contents is read.
    virtual void SetBusyCursor(bool busy) = 0;

    // The modal program dialog; called only with a disc loaded and the player stopped.
    virtual void RunProgramDialog() = 0;

    // Where discs stopped while playing, kept by the main window beside the settings; a view
    // that keeps none forgets them.
    virtual void RememberResumePoint(const ResumePoint&) {}
    virtual std::optional<ResumePoint> TakeResumePoint(const std::string&) { return std::nullopt; }
};

// Everything an operation of the player works on. Build one on the spot from the
// program-lifetime records, e.g. PlayerContext{state.toc, state.player, state.settings,
// state.catalogOnly, window}.
struct PlayerContext {
    DiscToc& toc;
    PlayerState& player;
    const Settings& settings;  // fwd_rew_speed, IntroSeconds, OnNewCD
    bool catalogOnly;
    PlayerView& view;
};

}  // namespace tunedex
