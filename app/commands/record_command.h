#pragma once

// The Record command: recording the disc's tracks to files.

namespace tunedex {

class MainWindow;
class ProgramSession;
struct AppState;

void RecordTracks(MainWindow& window, AppState& state, ProgramSession& session);  // 0, Ctrl+R

}  // namespace tunedex
