#pragma once

// The program's options and the options it starts with.

namespace tunedex {

class MainWindow;
class ProgramSession;
struct AppState;

void RunOptionsDialog(MainWindow& window, AppState& state);  // 113, Ctrl+F10
void RunStartOptionsDialog(MainWindow& window, AppState& state,
                           ProgramSession& session);  // 114, Ctrl+F9

}  // namespace tunedex
