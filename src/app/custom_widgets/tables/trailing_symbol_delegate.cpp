/*
 * Wraps the table's own cell delegate for one column and paints a symbol over the end of each
 * input box. Calls are forwarded to that delegate, and paint adds the symbol after it has drawn
 * the cell. The wrapped delegate is held through a QPointer, so once it is destroyed each
 * forwarding method takes a fallback instead of following a dangling pointer.
 */
#include "app/custom_widgets/tables/trailing_symbol_delegate.h"

#include "app/custom_widgets/tables/grid_cell_delegate.h"

#include <QtGui/QPainter>

#include <cmath>

namespace grid {

namespace {

constexpr qreal kTrailingSymbolSize = 18;
constexpr qreal kTrailingBoxInset = 8; // from the box's end, as the text keeps from its start
constexpr qreal kTrailingGap = 6;      // between the text's room and the symbol

// False both for an index that yields no cell and for a cell with other content.
bool cellHasInputBox(const QModelIndex& index)
{
    const std::optional<GridCell> cell = gridCellAt(index);
    return cell && std::holds_alternative<InputCell>(cell->content);
}

} // namespace

TrailingSymbolDelegate::TrailingSymbolDelegate(GridCellDelegate* cells, MaterialIcon symbol, TableLook look, QObject* parent)
    : QStyledItemDelegate(parent),
      m_cells(cells),
      m_symbol(symbol),
      m_look(look)
{}

// Works from the box the wrapped delegate reports, so the symbol follows its layout. Unscaled,
// with the box's right() at 200 and its height 36, the symbol's right() is 192, its left 175, and
// it starts 9 below the box's top.
QRect TrailingSymbolDelegate::symbolRect(const QRect& cellRect, const QModelIndex& index) const
{
    if (!m_cells || !cellHasInputBox(index))
        return {};
    const QRect box = m_cells->inputBoxRect(m_cells->contentRect(cellRect, index));
    const int side = qRound(m_look.scaled(kTrailingSymbolSize));
    QRect symbol(0, 0, side, side);
    symbol.moveRight(box.right() - qRound(m_look.scaled(kTrailingBoxInset)));
    symbol.moveTop(box.top() + (box.height() - side) / 2);
    // In a box too small for the symbol the part outside is dropped; with no overlap the result is
    // empty and paint skips it.
    return symbol.intersected(box);
}

// Unscaled this is 18 + 6 = 24; the inset at the box's end is not included. Rounding up avoids
// giving too little room.
qreal TrailingSymbolDelegate::symbolRoom() const
{
    return std::ceil(m_look.scaled(kTrailingSymbolSize) + m_look.scaled(kTrailingGap));
}

QColor TrailingSymbolDelegate::symbolColor() const
{
    return m_look.pick(0x475569, 0x94A3B8);
}

void TrailingSymbolDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_cells) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell goes first, since it would otherwise paint over the symbol.
    m_cells->paint(painter, option, index);
    const QRect symbol = symbolRect(option.rect, index);
    if (symbol.isEmpty())
        return;
    painter->save();
    // The device pixel ratio is passed along so the symbol is rendered for the screen it is drawn
    // on.
    painter->drawPixmap(symbol,
                        materialicons::pixmap(m_symbol, symbol.height(), symbolColor(), painter->device()->devicePixelRatioF()));
    painter->restore();
}

// Leaves the symbol's room out: whoever sizes the column has to add symbolRoom.
QSize TrailingSymbolDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return m_cells ? m_cells->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
}

QWidget* TrailingSymbolDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A null editor tells the view that there is nothing to open.
    return m_cells ? m_cells->createEditor(parent, option, index) : nullptr;
}

void TrailingSymbolDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_cells)
        m_cells->setEditorData(editor, index);
}

void TrailingSymbolDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (m_cells)
        m_cells->setModelData(editor, model, index);
}

void TrailingSymbolDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    if (m_cells)
        m_cells->updateEditorGeometry(editor, option, index);
}

bool TrailingSymbolDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    return m_cells ? m_cells->helpEvent(event, view, option, index) : QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool TrailingSymbolDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    // The table's delegate reads taps on its cells (a read-only box's tap opens its picker).
    auto* cells = static_cast<QAbstractItemDelegate*>(m_cells.data());
    // QStyledItemDelegate declares editorEvent protected while the abstract base has it public, so
    // the call goes through the base and still reaches the override. False leaves the event
    // unhandled.
    return cells ? cells->editorEvent(event, model, option, index) : false;
}

} // namespace grid
