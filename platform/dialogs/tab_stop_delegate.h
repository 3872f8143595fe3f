#pragma once

#include <QStyledItemDelegate>

namespace tunedex {

// Draws a list item's text with its tabs jumping to one column, as the old list boxes did
// for "number<Tab>name" entries; everything else is drawn as usual.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetTabStop(int pixels) { tabStop_ = pixels; }
    int tabStop() const { return tabStop_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int tabStop_ = 0;
};

}  // namespace tunedex
