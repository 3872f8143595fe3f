#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs/bitmap_loader.h"
#include "platform/dialogs/row_drawing.h"

namespace tunedex {

// The rows of an owner-drawn list box: one RowItem each, their texts asked of the handler's
// source only for the rows Qt draws or a search reads, converted from Windows-1252 then.
class RowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void SetSource(RowSource source) { source_ = std::move(source); }
    int Count() const { return static_cast<int>(items_.size()); }
    RowItem Item(int row) const { return items_[static_cast<std::size_t>(row)]; }
    const std::vector<RowItem>& Items() const { return items_; }
    std::string Text(int row) const;
    std::vector<std::string> Texts() const;  // every row's, in order
    // Tells the source which rows' texts come next, rows `first` to `last` (clipped).
    void Prepare(int first, int last) const;

    void Insert(int row, RowItem item);  // appends for a row outside the list
    void Append(const std::vector<RowItem>& items);
    void Remove(int row);
    void Replace(int row, RowItem item);
    void Clear();
    void TextsChanged();

    // The first row from the top whose text begins with `prefix` (RowBeginsWith); -1 when
    // none does. The source's answer when it has one, else the texts read from the top.
    int FirstRowStartingWith(const std::string& prefix) const;

private:
    // Reads the texts from the top in stretches, the source told of each stretch first, up to
    // the first that `wanted` takes: its row, -1 when none.
    int FirstRowWhoseText(const std::function<bool(const std::string&)>& wanted) const;

    std::vector<RowItem> items_;
    RowSource source_;
};

// The view of an owner-drawn list: rows of one height, typed letters jump to the first row
// that begins with them (letters typed in quick succession add up), and Enter on a row is
// reported as a double click instead of pressing the dialog's default button.
class RowListView : public QListView {
public:
    explicit RowListView(QWidget* parent);

    RowListModel& Rows() { return *model_; }
    const RowListModel& Rows() const { return *model_; }
    void SetRowHeight(int pixels);
    int RowHeight() const { return rowHeight_; }

    void keyboardSearch(const QString& typed) override;

    std::function<void()> onEnter;  // Enter on the current row
    BitmapLoader bitmaps;           // for the painter's bitmaps

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The source hears of the rows in view before they are drawn.
    void paintEvent(QPaintEvent* event) override;

private:
    RowListModel* model_;
    int rowHeight_ = 16;
    std::string typed_;
    QElapsedTimer sinceTyped_;
};

// Paints each row as the handler's painter describes it.
class RowPainterDelegate : public QStyledItemDelegate {
public:
    RowPainterDelegate(RowListView& view, RowPainter painter, BitmapLoader bitmaps);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    RowListView& view_;
    const QPixmap& Bitmap(const std::string& name) const;

    RowPainter painter_;
    BitmapLoader bitmaps_;
    mutable std::map<std::string, QPixmap> loaded_;
};

}  // namespace tunedex
