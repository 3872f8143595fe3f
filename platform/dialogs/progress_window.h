#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/progress_meter.h"
#include "platform/dialogs/progress_picture.h"

class QDialog;
class QWidget;

namespace tunedex {

class ProgressCanvas;

// A modeless window built from `dialogTemplate` (its texts) with the progress frame, bar and
// percentage of ProgressPictureFor painted in its lower part. It is shown on construction and
// goes with the object. The walk runs on the UI thread, so Advance paints and lets the window
// system's events through (never user input) whenever the picture has changed and a little
// time has passed or the last record is done, and at least every 100 ms; other records cost
// one comparison. Timers run during that, so the caller stops those that would touch the
// catalog.
class ProgressWindow : public ProgressMeter {
public:
    ProgressWindow(const DialogTemplate& dialogTemplate, QWidget* owner);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // A text control of the template, as DialogControls::SetText.
    void SetText(int id, const std::string& text);
    void Advance(int64_t count, int64_t total) override;

    QWidget* Window() const;

private:
    void Repaint();

    std::unique_ptr<QDialog> dialog_;
    ProgressCanvas* canvas_ = nullptr;
    ProgressPicture painted_;
    QElapsedTimer sinceRepaint_;
};

}  // namespace tunedex
