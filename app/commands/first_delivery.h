#pragma once

#include <QPointer>

class QEvent;
class QObject;

namespace tunedex {

// An application event filter sees a key or mouse event once for its receiver and again for
// each parent it is passed up to when the receiver ignores it. This tells the first delivery
// from those, so a filter that lets the event go on acts on it once.
class FirstDelivery {
public:
    bool operator()(QObject* watched, const QEvent* event);

private:
    const QEvent* event_ = nullptr;
    quint64 timestamp_ = 0;
    QPointer<QObject> receiver_;
};

}  // namespace tunedex
