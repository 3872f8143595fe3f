#include "app/commands/main_key_hook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "app/commands/accelerator_filter.h"
#include "resources/command_numbers.h"
#include "app/commands/tab_order.h"
#include "app/window/record_controls.h"
#include "catalog/record/record_fields_view.h"

namespace tunedex {
namespace {

bool IsTab(const QKeyEvent& key) {
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

bool WithCtrl(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

MainKeyHookProc::MainKeyHookProc(KeyNavigationTarget& target, CommandPoster post)
    : target_(target), post_(std::move(post)) {}

bool MainKeyHookProc::eventFilter(QObject* watched, QEvent* event) {
    const bool keyDown = event->type() == QEvent::KeyPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!(keyDown || doubleClick) || !IsForMainWindow(watched, target_.window())) return false;
    if (!firstDelivery_(watched, event)) return false;
    const std::vector<NumberedControl> controls = target_.NumberedControls();
    const int present = ControlIndexOf(controls, static_cast<QWidget*>(watched));
    const bool inCodesField = present >= 0 && controls[present].id == kCodesField;
    if (doubleClick) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (inCodesField && mouse->button() == Qt::LeftButton) post_(kCmdSelectCodes);
        return false;
    }
    auto& key = static_cast<QKeyEvent&>(*event);
    // In the codes field only letters and control keys are the hook's; of its keys that is Tab.
    if (inCodesField && !IsTab(key)) return false;
    return HandleKey(controls, present, key);
}

int MainKeyHookProc::ControlIndexOf(const std::vector<NumberedControl>& controls,
                                    const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != &target_.window(); w = w->parentWidget()) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].widget == w) return static_cast<int>(i);
        }
    }
    return -1;
}

bool MainKeyHookProc::HandleKey(const std::vector<NumberedControl>& controls, int present,
                                QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool backward =
                key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
            MoveTab(controls, present, backward);
            return true;  // Tab moves the focus and does nothing else
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            target_.ScrollTrackGrid(key.key() == Qt::Key_PageUp ? GridScroll::PageUp
                                                                : GridScroll::PageDown);
            // The focused scroll bar would page the grid a second time.
            return present >= 0 && controls[present].id == kGridScrollBar;
        case Qt::Key_Home:
            if (WithCtrl(key)) {
                target_.ScrollTrackGrid(GridScroll::Top);
                FocusControl(kFirstTrackNameField);
            }
            break;
        case Qt::Key_End:
            if (WithCtrl(key)) {
                target_.ScrollTrackGrid(GridScroll::Bottom);
                FocusControl(LastTrackNameField(target_.TrackCount(), target_.ScrollRow()));
            }
            break;
        default: break;
    }
    return false;
}

void MainKeyHookProc::MoveTab(const std::vector<NumberedControl>& controls, int present,
                              bool backward) {
    if (present < 0) {
        FocusControl(kArtistField);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(controls[present].widget)) {
        edit->setCursorPosition(0);
    }
    std::vector<TabStop> order;
    order.reserve(controls.size());
    for (const NumberedControl& control : controls) {
        order.push_back({control.id, control.widget->isEnabled(),
                         control.widget->isVisibleTo(&target_.window())});
    }
    const auto next = NextTabStop(order, static_cast<std::size_t>(present),
                                  backward ? TabDirection::Backward : TabDirection::Forward);
    if (!next) return;
    QWidget* widget = controls[*next].widget;
    widget->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

void MainKeyHookProc::FocusControl(int id) {
    for (const NumberedControl& control : target_.NumberedControls()) {
        if (control.id == id) {
            control.widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace tunedex
