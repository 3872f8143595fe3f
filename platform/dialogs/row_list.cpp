#include "platform/dialogs/row_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

#include "platform/ansi_text.h"

namespace tunedex {
namespace {

QColor ToQColor(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

}  // namespace

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    if (role == Qt::DisplayRole) return FromAnsi(Text(index.row()));
    return {};
}

std::string RowListModel::Text(int row) const {
    if (row < 0 || row >= Count() || !source_.text) return {};
    return source_.text(Item(row));
}

void RowListModel::Prepare(int first, int last) const {
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    if (first > last || !source_.prepare) return;
    source_.prepare(std::vector<RowItem>(items_.begin() + first, items_.begin() + last + 1));
}

void RowListModel::Insert(int row, RowItem item) {
    if (row < 0 || row > Count()) row = Count();
    beginInsertRows({}, row, row);
    items_.insert(items_.begin() + row, item);
    endInsertRows();
}

void RowListModel::Append(const std::vector<RowItem>& items) {
    if (items.empty()) return;
    beginInsertRows({}, Count(), Count() + static_cast<int>(items.size()) - 1);
    items_.insert(items_.end(), items.begin(), items.end());
    endInsertRows();
}

void RowListModel::Remove(int row) {
    if (row < 0 || row >= Count()) return;
    beginRemoveRows({}, row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
}

void RowListModel::Replace(int row, RowItem item) {
    if (row < 0 || row >= Count()) return;
    items_[static_cast<std::size_t>(row)] = item;
    emit dataChanged(index(row), index(row));
}

void RowListModel::Clear() {
    beginResetModel();
    items_.clear();
    items_.shrink_to_fit();
    endResetModel();
}

void RowListModel::TextsChanged() {
    if (Count() > 0) emit dataChanged(index(0), index(Count() - 1));
}

namespace {
// Texts are asked for in stretches, so the source can fetch each stretch's at once.
constexpr int kStretch = 256;
}  // namespace

int RowListModel::FirstRowWhoseText(const std::function<bool(const std::string&)>& wanted) const {
    for (int first = 0; first < Count(); first += kStretch) {
        const int end = std::min(first + kStretch, Count());
        Prepare(first, end - 1);
        for (int row = first; row < end; ++row) {
            if (wanted(Text(row))) return row;
        }
    }
    return -1;
}

std::vector<std::string> RowListModel::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(items_.size());
    FirstRowWhoseText([&texts](const std::string& text) {
        texts.push_back(text);
        return false;
    });
    return texts;
}

int RowListModel::FirstRowStartingWith(const std::string& prefix) const {
    if (source_.firstStartingWith) {
        if (const std::optional<int> row = source_.firstStartingWith(items_, prefix)) return *row;
    }
    return FirstRowWhoseText(
        [&prefix](const std::string& text) { return RowBeginsWith(text, prefix); });
}

RowListView::RowListView(QWidget* parent) : QListView(parent), model_(new RowListModel(this)) {
    setModel(model_);
    // Every row has the same height, so the view never measures rows it does not show.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RowListView::SetRowHeight(int pixels) {
    rowHeight_ = pixels;
    doItemsLayout();
}

void RowListView::keyboardSearch(const QString& typed) {
    if (typed.isEmpty()) return;
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typed_.clear();
    }
    sinceTyped_.start();
    typed_ += ToAnsi(typed);
    const int row = model_->FirstRowStartingWith(typed_);
    if (row < 0) return;
    const QModelIndex found = model_->index(row);
    selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
    scrollTo(found);
}

void RowListView::paintEvent(QPaintEvent* event) {
    if (model_->Count() > 0) {
        const QModelIndex top = indexAt(QPoint(1, 1));
        const QModelIndex bottom = indexAt(QPoint(1, viewport()->height() - 1));
        model_->Prepare(top.isValid() ? top.row() : 0,
                        bottom.isValid() ? bottom.row() : model_->Count() - 1);
    }
    QListView::paintEvent(event);
}

void RowListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex().isValid() && onEnter) {
        onEnter();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

RowPainterDelegate::RowPainterDelegate(RowListView& view, RowPainter painter, BitmapLoader bitmaps)
    : QStyledItemDelegate(&view),
      view_(view),
      painter_(std::move(painter)),
      bitmaps_(std::move(bitmaps)) {}

const QPixmap& RowPainterDelegate::Bitmap(const std::string& name) const {
    auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        found = loaded_.emplace(name, bitmaps_ ? bitmaps_(name) : QPixmap()).first;
    }
    return found->second;
}

void RowPainterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QRect rect = option.rect;
    const RowDrawing drawing = painter_ && index.row() < view_.Rows().Count()
                                   ? painter_(view_.Rows().Text(index.row()))
                                   : RowDrawing{};
    painter->save();
    painter->setClipRect(rect);
    // White and black as the old lists drew them, or the desktop's dark colours for them.
    const bool dark = option.palette.color(QPalette::Base).lightness() < 128;
    painter->fillRect(rect, dark ? option.palette.color(QPalette::Base) : QColor(Qt::white));
    for (const RowBitmap& bitmap : drawing.bitmaps) {
        painter->drawPixmap(rect.topLeft() + QPoint(bitmap.x, bitmap.y), Bitmap(bitmap.name));
    }
    painter->setFont(option.font);
    for (const RowText& text : drawing.texts) {
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        QList<qreal> stops;
        for (int stop : text.tabStops) stops.append(stop);
        layout.setTabArray(stops);
        painter->setPen(dark && text.rgb == kRowBlack ? option.palette.color(QPalette::Text)
                                                      : ToQColor(text.rgb));
        // Fields behind far tab stops are laid out beyond the row and clipped away.
        const QRectF place(rect.left() + text.x, rect.top(), 1 << 20, rect.height());
        painter->drawText(place, FromAnsi(text.text), layout);
    }
    if ((option.state & QStyle::State_Selected) != 0) {
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter->fillRect(rect, Qt::white);
    }
    painter->restore();
}

QSize RowPainterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), view_.RowHeight()};
}

}  // namespace tunedex
