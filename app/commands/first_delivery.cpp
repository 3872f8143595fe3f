#include "app/commands/first_delivery.h"

#include <QEvent>
#include <QInputEvent>
#include <QWidget>

namespace tunedex {
namespace {

bool IsAncestorOf(const QObject* ancestor, const QObject* object) {
    for (const QObject* o = object ? object->parent() : nullptr; o != nullptr; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

quint64 TimestampOf(const QEvent* event) {
    const auto* input = dynamic_cast<const QInputEvent*>(event);
    return input != nullptr ? input->timestamp() : 0;
}

}  // namespace

bool FirstDelivery::operator()(QObject* watched, const QEvent* event) {
    const quint64 timestamp = TimestampOf(event);
    const bool passedUp =
        event == event_ && timestamp == timestamp_ && IsAncestorOf(watched, receiver_.data());
    event_ = event;
    timestamp_ = timestamp;
    receiver_ = watched;
    return !passedUp;
}

}  // namespace tunedex
