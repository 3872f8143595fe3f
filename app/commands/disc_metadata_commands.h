#pragma once

// The commands on a disc's names and ids from outside the catalog: the disc information box.

namespace tunedex {

class MainWindow;
struct AppState;

// "Disc information...": the ids and the table of contents of the disc in the drive.
void ShowDiscInformation(MainWindow& window, AppState& state);

}  // namespace tunedex
