#pragma once

#include <QObject>
#include <functional>

#include "app/commands/first_delivery.h"

namespace tunedex {

// F1 in a dialog, a message box or an open menu posts the help command for the active
// dialog (10000) to the main window. The key itself goes on to where it was going.
class HelpKeyFilterProc : public QObject {
public:
    using CommandPoster = std::function<void(int command)>;

    explicit HelpKeyFilterProc(CommandPoster post);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandPoster post_;
    FirstDelivery firstDelivery_;
};

}  // namespace tunedex
