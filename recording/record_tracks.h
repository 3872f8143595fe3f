#pragma once

// The Record command: choose in the record dialog, make the disc's folder, open the wave
// input with its two buffers, and record in the progress dialog while the status poll rests;
// or, chosen in the dialog, rip the tracks straight from the disc and report their checksums.
// The disc's waveFolder goes into its record when the recording ends, whatever AutoSave says,
// so a later recording of the disc finds its folder again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "catalog/record/current_disc.h"
#include "catalog/record/record_fields_view.h"
#include "platform/dialogs/dialog_handler.h"
#include "player/disc_toc.h"
#include "player/player_state.h"
#include "recording/record_choices.h"
#include "recording/rip_report.h"
#include "resources/result.h"
#include "settings/settings.h"

namespace tunedex {

// What recording needs of the main window.
class RecordingView {
public:
    virtual ~RecordingView() = default;
    // Runs DLG_RECORD with its help topic; returns what the handler ended it with.
    virtual int RunRecordDialog(DialogHandler handler) = 0;
    // Runs DLG_PROGRESS.
    virtual void RunProgressDialog(DialogHandler handler) = 0;
    // Runs DLG_RIP_PROGRESS, then DLG_RIP_REPORT.
    virtual void RunRipProgressDialog(DialogHandler handler) = 0;
    virtual void RunRipReportDialog(DialogHandler handler) = 0;
    virtual void KillPollTimer() = 0;
    virtual void RestartPollTimer() = 0;
    // StopPlayer's forced form: the CD device is reset whatever it does, the display refreshed.
    virtual void ForceStopPlayer() = 0;
    virtual void Beep() = 0;
    virtual void RequestHelp() = 0;
    // The progress dialog is about to record; `stop` ends the recording as its Cancel does
    // (the files keep what was written), for the window's shut-down.
    virtual void RecordingStarted(std::function<void()> stop) = 0;
    // The recording is over, its files closed and the disc's waveFolder stored.
    virtual void RecordingEnded() = 0;
};

struct RecordingContext {
    const DiscToc& toc;
    const PlayerState& player;
    CurrentDisc& disc;
    const std::string& catalogBaseName;
    Settings& settings;
    RecordChoices& choices;
    RecordingView& view;
    // The main window's fields, for the save that stores a new waveFolder.
    RecordFieldsView& fields;
    // Free bytes on the catalog's drive; by default what the file system reports.
    std::function<std::int64_t()> freeBytes;
    // Memory for one buffer, or null; by default from the heap.
    std::function<std::unique_ptr<char[]>(std::size_t bytes)> allocateBuffer;
    // Asks the AccurateRip database, when the user checks a fast rip.
    DatabaseFetch fetchDatabase;
};

// What stopped the command before anything was recorded, for the caller to show; the
// recording's own failures (a file that cannot be written) its progress dialog shows.
Result RecordTracks(RecordingContext& context);

}  // namespace tunedex
