#pragma once

#include <QPixmap>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/dialogs/bitmap_loader.h"
#include "platform/dialogs/dialog_handler.h"
#include "platform/dialogs/dialog_template.h"

class QDialog;
class QWidget;

namespace tunedex {

// The answer that Esc and the window's close box give.
inline constexpr int kDialogCancelId = 2;

// The bitmap an icon control names; a null pixmap leaves the place empty.
using IconLoader = std::function<QPixmap(std::string_view name)>;

// The dialog of `dialogTemplate`, built and opened (its handler's `opened` has run) but not
// shown. The handler lives as long as the dialog. `bitmaps` gives bitmap buttons their faces
// and owner-drawn rows their bitmaps.
std::unique_ptr<QDialog> BuildDialog(const DialogTemplate& dialogTemplate, QWidget* owner,
                                     DialogHandler handler = {}, const IconLoader& icons = {},
                                     const BitmapLoader& bitmaps = {});

// Builds the dialog, runs it modally and returns the result it ended with.
int RunDialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogHandler handler = {},
              const IconLoader& icons = {}, const BitmapLoader& bitmaps = {});

}  // namespace tunedex
