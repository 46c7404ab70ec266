// The one delegate of the data grid: it paints GridCell descriptors (grid_cell.h) and creates the
// table's single live editor for click-to-edit cells. Taps on actions, thumbnails and read-only
// input cells and tick boxes come back as actionTriggered(index, actionId); a destructive action is reported
// only after the owner's confirmer said yes.
//
// Editing: a click on an editable input cell opens the editor; Enter, Tab, Shift-Tab (or
// Ctrl-Tab), the arrows at the text's edge and focus loss all commit the text to the model through
// setData(Qt::EditRole) before editing moves on, so tabbing away never loses a value. Escape
// drops the edit. Where editing moves is asked of this table's own model (cell_navigation.h):
// Tab wraps through the table's editable cells row by row, arrows stop at the table's edge.
// The model returns Qt::ItemIsEditable for the editable input cells.
#pragma once

#include "app/custom_widgets/controls/quantity_control.h"
#include "app/custom_widgets/tables/grid_cell.h"
#include "app/custom_widgets/tables/table_look.h"

#include <QtCore/QHash>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

#include <chrono>
#include <functional>
#include <memory>

class QAbstractItemView;
class RowImagePainter;

namespace grid {

class ThumbnailHover;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Asks the user `question` (under `title`, the action's own, empty when it names none); calls
    // `proceed` only on a yes.
    using Confirmer = std::function<void(const QString& question, const QString& title, std::function<void()> proceed)>;

    explicit GridCellDelegate(TableLook look = {}, QObject* parent = nullptr);
    ~GridCellDelegate() override;

    // Without a confirmer destructive actions are refused (and said so in the log).
    void setConfirmer(Confirmer confirmer) { m_confirmer = std::move(confirmer); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The cells of `column` keep `pixels` free at their right end (the table's upright scroll
    // bar lies over the rows there); -1 for none. The row's band still runs under the bar.
    void setTrailingInset(int column, int pixels);
    // The part of the cell at `cellRect` that its content uses: the cell less that inset.
    QRect contentRect(const QRect& cellRect, const QModelIndex& index) const;

    // Where each part of a cell sits in `cellRect` (shared by painting and hit testing).
    QRect inputBoxRect(const QRect& cellRect) const;
    std::vector<QRect> actionRects(const QRect& cellRect, const ActionsCell& cell) const;
    QRect imageRect(const QRect& cellRect) const;
    QRect imageRect(const QRect& cellRect, const ImageCell& cell) const;
    // A thumbnail grows about its centre while the pointer is over it, easing to
    // kThumbnailHoverScale over kThumbnailHoverTime and back once the pointer leaves it; image
    // pickers and person avatars keep their size. The scale `index`'s thumbnail is drawn at now.
    static constexpr qreal kThumbnailHoverScale = 1.1;
    static constexpr std::chrono::milliseconds kThumbnailHoverTime{200};
    qreal thumbnailScale(const QModelIndex& index) const;
    QRect checkRect(const QRect& cellRect) const;
    // The pill and the button of a count-and-action cell, side by side and centred together.
    std::pair<QRectF, QRectF> countActionRects(const QRect& cellRect, const CountActionCell& cell) const;
    // The quantity control's parts, centred in `cellRect`.
    kit::quantity::Parts quantityParts(const QRect& cellRect, const QuantityCell& cell) const;
    // The type pill's and the stock pill's boxes (empty for a pill not shown), from the cell's start.
    std::pair<QRectF, QRectF> catalogPillRects(const QRect& cellRect, const CatalogPillsCell& cell) const;

    // The width `cell` needs to be drawn whole on one line, its insets included (0: it has no
    // content of its own to keep).
    qreal naturalWidth(const GridCell& cell) const;
    // Only text (a plain text cell, a name over its subtitle, a value in an input box) may be drawn
    // narrower than its natural width: it wraps or is elided, and the table shows all of it on
    // hover (an editable value also in its editor). Amounts,
    // states, pictures and controls are kept whole.
    static bool mayShrink(const GridCell& cell);
    // What the cell reads as, for a tooltip: its text, an amount as drawn, a state's label.
    static QString cellText(const GridCell& cell);
    // The least width at which a text cell of two lines shows all of its text without breaking a
    // word ("Demo" over "Administrator"), or a status pill its label on at most two lines; the
    // natural width for every other cell.
    qreal wrappedWidth(const GridCell& cell) const;
    // Whether `cell`, drawn in a cell `width` wide, shows less than all of its text.
    bool cutsText(const GridCell& cell, qreal width) const;

Q_SIGNALS:
    void actionTriggered(const QModelIndex& index, const QString& actionId);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void activate(const QModelIndex& index, const CellAction& action);
    void openActionsMenu(QAbstractItemView* view, const QModelIndex& index, const ActionsCell& cell, const QRect& anchor);
    // Commits the open editor, closes it and opens the editor of `target` (when valid).
    void moveEditing(QWidget* editor, const QModelIndex& target);

    TableLook m_look;
    Confirmer m_confirmer;
    int m_insetColumn = -1;
    int m_inset = 0;
    mutable std::unique_ptr<RowImagePainter> m_images;
    mutable QPointer<QAbstractItemView> m_imageView;
    mutable std::unique_ptr<ThumbnailHover> m_hover;
    mutable bool m_spinnerTick = false; // a repaint for a picker's spinner is pending
    mutable QPersistentModelIndex m_editing;
    mutable QPointer<QAbstractItemView> m_editingView;
};

// The descriptor under kGridCellRole, or nothing when the index has none.
std::optional<GridCell> gridCellAt(const QModelIndex& index);

} // namespace grid
