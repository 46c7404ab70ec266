/*
 * Paints GridCell descriptors in an item view, measures them for column sizing, and turns clicks
 * and keys on them into action signals or edits. Geometry lives in shared rectangle methods that
 * painting and hit testing both call, so a button is clicked exactly where it is drawn; the width
 * methods repeat the painter's fonts and insets and must change with it. Indexes without a
 * GridCell mostly go to the stock Qt delegate. State is small: the trailing inset of one column,
 * the image painter and hover helper of the last view painted, and the cell now being edited,
 * which createEditor sets and moveEditing clears.
 */
#include "app/custom_widgets/tables/grid_cell_delegate.h"

#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "app/custom_widgets/tables/cell_navigation.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/log.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>
#include <QtGui/QValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

constexpr auto kEditIcon = MaterialIcon(0xe3c9);
constexpr auto kVisibilityIcon = MaterialIcon(0xe8f4);
constexpr auto kMoreVertIcon = MaterialIcon(0xe5d4);
constexpr auto kVisibilityOffIcon = MaterialIcon(0xe8f5);
constexpr auto kAddIcon = MaterialIcon(0xe145);
constexpr auto kApproveIcon = MaterialIcon(0xe5ca);
constexpr auto kCheckBoxIcon = MaterialIcon(0xe834);
constexpr auto kCheckBoxBlankIcon = MaterialIcon(0xe835);
constexpr auto kCheckCircleIcon = MaterialIcon(0xe86c);
constexpr auto kCancelIcon = MaterialIcon(0xe5c9);
// Stands in when an input rule gives a maximum below 1, so a rule left without a limit still has
// an upper bound.
constexpr qint64 kDefaultInputMaximum = 112233445555;

// The symbol each kind of row action is drawn with, in the row and in its menu alike.
MaterialIcon actionSymbol(ActionIcon icon)
{
    // There is no default case, so a compiler with switch warnings on can point out an action kind
    // that was added without a symbol. The return after the switch covers a value outside the
    // enumeration.
    switch (icon) {
    case ActionIcon::Delete: return MaterialIcon::deleteOutline;
    case ActionIcon::Edit: return kEditIcon;
    case ActionIcon::Hide: return kVisibilityOffIcon;
    case ActionIcon::Add: return kAddIcon;
    case ActionIcon::Approve: return kApproveIcon;
    case ActionIcon::Reject:
    case ActionIcon::Remove: return MaterialIcon::close;
    case ActionIcon::View:
    case ActionIcon::ViewDetails: return kVisibilityIcon;
    case ActionIcon::Expand: return MaterialIcon(0xe5cc);   // chevron_right
    case ActionIcon::Collapse: return MaterialIcon(0xe5cf); // expand_more
    case ActionIcon::OpenInNew: return MaterialIcon(0xe89e);
    case ActionIcon::Resume: return MaterialIcon::playArrow;
    }
    return kVisibilityIcon;
}

// Whole numbers only, at most the rule's maximum; an empty text is accepted (the cell shows its hint).
class WholeNumberValidator : public QValidator {
public:
    // A maximum of zero or less is read as "no limit given" and not as a limit, so a field that
    // accepts nothing but 0 can't be asked for through this rule.
    WholeNumberValidator(qint64 maximum, QObject* parent)
        : QValidator(parent),
          m_maximum(maximum < 1 ? kDefaultInputMaximum : maximum)
    {}
    // Intermediate is not used, so the line edit refuses a bad keystroke at once instead of
    // waiting for the end of the edit. With a maximum of 50, "5" is accepted and typing a 1 after
    // it is refused, because 51 is over.
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Acceptable;
        // Comparing with '0' and '9' shuts out signs, spaces and digits of other scripts, some of
        // which a general digit test would let through.
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        bool ok = false;
        const qint64 value = input.toLongLong(&ok);
        // A run of digits too long for 64 bits makes the conversion fail, and ok turns that into a
        // refusal before the value is compared.
        return ok && value <= m_maximum ? Acceptable : Invalid;
    }

private:
    qint64 m_maximum;
};

// The view selects all of a line editor's text after filling it; editing here starts with the
// caret at the end instead, so a click and a typed digit add to the value rather than replace it.
class CellLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The view fills the editor and selects its text before showing it, so the show event comes
    // late enough to undo the selection. end(false) moves the caret without marking text.
    void showEvent(QShowEvent* event) override
    {
        QLineEdit::showEvent(event);
        end(false);
    }
};

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// Up to `maxLines` lines of plain text in `rect`, the last one cut with an ellipsis.
void drawLines(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, int maxLines,
               Qt::Alignment horizontal)
{
    // The lines are centred as one block: two lines of 16 in a rectangle 40 high start 4 below its
    // top. A maxLines of zero or less draws nothing. A block taller than the rectangle starts
    // above it, since the offset is then negative, and nothing is clipped here.
    const QFontMetricsF metrics(font);
    const QStringList lines = maxLines > 0 ? kit::cutToLines(text, font, rect.width(), maxLines) : QStringList{};
    const qreal height = lines.size() * metrics.height();
    qreal y = rect.top() + (rect.height() - height) / 2;
    painter->setFont(font);
    for (const QString& line : lines) {
        painter->drawText(QRectF(rect.left(), y, rect.width(), metrics.height()), horizontal | Qt::AlignVCenter, line);
        y += metrics.height();
    }
}

// A status pill's label broken at word boundaries to fit `room`; a word wider than the room keeps
// a line of its own.
QStringList pillLabelLines(const QString& label, const QFont& font, qreal room)
{
    QTextLayout layout(label, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, because it decides
        // how much text the line takes. The floor of 1 keeps a zero or negative room from reaching
        // the layout, and trimming drops the space left at a break.
        line.setLineWidth(std::max<qreal>(1, room));
        lines << label.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The lines a pill's label may take where its cell is too narrow for one: two fit a row.
constexpr int kPillLines = 2;

} // namespace

// An empty result tells callers to fall back to the stock delegate; an invalid index ends there
// too, as its data is an invalid variant. The cell returned is a copy, so a pointer taken into its
// content is good only as long as the caller keeps the optional.
std::optional<GridCell> gridCellAt(const QModelIndex& index)
{
    const QVariant value = index.data(kGridCellRole);
    if (!value.canConvert<GridCell>())
        return std::nullopt;
    return value.value<GridCell>();
}

GridCellDelegate::GridCellDelegate(TableLook look, QObject* parent) : QStyledItemDelegate(parent), m_look(look) {}

GridCellDelegate::~GridCellDelegate() = default;

// Painting, the editor's placement and the tooltip test share this box, which is what makes the
// live editor land on the painted field. At a scale of 1, a cell 100 by 48 at the origin gives a
// box at 4, 8 that is 92 wide and 32 high.
QRect GridCellDelegate::inputBoxRect(const QRect& cellRect) const
{
    const int side = qRound(m_look.scaled(4)), height = qRound(m_look.scaled(32));
    QRect box(cellRect.left() + side, 0, cellRect.width() - 2 * side, height);
    box.moveTop(cellRect.top() + (cellRect.height() - height) / 2);
    return box;
}

// Both the painter and the click test use this square, so a click beside the tick box does not
// toggle it.
QRect GridCellDelegate::checkRect(const QRect& cellRect) const
{
    const int side = qRound(m_look.scaled(24));
    QRect box(0, 0, side, side);
    box.moveCenter(cellRect.center());
    return box;
}

namespace {

// Pickers and person avatars stay still. Hover tracking and painting both ask this, so neither can
// grow a cell that the other treats as fixed.
bool growsOnHover(const ImageCell& cell)
{
    return !cell.picker && cell.fallback != ImageCell::Fallback::PersonAvatar;
}

} // namespace

// The hover growth of a view's thumbnails. A cell painter keeps nothing between paints, so the
// growing (and shrinking) scales live here, one motion per thumbnail that is not at rest, and
// each step repaints only that cell.
class ThumbnailHover : public QObject {
public:
    ThumbnailHover(const GridCellDelegate* delegate, QAbstractItemView* view)
        : m_delegate(delegate),
          m_view(view)
    {
        // Moves without a button pressed reach the viewport only while it tracks the mouse.
        view->viewport()->setMouseTracking(true);
        // The filter sits on the viewport because an item view receives its mouse events there and
        // not on the view itself.
        view->viewport()->installEventFilter(this);
    }

    QAbstractItemView* view() const { return m_view; }

    // The motion runs from 0 at rest to 1 fully grown and is mapped onto 1 to
    // kThumbnailHoverScale, so a motion at one half gives the midpoint of the two. A thumbnail
    // without an entry is at rest and gets 1.
    qreal scale(const QModelIndex& index) const
    {
        for (const Growth& g : m_growths) {
            if (g.index == index)
                return 1 + (GridCellDelegate::kThumbnailHoverScale - 1) * g.motion->value();
        }
        return 1;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The view is held weakly, so events that arrive while it is being torn down are let go
        // here. The filter only watches: it returns false on every path, and the view goes on
        // handling the same events.
        if (!m_view || object != m_view->viewport())
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            pointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            pointAt(static_cast<QHoverEvent*>(event)->position().toPoint());
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            // Leaving the viewport counts as pointing at nothing, which sends the last thumbnail
            // back to rest; without it the picture would stay enlarged after the pointer had gone.
            hoverOn({});
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The persistent index lets a running motion follow its row through sorting and insertion. The
    // motion is owned by pointer, so it keeps its address when the vector grows or drops entries.
    struct Growth {
        QPersistentModelIndex index;
        std::unique_ptr<KitMotion> motion;
    };

    void pointAt(QPoint at)
    {
        const QModelIndex index = m_view->indexAt(at);
        const std::optional<GridCell> cell = gridCellAt(index);
        const auto* image = cell ? std::get_if<ImageCell>(&cell->content) : nullptr;
        // The pointer is tested against the resting box, not the enlarged one, so the hover ends
        // at the same edge where it began. contentRect comes first because the painter places the
        // picture inside the inset cell as well.
        const bool over = image && growsOnHover(*image) &&
            m_delegate->imageRect(m_delegate->contentRect(m_view->visualRect(index), index), *image).contains(at);
        hoverOn(over ? index : QModelIndex());
    }

    void hoverOn(const QModelIndex& target)
    {
        // Mouse moves arrive in a stream, and this test lets the work below run only when the
        // target changes. An invalid target equals an empty m_hovered, so moving over blank space
        // costs nothing.
        if (QModelIndex(m_hovered) == target)
            return;
        m_hovered = target;
        // Thumbnails back at rest (or whose rows are gone) need no motion any more.
        std::erase_if(m_growths, [](const Growth& g) {
            // Both halves of the second test are needed: a motion that has stopped at 1 belongs to
            // a grown thumbnail and must stay, and one that still runs may only be passing through
            // a value near 0.
            return !g.index.isValid() || (!g.motion->running() && g.motion->value() == 0);
        });
        bool known = false;
        for (Growth& g : m_growths) {
            const bool grow = g.index == target;
            known = known || grow;
            // One pass sends the target towards 1 and the others towards 0. If the pointer comes
            // back to a thumbnail that is still shrinking, its own entry is turned round and known
            // stops a second one from being added, which scale() would not see because it takes
            // the first match.
            g.motion->animateTo(grow ? 1 : 0, GridCellDelegate::kThumbnailHoverTime, QEasingCurve::Linear);
        }
        if (!target.isValid() || known)
            return;
        QPersistentModelIndex index(target);
        // The callback holds the view weakly and the index persistently instead of capturing this
        // object, and does nothing once either is gone. visualRect is asked at each step, so the
        // right cell is repainted after scrolling or a row move.
        auto motion = std::make_unique<KitMotion>(0, [view = m_view, index](qreal) {
            if (view && index.isValid())
                view->viewport()->update(view->visualRect(index));
        });
        motion->animateTo(1, GridCellDelegate::kThumbnailHoverTime, QEasingCurve::Linear);
        m_growths.push_back({index, std::move(motion)});
    }

    const GridCellDelegate* m_delegate;
    QPointer<QAbstractItemView> m_view;
    // Invalid while no growing thumbnail is under the pointer. It goes invalid by itself when its
    // row is removed.
    QPersistentModelIndex m_hovered;
    std::vector<Growth> m_growths;
};

qreal GridCellDelegate::thumbnailScale(const QModelIndex& index) const
{
    // The hover helper is created only when a picture cell is first painted in a view, so until
    // then the scale is 1.
    return m_hover ? m_hover->scale(index) : 1;
}

QRect GridCellDelegate::imageRect(const QRect& cellRect) const
{
    const int side = qRound(m_look.scaled(35));
    return {cellRect.left() + qRound(m_look.scaled(12)), cellRect.top() + (cellRect.height() - side) / 2, side, side};
}

QRect GridCellDelegate::imageRect(const QRect& cellRect, const ImageCell& cell) const
{
    // A picker has its own fixed side and ignores centredSide. The other cells are centred only
    // with a side above zero; the rest use the box at the start of the cell.
    if (!cell.picker && cell.centredSide <= 0)
        return imageRect(cellRect);
    const int side = qRound(m_look.scaled(cell.picker ? 38 : cell.centredSide));
    QRect box(0, 0, side, side);
    box.moveCenter(cellRect.center());
    return box;
}

std::pair<QRectF, QRectF> GridCellDelegate::countActionRects(const QRect& cellRect, const CountActionCell& cell) const
{
    // The text here is measured in the font the painter uses, and the painter adds the same dot,
    // gap and padding, so a change to one of them has to be made in both. Without a count the
    // pill's width and the space after it are both zero, and the button alone is centred.
    const QFontMetricsF pillMetrics(m_look.font(12, 600)), buttonMetrics(m_look.font(12, 600));
    const qreal dot = m_look.scaled(10), gap = m_look.scaled(6), padX = m_look.scaled(10), height = m_look.scaled(30);
    const QRectF pill(0, 0, cell.showCount ? padX * 2 + dot + gap + pillMetrics.horizontalAdvance(QString::number(cell.count)) : 0,
                      height);
    const QRectF button(0, 0, m_look.scaled(14) * 2 + buttonMetrics.horizontalAdvance(cell.buttonText), height);
    const qreal between = cell.showCount ? m_look.scaled(12) : 0;
    const qreal total = pill.width() + between + button.width();
    const QPointF centre = QRectF(cellRect).center();
    // The group is centred but not let past the left edge. With a pill of 60, a space of 12 and a
    // button of 80, the total is 152: a cell 200 wide starts it at 24, while one 120 wide would
    // start it at -16 and is held at 4, so the excess runs off to the right.
    const qreal left = std::max<qreal>(cellRect.left() + m_look.scaled(4), centre.x() - total / 2);
    const qreal top = centre.y() - height / 2;
    return {pill.translated(left, top), button.translated(left + pill.width() + between, top)};
}

namespace {

// Keeps the cell descriptor apart from the control's own enumeration. A value outside the known
// ones is shown as the add button.
kit::quantity::Shown quantityShown(QuantityCell::Shown shown)
{
    switch (shown) {
    case QuantityCell::Shown::AddButton: return kit::quantity::Shown::addButton;
    case QuantityCell::Shown::Circle: return kit::quantity::Shown::circle;
    case QuantityCell::Shown::Pill: return kit::quantity::Shown::pill;
    }
    return kit::quantity::Shown::addButton;
}

} // namespace

// Painting, width measuring and click testing all take their parts from this call, so they agree
// on where minus, body and plus lie.
kit::quantity::Parts GridCellDelegate::quantityParts(const QRect& cellRect, const QuantityCell& cell) const
{
    return kit::quantity::layout(quantityShown(cell.shown), cell.count, QRectF(cellRect), Qt::AlignCenter);
}

std::pair<QRectF, QRectF> GridCellDelegate::catalogPillRects(const QRect& cellRect, const CatalogPillsCell& cell) const
{
    const qreal inset = m_look.scaled(12);
    const qreal available = std::max<qreal>(cellRect.width() - 2 * inset, 0);
    qreal x = cellRect.left() + inset;
    // place() moves x along as it goes, so the type pill has to be placed before the stock pill.
    // In a cell 200 wide at scale 1 with a type pill of 60, the stock pill starts at 12 + 60 + 4 =
    // 76 and is offered the remaining 112.
    const auto place = [&](const QString& label, const PosPillLook& look) {
        // An empty label takes no room and leaves x alone, so a lone stock pill starts at the
        // normal inset. The painter recognises the empty rectangle and skips it.
        if (label.isEmpty())
            return QRectF();
        const QSizeF size = pos_pills::size(label, look, std::max<qreal>(cellRect.left() + inset + available - x, 0));
        const QRectF box(QPointF(x, cellRect.top() + (cellRect.height() - size.height()) / 2), size);
        x += size.width() + m_look.scaled(4);
        return box;
    };
    const QRectF type = place(cell.typeLabel, PosCatalogTypePill::lookFor(cell.typeLabel));
    const QRectF stock = place(cell.stockLabel, PosCatalogStockPill::lookFor(cell.stockLow, cell.stockOut));
    return {type, stock};
}

// Returns one rectangle per action in the order of cell.actions, and callers use the position to
// find the action. The menu form is the exception: it returns a single rectangle for the button,
// even when there are no actions.
std::vector<QRect> GridCellDelegate::actionRects(const QRect& cellRect, const ActionsCell& cell) const
{
    std::vector<QRect> rects;
    if (cell.asMenu) {
        // The menu button sits at the right end of the cell.
        const int side = qRound(m_look.scaled(36));
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to reach the true
        // edge. In a cell 200 wide at the origin, the button's left side is 200 - 12 - 36 = 152.
        rects.emplace_back(cellRect.right() + 1 - qRound(m_look.scaled(12)) - side,
                           cellRect.top() + (cellRect.height() - side) / 2, side, side);
        return rects;
    }
    if (cell.worded) {
        const QFontMetricsF metrics(m_look.font(12, 600));
        const int height = qRound(m_look.scaled(30)), padX = qRound(m_look.scaled(8)), gap = qRound(m_look.scaled(6));
        int x = cellRect.left() + qRound(m_look.scaled(8));
        for (const CellAction& action : cell.actions) {
            // The label width is rounded up so that turning it into whole pixels can't make the
            // button narrower than its words.
            const int width = int(std::ceil(metrics.horizontalAdvance(action.label))) + 2 * padX;
            rects.emplace_back(x, cellRect.top() + (cellRect.height() - height) / 2, width, height);
            x += width + gap;
        }
        return rects;
    }
    const int gap = qRound(m_look.scaled(cell.gap));
    const QFontMetricsF chipMetrics(m_look.font(12, 600));
    const int margin = qRound(m_look.scaled(12));
    int x = cellRect.left() + margin;
    for (const CellAction& action : cell.actions) {
        const int icon = qRound(m_look.scaled(action.iconSize)), inset = qRound(m_look.scaled(action.inset));
        // A plain button is a square. With an icon of 20 and an inset of 6 its side is 32, and a
        // chip with a label 40 wide takes 32 + 2 + 40 + 6 = 80 at the same height.
        const int side = icon + 2 * inset;
        // A chip: its icon, a small gap, its label, between the icon button's insets.
        const int width = action.chip ? side + qRound(m_look.scaled(2)) + int(std::ceil(chipMetrics.horizontalAdvance(action.label))) + inset
                                      : side;
        rects.emplace_back(x, cellRect.top() + (cellRect.height() - side) / 2, width, side);
        x += width + gap;
    }
    // A cell with text beside its buttons is left at full size, since there the text gives way by
    // being cut with an ellipsis.
    if (cell.shrinkToFit && cell.text.isEmpty() && !rects.empty()) {
        // The whole row, gaps and all, scaled about its start so it ends at the cell's margin.
        const int start = cellRect.left() + margin;
        const int natural = rects.back().right() + 1 - start;
        const int room = std::max(0, cellRect.width() - 2 * margin);
        if (natural > room) {
            // Offsets and sizes are scaled by the same factor, so the gaps shrink too. Two buttons
            // of 45 with a gap of 5 need 95; with room for 76 the factor is 0.8, each button
            // becomes 36 wide, and the second starts 40 in and ends at 76. The lower bound of 1
            // keeps a button from vanishing in a cell without room.
            const qreal f = qreal(room) / natural;
            for (QRect& r : rects) {
                const int left = start + qRound((r.left() - start) * f);
                const int width = std::max(1, qRound(r.width() * f));
                const int height = std::max(1, qRound(r.height() * f));
                r = QRect(left, cellRect.top() + (cellRect.height() - height) / 2, width, height);
            }
        }
    }
    return rects;
}

// Gives the width at which the content is drawn whole on one line. It repeats the fonts, insets
// and limits of paint(), so a change there that is not made here gives columns that are too narrow
// or too wide.
qreal GridCellDelegate::naturalWidth(const GridCell& cell) const
{
    const qreal inset12 = m_look.scaled(12);
    // Text that is centred has no inset of its own; it is given a little room at each side too.
    const auto sides = [&](CellAlign align, qreal extra) {
        return align == CellAlign::Left ? 2 * (inset12 + extra) : 2 * m_look.scaled(8);
    };
    const auto advance = [](const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); };
    const qreal width = std::visit(
        [&](const auto& content) -> qreal {
            using T = std::decay_t<decltype(content)>;
            // The text is measured with its whitespace collapsed, as on a single line, and the
            // widest detail line may win over it. The weight follows the tone because bold text is
            // wider, and the wrong weight would cut unread rows.
            if constexpr (std::is_same_v<T, TextCell>) {
                const int weight = content.tone == TextTone::Unread ? 700 : 500;
                qreal widest = advance(m_look.font(14, weight), content.text.simplified());
                for (const QString& detail : content.details)
                    widest = std::max(widest, advance(m_look.font(12, 400), detail));
                return widest + sides(content.align, content.extraHorizontalInset);
            } else if constexpr (std::is_same_v<T, MoneyCell>) {
                return advance(m_look.font(14, 500), cellText(cell)) + sides(content.align, 0);
            } else if constexpr (std::is_same_v<T, StatusCell>) {
                const bool chip = content.shape == StatusCell::Shape::Chip;
                const qreal dot = m_look.scaled(chip ? 7 : 8), gap = m_look.scaled(chip ? 4 : 6);
                const qreal padX = m_look.scaled(chip ? 6 : 12);
                qreal pill = padX * 2 + dot + gap + advance(m_look.font(12, 500), content.label);
                // The painter holds chips to the same limits, so a short label still asks for 72
                // and a long one never for more than 100, after which its label is elided.
                if (chip)
                    pill = std::clamp(pill, m_look.scaled(72), m_look.scaled(100));
                // Drawn from the start inset; at its end a small gap to the next column is enough.
                return pill + (content.align == CellAlign::Left ? inset12 + m_look.scaled(6) : 2 * m_look.scaled(8));
            } else if constexpr (std::is_same_v<T, ImageCell>) {
                // The probe rectangle only has to exist: the box's side does not depend on it, and
                // nothing but the width is read.
                return imageRect(QRect(0, 0, 1000, 100), content).width() + 2 * inset12;
            } else if constexpr (std::is_same_v<T, ContactCell>) {
                return std::max(advance(m_look.font(14, 500), content.name), advance(m_look.font(12, 400), content.subtitle))
                    + 2 * inset12;
            } else if constexpr (std::is_same_v<T, ActionsCell>) {
                // The probe starts at 0 and is far wider than a row of buttons needs, so
                // shrinkToFit stays idle and the last right edge plus 1 is the distance used, left
                // margin included.
                const std::vector<QRect> rects = actionRects(QRect(0, 0, 10000, 100), content);
                if (content.asMenu)
                    return m_look.scaled(36) + 2 * inset12;
                const qreal buttons = rects.empty() ? inset12 : rects.back().right() + 1 + m_look.scaled(8);
                if (content.text.isEmpty())
                    return rects.empty() ? 0 : rects.back().right() + 1 + inset12;
                return buttons + advance(m_look.font(14, 500), content.text) + inset12;
            } else if constexpr (std::is_same_v<T, InputCell>) {
                // What is measured is what will be shown: the hint for a blank value, else the
                // trimmed value. The additions are the text's inset inside the box, 8 a side, and
                // the box's inset inside the cell, 4 a side.
                const QString shown = content.value.trimmed().isEmpty() ? content.hint : content.value.trimmed();
                return advance(m_look.font(14, 500), shown) + 2 * m_look.scaled(8) + 2 * m_look.scaled(4);
            } else if constexpr (std::is_same_v<T, CheckCell>) {
                return m_look.scaled(content.mark ? 18 : 24) + 2 * inset12;
            } else if constexpr (std::is_same_v<T, CountActionCell>) {
                const auto [pill, button] = countActionRects(QRect(0, 0, 10000, 100), content);
                return pill.width() + (content.showCount ? m_look.scaled(12) : 0) + button.width() + 2 * m_look.scaled(4);
            } else if constexpr (std::is_same_v<T, QuantityCell>) {
                return quantityParts(QRect(0, 0, 10000, 100), content).whole.width() + 2 * m_look.scaled(8);
            } else if constexpr (std::is_same_v<T, CatalogPillsCell>) {
                const auto [type, stock] = catalogPillRects(QRect(0, 0, 10000, 100), content);
                const qreal end = std::max(type.right(), stock.right());
                // With both labels empty the two rectangles end at 0, and the column is asked for
                // no width at all, not even the inset.
                return end <= 0 ? 0 : end + inset12;
            } else {
                return 0;
            }
        },
        cell.content);
    // Rounding up keeps a column of whole pixels from falling a fraction short of its content,
    // which would be enough to elide it.
    return std::ceil(width);
}

// Finds a smaller width at which wrapping text still shows whole. It trades lines for width in
// pills and in text cells allowed two or more lines; the rest get their natural width back. The
// result is held to the natural width by the bound in each search.
qreal GridCellDelegate::wrappedWidth(const GridCell& cell) const
{
    const qreal natural = naturalWidth(cell);
    if (const auto* status = std::get_if<StatusCell>(&cell.content); status && status->shape == StatusCell::Shape::Pill) {
        // The label over at most two lines, its words whole: from the widest word, or the label
        // shared evenly, up in small steps.
        const QFont font = m_look.font(12, 500);
        const QFontMetricsF metrics(font);
        const qreal one = metrics.horizontalAdvance(status->label);
        // Padding and dot are found by subtraction from the natural width, so their sizes need not
        // be repeated for the pill here.
        const qreal sides = natural - one;
        qreal longest = 0;
        for (const QString& word : status->label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, metrics.horizontalAdvance(word));
        // A label 120 wide whose longest word is 50 starts at 60, half its length, and grows by 4
        // until the words fall on two lines. For a single word the start is already at the full
        // length or past it, so the loop is skipped and the natural width returned.
        for (qreal room = std::ceil(std::max(longest, one / kPillLines)); room < one; room += m_look.scaled(4))
            if (pillLabelLines(status->label, font, room).size() <= kPillLines)
                return std::min(natural, std::ceil(room + sides));
        return natural;
    }
    const auto* text = std::get_if<TextCell>(&cell.content);
    if (!text || text->maxLines < 2)
        return natural;
    const QString body = text->text.simplified();
    const QFont font = m_look.font(14, text->tone == TextTone::Unread ? 700 : 500);
    const QFontMetricsF metrics(font);
    const qreal sides = natural - metrics.horizontalAdvance(body);
    qreal longest = 0;
    for (const QString& word : body.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    // Counts lines with breaks between words only, so a trial width can't seem to fit by splitting
    // a word. The search starts no narrower than the longest word for the same reason.
    const auto lines = [&](qreal width) {
        QTextLayout layout(body, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int n = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++n;
        }
        layout.endLayout();
        return n;
    };
    // From the widest word, or the text shared evenly over its lines, up in small steps until it
    // fits: a few layouts of one short text.
    const qreal step = m_look.scaled(8);
    // A text 200 wide with two lines allowed and a longest word of 70 is tried at 100, then at 108
    // at scale 1, and so on. An even split rarely fits at first, because words do not divide
    // evenly. If nothing below the one-line width works, the natural width is returned.
    for (qreal width = std::ceil(std::max(longest, metrics.horizontalAdvance(body) / text->maxLines)); width < natural - sides;
         width += step)
        if (lines(width) <= text->maxLines)
            return std::min(natural, std::ceil(width + sides));
    return natural;
}

// Lists the contents that can lose width and stay usable, since their text is elided or they are
// empty. Buttons, pills, pictures and tick boxes are left out because a narrower column would cut
// into the control itself.
bool GridCellDelegate::mayShrink(const GridCell& cell)
{
    return std::holds_alternative<TextCell>(cell.content) || std::holds_alternative<ContactCell>(cell.content)
        || std::holds_alternative<InputCell>(cell.content) || std::holds_alternative<std::monostate>(cell.content);
}

// The plain text of a cell. Secondary lines follow on lines of their own, and contents without
// text, such as pictures, give an empty string. naturalWidth measures money cells by this result,
// so its format must stay the one the painter draws.
QString GridCellDelegate::cellText(const GridCell& cell)
{
    return std::visit(
        [](const auto& content) -> QString {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, TextCell>)
                return content.details.isEmpty() ? content.text.simplified()
                                                 : content.text.simplified() + QLatin1Char('\n') + content.details.join(QLatin1Char('\n'));
            else if constexpr (std::is_same_v<T, MoneyCell>)
                return content.currencyPrefix + QString::number(content.amount);
            else if constexpr (std::is_same_v<T, StatusCell>)
                return content.label;
            else if constexpr (std::is_same_v<T, ContactCell>)
                return content.subtitle.isEmpty() ? content.name : content.name + QLatin1Char('\n') + content.subtitle;
            else if constexpr (std::is_same_v<T, InputCell>)
                return content.value.trimmed();
            else if constexpr (std::is_same_v<T, CheckCell>)
                return content.label;
            else if constexpr (std::is_same_v<T, ActionsCell>)
                return content.text;
            else if constexpr (std::is_same_v<T, QuantityCell>)
                return QString::number(content.count);
            else if constexpr (std::is_same_v<T, CatalogPillsCell>)
                return content.typeLabel.isEmpty() || content.stockLabel.isEmpty()
                    ? content.typeLabel + content.stockLabel
                    : content.typeLabel + QStringLiteral(", ") + content.stockLabel;
            else
                return QString();
        },
        cell.content);
}

// Tells whether text would be shown incomplete at this width. Cells allowed several lines are laid
// out for real, pills are judged by their wrapped width, and the others by their one-line width.
bool GridCellDelegate::cutsText(const GridCell& cell, qreal width) const
{
    if (const auto* text = std::get_if<TextCell>(&cell.content); text && text->maxLines > 1) {
        // Two lines: cut when the wrapped text needs more lines than it may take.
        // As painted: the cell's insets at the start form, the whole cell when centred.
        const qreal inner = width - (text->align == CellAlign::Left ? 2 * (m_look.scaled(12) + text->extraHorizontalInset) : 0);
        // With no room left inside the insets the layout is skipped, and only a cell that has
        // something to show counts as cut.
        if (inner <= 0)
            return !text->text.trimmed().isEmpty();
        QTextLayout layout(text->text.simplified(), m_look.font(14, text->tone == TextTone::Unread ? 700 : 500));
        QTextOption option;
        // Breaking inside words is allowed here, unlike in wrappedWidth, because it brings an
        // overlong word to light: the word is split at the edge and the test below finds the
        // split.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        bool broken = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(inner);
            ++lines;
            // A word broken inside reads as cut too.
            const int end = line.textStart() + line.textLength();
            const QString all = layout.text();
            // A break with non-space characters on both sides fell inside a word. "Warehouse"
            // split after "Wareho" has an o and a u around the break and counts as cut, even if
            // both pieces fit the allowed lines.
            if (end < all.size() && end > 0 && !all[end - 1].isSpace() && !all[end].isSpace())
                broken = true;
        }
        layout.endLayout();
        return lines > text->maxLines || broken;
    }
    // A pill may take a second line, so it counts as cut only when its wrapped width does not fit.
    // The half pixel, here and below, keeps rounding alone from reporting a cut.
    if (const auto* status = std::get_if<StatusCell>(&cell.content); status && status->shape == StatusCell::Shape::Pill)
        return wrappedWidth(cell) > width + 0.5;
    return naturalWidth(cell) > width + 0.5;
}

// One column at a time can have the inset, so a second call replaces the first, and zero or fewer
// pixels turns it off. The amount is in device-independent pixels as given and is not passed
// through the look's scaling.
void GridCellDelegate::setTrailingInset(int column, int pixels)
{
    m_insetColumn = pixels > 0 ? column : -1;
    m_inset = std::max(0, pixels);
}

QRect GridCellDelegate::contentRect(const QRect& cellRect, const QModelIndex& index) const
{
    if (m_insetColumn < 0 || !index.isValid() || index.column() != m_insetColumn)
        return cellRect;
    // At least one pixel of the cell is left: an inset of 80 in a cell 50 wide takes 49. Painting,
    // editor placement, hover and clicks go through this method, so content and hit areas shift
    // together.
    return cellRect.adjusted(0, 0, -std::min(m_inset, std::max(0, cellRect.width() - 1)), 0);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const std::optional<GridCell> cell = gridCellAt(index);
    if (!cell) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem base = option;
    // The style draws just the item's panel, with its selection and hover state, from a copy of
    // the option. Text and icon are cleared there so that the content comes solely from the code
    // below.
    initStyleOption(&base, index);
    base.text.clear();
    base.icon = {};
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_PanelItemViewItem, &base, painter, widget);

    // The branches below change the clip, and one of them the transform. Their early returns leave
    // only the visitor, not paint(), so the restore at the end runs in those cases too; a return
    // placed outside the visitor would skip it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = contentRect(option.rect, index);
    const qreal inset12 = m_look.scaled(12);
    const auto textRect = [&](CellAlign align, qreal extra) {
        return align == CellAlign::Left ? QRectF(rect).adjusted(inset12 + extra, 0, -(inset12 + extra), 0) : QRectF(rect);
    };
    const auto horizontal = [](CellAlign align) { return align == CellAlign::Left ? Qt::AlignLeft : Qt::AlignHCenter; };

    std::visit(
        [&](const auto& content) {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, TextCell>) {
                QColor ink;
                int weight = 500;
                switch (content.tone) {
                case TextTone::Body: ink = m_look.pick(0x020617, 0xFFFFFF); break;
                case TextTone::Medium: ink = m_look.pick(0x1E293B, 0xF1F5F9); break;
                case TextTone::Unread:
                    ink = QColor::fromRgb(0xF44336);
                    weight = 700;
                    break;
                }
                painter->setPen(ink);
                const QRectF area = textRect(content.align, content.extraHorizontalInset);
                if (content.details.isEmpty()) {
                    drawLines(painter, area, content.text, m_look.font(14, weight), qMax(1, content.maxLines),
                              horizontal(content.align));
                } else {
                    // The text over its detail lines, the whole block centred in the row.
                    const QFont font = m_look.font(14, weight), small = m_look.font(12, 400);
                    const QFontMetricsF metrics(font), smallMetrics(small);
                    // The number of lines is estimated from the text's total width, so the block's
                    // height is known before drawing. Text 250 wide in an area of 100 would need 3
                    // and is held to a maxLines of 2. Both floors of 1 guard against empty text
                    // and an area without width.
                    const int lines = std::max(1, std::min(qMax(1, content.maxLines),
                                                           int(std::ceil(metrics.horizontalAdvance(content.text.simplified())
                                                                         / std::max<qreal>(1, area.width())))));
                    const qreal head = lines * metrics.height();
                    const qreal gap = m_look.scaled(2);
                    std::vector<QStringList> detailLines;
                    qreal total = head;
                    for (const QString& detail : content.details) {
                        detailLines.push_back(kit::cutToLines(detail, small, area.width(), qMax(1, content.detailLines)));
                        // A detail that yields no lines still counts as one, and the drawing loop
                        // moves down by one line for it, so the measured height and the drawn
                        // height agree.
                        total += gap + std::max<qsizetype>(1, detailLines.back().size()) * smallMetrics.height();
                    }
                    // A block taller than the row starts at the top and overflows below, so the
                    // main text stays visible and the details are what is lost.
                    qreal y = area.top() + std::max<qreal>(0, (area.height() - total) / 2);
                    drawLines(painter, QRectF(area.left(), y, area.width(), head), content.text, font, lines,
                              horizontal(content.align));
                    y += head;
                    painter->setPen(m_look.pick(0x475569, 0xCBD5E1));
                    painter->setFont(small);
                    for (const QStringList& detail : detailLines) {
                        y += gap;
                        for (const QString& line : detail) {
                            painter->drawText(QRectF(area.left(), y, area.width(), smallMetrics.height()),
                                              horizontal(content.align) | Qt::AlignVCenter, line);
                            y += smallMetrics.height();
                        }
                        if (detail.isEmpty())
                            y += smallMetrics.height();
                    }
                }
            } else if constexpr (std::is_same_v<T, MoneyCell>) {
                painter->setPen(m_look.pick(0x020617, 0xFFFFFF));
                drawLines(painter, textRect(content.align, 0), content.currencyPrefix + QString::number(content.amount),
                          m_look.font(14, 500), 1, horizontal(content.align));
            } else if constexpr (std::is_same_v<T, StatusCell>) {
                const bool chip = content.shape == StatusCell::Shape::Chip;
                // The chip's colours are fixed; the pill's follow the theme.
                const ResolvedStatusPillColors colours = chip
                    ? ResolvedStatusPillColors{content.background, content.foreground, content.dot.value_or(content.foreground)}
                    : resolveStatusPillColors(content.background, content.foreground, content.dot);
                const QFont font = m_look.font(12, 500);
                const QFontMetricsF metrics(font);
                const qreal dot = m_look.scaled(chip ? 7 : 8), gap = m_look.scaled(chip ? 4 : 6);
                const qreal padX = m_look.scaled(chip ? 6 : 12), padY = m_look.scaled(chip ? 3 : 6);
                qreal labelWidth = metrics.horizontalAdvance(content.label);
                qreal width = padX * 2 + dot + gap + labelWidth;
                QStringList lines{content.label};
                if (chip) {
                    width = std::clamp(width, m_look.scaled(72), m_look.scaled(100));
                    // A chip at its upper limit of 100 leaves 100 - 2 * 6 - 7 - 4 = 77 for the
                    // label at scale 1, and the elision further down cuts to that.
                    labelWidth = std::min(labelWidth, width - 2 * padX - dot - gap);
                } else {
                    // The pill's label is not held to one line: in a cell too narrow for it, it
                    // takes more, broken between words, the pill as wide as its longest.
                    const qreal room = rect.width() - (content.align == CellAlign::Left ? inset12 + m_look.scaled(6) : 2 * m_look.scaled(8))
                        - (padX * 2 + dot + gap);
                    if (labelWidth > room + 0.5 && room > 0) {
                        lines = pillLabelLines(content.label, font, room);
                        labelWidth = 0;
                        for (const QString& line : lines)
                            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line));
                        width = padX * 2 + dot + gap + labelWidth;
                    }
                }
                const qreal height = std::max(lines.size() * metrics.height(), dot) + 2 * padY;
                const qreal available = rect.width() - (content.align == CellAlign::Left ? inset12 : 0);
                // A chip shrinks as a whole instead of wrapping: one 72 wide with 60 available is
                // drawn at 60 / 72, about 0.83. A pill keeps its scale of 1, as its label has been
                // broken into lines already.
                const qreal shrink = chip && width > available && available > 0 ? available / width : 1.0;
                painter->setClipRect(rect);
                QRectF pill(0, 0, width, height);
                // The top is worked out from the shrunken height, because the scaling set below
                // happens about the chip's top left corner; the full height would leave a shrunken
                // chip too high.
                if (content.align == CellAlign::Left)
                    pill.moveTopLeft(QPointF(rect.left() + inset12, rect.center().y() + 0.5 - height * shrink / 2));
                else
                    pill.moveCenter(QRectF(rect).center());
                // From here on coordinates are local to the pill, with 0, 0 at its corner and
                // sizes before shrinking. The outer restore undoes both changes.
                painter->translate(pill.topLeft());
                painter->scale(shrink, shrink);
                const QRectF local(0, 0, width, height);
                painter->setPen(QPen(withAlpha(colours.foreground, 0.22), 1));
                painter->setBrush(colours.background);
                if (chip)
                    painter->setPen(Qt::NoPen);
                painter->drawRoundedRect(local.adjusted(0.5, 0.5, -0.5, -0.5), m_look.scaled(20), m_look.scaled(20));
                const qreal contentWidth = dot + gap + labelWidth;
                qreal x = (width - contentWidth) / 2;
                painter->setPen(Qt::NoPen);
                painter->setBrush(colours.dot);
                painter->drawEllipse(QRectF(x, (height - dot) / 2, dot, dot));
                x += dot + gap;
                painter->setPen(colours.foreground);
                painter->setFont(font);
                qreal y = padY;
                for (const QString& line : lines) {
                    // The extra pixel absorbs rounding between the measured and the drawn width;
                    // without it a label that just fits could be elided.
                    painter->drawText(QRectF(x, y, labelWidth + 1, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                      metrics.elidedText(line, Qt::ElideRight, labelWidth + 1));
                    y += metrics.height();
                }
            } else if constexpr (std::is_same_v<T, ImageCell>) {
                QRectF box = imageRect(rect, content);
                // The avatar leaves before the image painter and the hover helper are set up, so a
                // view showing no other pictures gets neither.
                if (content.fallback == ImageCell::Fallback::PersonAvatar) {
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(m_look.pick(0xCBD5E1, 0x475569));
                    painter->drawEllipse(box);
                    const int icon = qRound(m_look.scaled(28));
                    QRect glyph(0, 0, icon, icon);
                    glyph.moveCenter(box.center().toPoint());
                    painter->drawPixmap(glyph,
                                        materialicons::pixmap(MaterialIcon::person, icon, m_look.pick(0x1E293B, 0xF1F5F9)));
                    return;
                }
                auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(widget));
                if (view && (!m_images || m_imageView != view)) {
                    // The size is taken before the hover growth is applied, so it does not depend
                    // on where the pointer is. It comes from the first picture cell painted in
                    // this view, and the painter is then kept for the others until another view
                    // paints through this delegate.
                    const int side = qRound(box.width() * 2);
                    m_images = std::make_unique<RowImagePainter>(view, QSize(side, side));
                    m_imageView = view;
                }
                if (view && (!m_hover || m_hover->view() != view))
                    m_hover = std::make_unique<ThumbnailHover>(this, view);
                // The box grows about its centre, so it spreads evenly and its resting place,
                // which the clicks are tested against, stays put.
                if (const qreal grown = growsOnHover(content) ? thumbnailScale(index) : 1; grown != 1) {
                    const QPointF centre = box.center();
                    box.setSize(box.size() * grown);
                    box.moveCenter(centre);
                }
                painter->setPen(QPen(m_look.pick(0xCBD5E1, 0x475569), 1));
                painter->setBrush(m_look.pick(0xE2E8F0, 0x334155));
                const qreal radius = m_look.scaled(content.cornerRadius);
                painter->drawRoundedRect(box, radius, radius);
                // Without a source the result is set to error directly, which leads to the
                // fallback symbol below and spares the image painter an empty request.
                const RowImagePainter::Drawn drawn = m_images && !content.source.isEmpty()
                    ? m_images->paint(*painter, box, content.source, radius)
                    : RowImagePainter::Drawn::error;
                if (drawn == RowImagePainter::Drawn::picture)
                    return;
                if (content.picker && drawn == RowImagePainter::Drawn::placeholder) {
                    KitSpinner::paint(*painter, box, m_look.scaled(16), 2, m_look.pick(0x475569, 0xCBD5E1));
                    // The ring turns while the picture loads; the repaint when it arrives ends it.
                    if (view && fw::animationsEnabled() && !m_spinnerTick) {
                        // The flag allows one pending timer for the whole delegate, however many
                        // spinners a paint draws. The timer clears it and repaints the viewport,
                        // and a picker still loading then starts the next round, so the ticking
                        // ends by itself once no spinner is painted.
                        m_spinnerTick = true;
                        QTimer::singleShot(kitticker::kFrame, this, [this, port = QPointer<QWidget>(view->viewport())] {
                            m_spinnerTick = false;
                            if (port)
                                port->update();
                        });
                    }
                    return;
                }
                // A picture that is neither drawn nor failed leaves the plain box above as its
                // look while loading, without a symbol.
                if (drawn != RowImagePainter::Drawn::error)
                    return;
                const int icon = qRound(box.width() * 0.6);
                QRect glyph(0, 0, icon, icon);
                glyph.moveCenter(box.center().toPoint());
                if (content.picker) {
                    const QColor ink = m_look.pick(0x64748B, 0x94A3B8);
                    if (!content.source.isEmpty()) { // over the error view of the row painter
                        painter->setPen(Qt::NoPen);
                        painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
                    }
                    painter->drawPixmap(glyph, materialicons::pixmap(content.source.isEmpty() ? MaterialIcon::addPhotoAlternate
                                                                                              : MaterialIcon::image,
                                                                      icon, ink));
                } else if (content.fallback == ImageCell::Fallback::ProductPlaceholder) {
                    const QString asset = SvgColorChanger::resourcePath(ProductImagePlaceholderUtil::resolveAsset({}));
                    painter->drawPixmap(glyph, QIcon(asset).pixmap(glyph.size()));
                } else {
                    painter->drawPixmap(glyph,
                                        materialicons::pixmap(MaterialIcon::brokenImage, icon, m_look.pick(0x64748B, 0x94A3B8)));
                }
            } else if constexpr (std::is_same_v<T, ContactCell>) {
                const QFont nameFont = m_look.font(14, 500), subtitleFont = m_look.font(12, 400);
                const QFontMetricsF nameMetrics(nameFont), subtitleMetrics(subtitleFont);
                const qreal gap = m_look.scaled(4);
                const QRectF area = textRect(CellAlign::Left, 0);
                // The subtitle's line and the gap are reserved even when it is empty, so names
                // stand at the same height from row to row.
                const qreal total = nameMetrics.height() + gap + subtitleMetrics.height();
                const qreal top = area.top() + (area.height() - total) / 2;
                painter->setPen(m_look.pick(0x1E293B, 0xF1F5F9));
                painter->setFont(nameFont);
                painter->drawText(QRectF(area.left(), top, area.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                  nameMetrics.elidedText(content.name, Qt::ElideRight, area.width()));
                painter->setPen(m_look.pick(0x334155, 0xE2E8F0));
                painter->setFont(subtitleFont);
                painter->drawText(QRectF(area.left(), top + nameMetrics.height() + gap, area.width(), subtitleMetrics.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter,
                                  subtitleMetrics.elidedText(content.subtitle, Qt::ElideRight, area.width()));
            } else if constexpr (std::is_same_v<T, ActionsCell>) {
                // The positions returned match content.actions, which the loops below rely on. The
                // menu branch uses only the front rectangle, which is there even for an empty
                // list.
                const std::vector<QRect> rects = actionRects(rect, content);
                painter->setClipRect(rect);
                if (content.asMenu) {
                    const int icon = qRound(m_look.scaled(20));
                    QRect glyph(0, 0, icon, icon);
                    glyph.moveCenter(rects.front().center());
                    painter->drawPixmap(glyph, materialicons::pixmap(kMoreVertIcon, icon, AppColors::primary()));
                    return;
                }
                if (content.worded) {
                    painter->setFont(m_look.font(12, 600));
                    const qreal radius = m_look.scaled(6);
                    for (std::size_t i = 0; i < rects.size(); ++i) {
                        const CellAction& action = content.actions[i];
                        const QColor grey = m_look.pick(0xE2E8F0, 0x334155);
                        const QColor red = QColor::fromRgb(0xDC2626), green = QColor::fromRgb(0x15803D);
                        QColor fill = grey, ink = m_look.pick(0x1E293B, 0xF1F5F9);
                        // Neutral keeps the grey fill and ink set above, and GreenWords changes
                        // only the ink. The filled tones set both, since dark words would be hard
                        // to read on them.
                        switch (action.tone) {
                        case ButtonTone::Neutral: break;
                        case ButtonTone::Red: fill = red; ink = Qt::white; break;
                        case ButtonTone::Green: fill = green; ink = Qt::white; break;
                        case ButtonTone::GreenWords: ink = green; break;
                        case ButtonTone::Primary: fill = AppColors::primary(); ink = Qt::white; break;
                        }
                        painter->setPen(Qt::NoPen);
                        painter->setBrush(fill);
                        painter->drawRoundedRect(QRectF(rects[i]), radius, radius);
                        painter->setPen(ink);
                        painter->drawText(QRectF(rects[i]), Qt::AlignCenter, action.label);
                    }
                    return;
                }
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    const CellAction& action = content.actions[i];
                    // A button scaled down to its cell keeps its glyph's share of it.
                    const int full = qRound(m_look.scaled(action.iconSize));
                    const int side = full + 2 * qRound(m_look.scaled(action.inset));
                    // The factor compares the button's actual height with its full side, and is 1
                    // for a button that was not shrunk. A side of 32 reduced to 24 gives 0.75, so
                    // an icon of 20 is drawn at 15.
                    const qreal shrunk = std::min<qreal>(1, qreal(rects[i].height()) / std::max(1, side));
                    const int icon = std::max(1, qRound(full * shrunk));
                    const QColor alarm = QColor::fromRgb(0xDC2626);
                    painter->setPen(QPen(action.alert ? withAlpha(alarm, 0.55) : m_look.pick(0xE2E8F0, 0x334155), 1));
                    painter->setBrush(Qt::NoBrush);
                    const QRectF outline = QRectF(rects[i]).adjusted(0.5, 0.5, -0.5, -0.5);
                    if (action.chip)
                        painter->drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
                    else
                        painter->drawEllipse(outline);
                    QRect glyph(0, 0, icon, icon);
                    glyph.moveCenter(rects[i].center());
                    if (action.chip)
                        glyph.moveLeft(rects[i].left() + (rects[i].height() - icon) / 2);
                    const MaterialIcon symbol = actionSymbol(action.icon);
                    // The first match wins: an alert overrides the rest, then come destructive
                    // actions and rejections, then the colours tied to single kinds. A destructive
                    // action with the approve icon is therefore red, not green.
                    const QColor ink = action.alert ? alarm
                        : action.destructive || action.icon == ActionIcon::Reject ? QColor::fromRgb(0xEF4444)
                        : action.icon == ActionIcon::Approve                                   ? QColor::fromRgb(0x16A34A)
                        : action.icon == ActionIcon::Resume || action.icon == ActionIcon::OpenInNew ? AppColors::primary()
                                                                                               : m_look.pick(0x1E293B, 0xF1F5F9);
                    painter->drawPixmap(glyph, materialicons::pixmap(symbol, icon, ink));
                    if (action.chip) {
                        painter->setFont(m_look.font(12, 600));
                        painter->setPen(ink);
                        const QRectF words(glyph.right() + 1 + m_look.scaled(2), rects[i].top(),
                                           std::max<qreal>(0, rects[i].right() + 1 - glyph.right() - 1 - m_look.scaled(2)), rects[i].height());
                        painter->drawText(words, Qt::AlignLeft | Qt::AlignVCenter, action.label);
                    }
                }
                if (!content.text.isEmpty()) {
                    // The text starts 8 after the last button, or at the normal inset when there
                    // is none, and is elided at the right margin. naturalWidth adds up the same
                    // distances.
                    const qreal left = rects.empty() ? rect.left() + m_look.scaled(12) : rects.back().right() + 1 + m_look.scaled(8);
                    const QRectF area(left, rect.top(), std::max<qreal>(0, rect.right() + 1 - m_look.scaled(12) - left), rect.height());
                    const QFont font = m_look.font(14, 500);
                    painter->setFont(font);
                    painter->setPen(m_look.pick(0x1E293B, 0xF1F5F9));
                    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                                      QFontMetricsF(font).elidedText(content.text, Qt::ElideRight, area.width()));
                }
            } else if constexpr (std::is_same_v<T, InputCell>) {
                const QRectF box = inputBoxRect(rect);
                const bool dark = m_look.isDark();
                const QColor border = dark ? withAlpha(Qt::white, 0.14) : withAlpha(QColor::fromRgb(0xCBD5E1), 0.9);
                // A read-only field gets a fainter fill than an editable one in both themes, which
                // along with its behaviour on a click is what tells the two apart.
                const QColor fill = dark ? withAlpha(Qt::white, content.editable ? 0.08 : 0.04)
                                         : withAlpha(QColor::fromRgb(0xE2E8F0), content.editable ? 0.7 : 0.4);
                painter->setPen(QPen(border, 1));
                painter->setBrush(fill);
                const qreal radius = m_look.scaled(6);
                painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
                // The value is trimmed for display only, so one made of spaces shows the hint. The
                // editor is given the value as stored.
                const QString value = content.value.trimmed();
                const bool hint = value.isEmpty();
                painter->setPen(hint ? (dark ? withAlpha(QColor::fromRgb(0x94A3B8), 0.72) : QColor::fromRgb(0x475569))
                                     : m_look.pick(0x020617, 0xFFFFFF));
                const QRectF text = box.adjusted(m_look.scaled(8), m_look.scaled(6), -m_look.scaled(8), -m_look.scaled(6));
                drawLines(painter, text, hint ? content.hint : value, m_look.font(14, hint ? 400 : 500), 1, Qt::AlignLeft);
            } else if constexpr (std::is_same_v<T, QuantityCell>) {
                painter->setClipRect(rect);
                kit::quantity::paint(*painter, quantityShown(content.shown), content.count, quantityParts(rect, content),
                                     kit::quantity::currentColors());
            } else if constexpr (std::is_same_v<T, CatalogPillsCell>) {
                painter->setClipRect(rect);
                const auto [type, stock] = catalogPillRects(rect, content);
                if (!type.isEmpty())
                    pos_pills::paint(*painter, type, content.typeLabel, PosCatalogTypePill::lookFor(content.typeLabel));
                if (!stock.isEmpty())
                    pos_pills::paint(*painter, stock, content.stockLabel,
                                     PosCatalogStockPill::lookFor(content.stockLow, content.stockOut));
            } else if constexpr (std::is_same_v<T, CountActionCell>) {
                const auto [pill, button] = countActionRects(rect, content);
                painter->setClipRect(rect);
                const QColor red = QColor::fromRgb(0xEF4444);
                const qreal radius = m_look.scaled(20);
                painter->setFont(m_look.font(12, 600));
                if (content.showCount) {
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(withAlpha(red, 0.1));
                    painter->drawRoundedRect(pill, radius, radius);
                    const qreal dot = m_look.scaled(10);
                    painter->setBrush(red);
                    painter->drawEllipse(QRectF(pill.left() + m_look.scaled(10), pill.center().y() - dot / 2, dot, dot));
                    painter->setPen(red);
                    // The number starts after the pill's padding, the dot and the gap, the same
                    // parts countActionRects added up for the pill's width.
                    painter->drawText(pill.adjusted(m_look.scaled(10) + dot + m_look.scaled(6), 0, 0, 0),
                                      Qt::AlignLeft | Qt::AlignVCenter, QString::number(content.count));
                }
                painter->setPen(Qt::NoPen);
                painter->setBrush(AppColors::primary());
                painter->drawRoundedRect(button, radius, radius);
                painter->setPen(QColor(Qt::white));
                painter->drawText(button, Qt::AlignCenter, content.buttonText);
            } else if constexpr (std::is_same_v<T, CheckCell>) {
                // A mark shows an outcome as a coloured symbol at the start inset, smaller than
                // the tick box, which is centred and drawn in the theme's colours.
                if (content.mark) {
                    const int side = qRound(m_look.scaled(18));
                    const QRect box(rect.left() + qRound(m_look.scaled(12)), rect.top() + (rect.height() - side) / 2, side, side);
                    painter->drawPixmap(box,
                                        materialicons::pixmap(content.checked ? kCheckCircleIcon : kCancelIcon, side,
                                                              QColor::fromRgb(content.checked ? 0x2E7D32 : 0xD32F2F)));
                    return;
                }
                const int side = checkRect(rect).width();
                const QColor ink = content.checked ? AppColors::primary() : m_look.pick(0x64748B, 0x94A3B8);
                painter->drawPixmap(checkRect(rect),
                                    materialicons::pixmap(content.checked ? kCheckBoxIcon : kCheckBoxBlankIcon, side, ink));
            }
        },
        cell->content);
    painter->restore();
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const std::optional<GridCell> cell = gridCellAt(index);
    const auto* input = cell ? std::get_if<InputCell>(&cell->content) : nullptr;
    // Cells without an input go to the stock delegate. A read-only input returns no editor at all,
    // so nothing opens on it even when the view asks for an edit.
    if (!input)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (!input->editable)
        return nullptr;
    auto* editor = new CellLineEdit(parent);
    editor->setObjectName(QStringLiteral("gridCellEditor"));
    editor->setFrame(false);
    editor->setFont(m_look.font(14, 500));
    editor->setPlaceholderText(input->hint);
    // The validator is a child of the editor and is deleted with it. Rules of another kind get no
    // validator, so their text is unrestricted.
    if (input->rule.kind == InputRule::Kind::WholeNumber)
        editor->setValidator(new WholeNumberValidator(input->rule.maximum, editor));
    QPalette palette = editor->palette();
    // The editor has neither frame nor fill of its own: the painted box shows through it and acts
    // as its frame, so opening it changes nothing but the caret.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, m_look.pick(0x020617, 0xFFFFFF));
    palette.setColor(QPalette::PlaceholderText,
                     m_look.isDark() ? withAlpha(QColor::fromRgb(0x94A3B8), 0.72) : QColor::fromRgb(0x475569));
    editor->setPalette(palette);
    // Remembered so that key presses in the editor can be tied to a cell. The view is found
    // through the parent, because an item view opens its editors inside its viewport, whose parent
    // is the view.
    m_editing = index;
    m_editingView = qobject_cast<QAbstractItemView*>(parent ? parent->parentWidget() : nullptr);
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    const std::optional<GridCell> cell = gridCellAt(index);
    const auto* input = cell ? std::get_if<InputCell>(&cell->content) : nullptr;
    if (!line || !input) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The text is loaded untrimmed, because setModelData compares it with the same stored value.
    // Trimming here would make an untouched field look edited.
    line->setText(input->value);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    const std::optional<GridCell> cell = gridCellAt(index);
    const auto* input = cell ? std::get_if<InputCell>(&cell->content) : nullptr;
    if (!line || !input) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (line->text() != input->value) // an unchanged value notifies nobody
        model->setData(index, line->text(), Qt::EditRole);
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!gridCellAt(index)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The editor covers the painted box less 8 at each side, where the painted text starts, and
    // one pixel above and below, so that the border stays visible.
    const QRect box = inputBoxRect(contentRect(option.rect, index));
    editor->setGeometry(box.adjusted(qRound(m_look.scaled(8)), 1, -qRound(m_look.scaled(8)), -1));
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    const std::optional<GridCell> cell = gridCellAt(index);
    const auto* input = cell ? std::get_if<InputCell>(&cell->content) : nullptr;
    if (event->type() != QEvent::ToolTip || !input)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = input->tooltip.trimmed();
    const QRect box = inputBoxRect(contentRect(option.rect, index));
    // The tip belongs to the box and not to the whole cell. Over the margin, or without a text, a
    // tip still on screen is hidden, and returning true keeps the stock tooltip from appearing in
    // its place.
    if (tip.isEmpty() || !box.contains(event->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tooltip renders rich text: the record's text is escaped so it shows as written.
    QToolTip::showText(event->globalPos(), tip.toHtmlEscaped(), view->viewport(), box);
    return true;
}

bool GridCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // Actions fire on release, and only for the left button; presses, double clicks and key events
    // go to the stock delegate. Where a branch below returns true, the click is used up.
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const std::optional<GridCell> cell = gridCellAt(index);
    if (!cell || mouse->button() != Qt::LeftButton)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const QPoint at = mouse->position().toPoint();
    // The same inset cell that the painter used, so the rectangles tested below are those on
    // screen.
    const QRect cellRect = contentRect(option.rect, index);
    auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
    if (const auto* actions = std::get_if<ActionsCell>(&cell->content)) {
        const std::vector<QRect> rects = actionRects(cellRect, *actions);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!rects[i].contains(at))
                continue;
            // In the menu form the single rectangle stands for the button and does not belong to
            // an action, so the list must not be indexed by i here.
            if (actions->asMenu)
                openActionsMenu(view, index, *actions, rects[i]);
            else
                activate(index, actions->actions[i]);
            return true;
        }
        return false;
    }
    if (const auto* counted = std::get_if<CountActionCell>(&cell->content)) {
        // Only the second rectangle, the button, reacts; a click on the count does nothing. An
        // empty id switches the button off while it is still drawn.
        if (counted->actionId.isEmpty() || !countActionRects(cellRect, *counted).second.contains(at))
            return false;
        Q_EMIT actionTriggered(index, counted->actionId);
        return true;
    }
    if (const auto* control = std::get_if<QuantityCell>(&cell->content)) {
        QString id;
        // The part hit selects one of three ids. One left empty makes that part silent, but the
        // click is still used up.
        switch (kit::quantity::hit(quantityShown(control->shown), quantityParts(cellRect, *control), QPointF(at))) {
        case kit::quantity::Hit::none: break;
        case kit::quantity::Hit::body: id = control->bodyActionId; break;
        case kit::quantity::Hit::minus: id = control->minusActionId; break;
        case kit::quantity::Hit::plus: id = control->plusActionId; break;
        }
        if (!id.isEmpty())
            Q_EMIT actionTriggered(index, id);
        // The control's cell takes its taps: a tap beside it is no tap on the row.
        return true;
    }
    if (const auto* check = std::get_if<CheckCell>(&cell->content)) {
        if (check->toggleActionId.isEmpty() || !checkRect(cellRect).contains(at))
            return false;
        Q_EMIT actionTriggered(index, check->toggleActionId);
        return true;
    }
    if (const auto* image = std::get_if<ImageCell>(&cell->content)) {
        if (image->tapActionId.isEmpty() || !imageRect(cellRect, *image).contains(at))
            return false;
        Q_EMIT actionTriggered(index, image->tapActionId);
        return true;
    }
    if (const auto* input = std::get_if<InputCell>(&cell->content)) {
        // A read-only input uses up the click even when it has no action to report.
        if (!input->editable) {
            if (!input->tapActionId.isEmpty())
                Q_EMIT actionTriggered(index, input->tapActionId);
            return true;
        }
        // The whole cell starts editing, whatever edit triggers the view has.
        if (view && (model->flags(index) & Qt::ItemIsEditable))
            view->edit(index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Row buttons and menu entries both end here, so the question before a destructive action is asked
// in one place and can't differ between the two.
void GridCellDelegate::activate(const QModelIndex& index, const CellAction& action)
{
    if (!action.destructive) {
        Q_EMIT actionTriggered(index, action.id);
        return;
    }
    // Without a way to ask, a destructive action is refused and logged rather than carried out
    // unasked.
    if (!m_confirmer) {
        qCWarning(lcUi) << "grid: destructive action" << action.id << "refused: the table has no confirmation";
        return;
    }
    // The row may move or go while the question is open: the persistent index follows it.
    m_confirmer(action.confirmText, action.confirmTitle,
                [self = QPointer<GridCellDelegate>(this), row = QPersistentModelIndex(index), id = action.id] {
                    // Both are checked when the answer arrives: the delegate may have been
                    // destroyed, or the row removed, while the question was open. In either case
                    // the answer is dropped.
                    if (self && row.isValid())
                        Q_EMIT self->actionTriggered(row, id);
                });
}

void GridCellDelegate::openActionsMenu(QAbstractItemView* view, const QModelIndex& index, const ActionsCell& cell,
                                       const QRect& anchor)
{
    if (!view)
        return;
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("gridCellActionsMenu"));
    // The menu outlives this method and deletes itself when it closes. Its parent, the view,
    // deletes it if the view goes first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(m_look.font(14, 500));
    menu->setMinimumWidth(qRound(m_look.scaled(160)));
    menu->setMaximumWidth(qRound(m_look.scaled(200)));
    const QString menuFill = m_look.pick(0xFFFFFF, 0x1E293B).name();
    // arg() fills the lowest numbered marker left, so the calls follow the numbers and not the
    // order in the text: fill, corner radius, entry height, side padding, border colour, vertical
    // padding. A marker added in the middle means renumbering and moving the calls to match.
    menu->setStyleSheet(
        // The border sets the menu apart from the white table under it where no shadow can be drawn
        // (a display without a compositor).
        QStringLiteral("QMenu { background: %1; border: 1px solid %5; border-radius: %2px; } "
                       "QMenu::item { min-height: %3px; padding: %6px %4px; }")
            .arg(menuFill)
            .arg(qRound(m_look.scaled(8)))
            // Each entry 48 high: 8 above and below a 32-high line.
            .arg(qRound(m_look.scaled(48)) - 2 * qRound(m_look.scaled(8)))
            .arg(qRound(m_look.scaled(12)))
            .arg(m_look.pick(0xE2E8F0, 0x334155).name())
            .arg(qRound(m_look.scaled(8))));
    const int icon = qRound(m_look.scaled(18));
    for (const CellAction& action : cell.actions) {
        // The same symbols as the row's own icons: a "View Details" behind the menu was drawn with
        // the crossed-out eye of "Hide".
        const MaterialIcon symbol = actionSymbol(action.icon);
        const QColor ink = action.destructive ? QColor::fromRgb(0xEF4444) : AppColors::primary();
        // Action texts treat "&" as a shortcut marker: doubled, it shows as written.
        QString label = action.label;
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu->addAction(QIcon(materialicons::pixmap(symbol, icon, ink)), label);
        item->setObjectName(QStringLiteral("gridCellAction_") + action.id);
        // The action is captured by value because the cell it came from is a copy that is gone by
        // the time an entry is chosen. The persistent index follows the row meanwhile, and a
        // removed row makes the entry do nothing.
        connect(item, &QAction::triggered, this, [this, row = QPersistentModelIndex(index), action] {
            if (row.isValid())
                activate(row, action);
        });
    }
    kit::popupInWindow(menu, view->viewport(), anchor, {kit::MenuEdge::Left, qRound(m_look.scaled(8))});
}

// Moves the editing from cell to cell by keyboard. It steps in only for key presses in a line edit
// while createEditor's record of the cell and view still stands; other events get the stock
// handling.
bool GridCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (!editor || event->type() != QEvent::KeyPress || !m_editing.isValid() || !m_editingView)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QAbstractItemModel* model = m_editing.model();
    const CellPosition from{m_editing.row(), m_editing.column()};
    // A cell can be entered when its input is editable and the model allows editing too. The
    // navigation functions receive this test, so read-only cells can be passed over without an
    // attempt to open them.
    const auto editable = [model, parent = m_editing.parent()](int row, int column) {
        const QModelIndex at = model->index(row, column, parent);
        const std::optional<GridCell> cell = gridCellAt(at);
        const auto* input = cell ? std::get_if<InputCell>(&cell->content) : nullptr;
        return input && input->editable && (model->flags(at) & Qt::ItemIsEditable);
    };
    const int rows = model->rowCount(m_editing.parent()), columns = model->columnCount(m_editing.parent());
    const auto indexOf = [&](std::optional<CellPosition> p) {
        return p ? model->index(p->row, p->column, m_editing.parent()) : QModelIndex();
    };
    // Shift or Ctrl held with Tab goes backwards, as does Backtab, which is what Qt reports for
    // Shift and Tab on many platforms. Enter ignores this value and goes forwards.
    const bool reverse = key->key() == Qt::Key_Backtab || (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    std::optional<GridDirection> direction;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A held Tab moves once; its repeats are swallowed so the focus stays in the table.
        if (!key->isAutoRepeat())
            moveEditing(editor, indexOf(nextTabTarget(from, rows, columns, editable, reverse)));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: moveEditing(editor, indexOf(nextTabTarget(from, rows, columns, editable, false))); return true;
    case Qt::Key_Left:
        // Left leaves the cell only with the caret at the very start, and Right only with it at
        // the end; elsewhere they move the caret as usual. In "123", Right must reach position 3
        // before it changes cells.
        if (editor->cursorPosition() == 0)
            direction = GridDirection::Left;
        break;
    case Qt::Key_Right:
        if (editor->cursorPosition() == editor->text().size())
            direction = GridDirection::Right;
        break;
    case Qt::Key_Up: direction = GridDirection::Up; break;
    case Qt::Key_Down: direction = GridDirection::Down; break;
    default: break;
    }
    // A held arrow moves at most one cell: its repeats go to the text field.
    if (!direction || key->isAutoRepeat())
        return QStyledItemDelegate::eventFilter(object, event);
    // When there is no cell that way, the target is an invalid index, and moveEditing then commits
    // and closes the editor without opening another.
    moveEditing(editor, indexOf(adjacentEditableCell(from, *direction, rows, columns, editable)));
    return true;
}

// The order matters. The target and the view are saved first, since committing may change the
// model; the value is committed before the editor closes, or it would be lost; and m_editing is
// cleared before edit() is called, because createEditor records the new cell in it during that
// call.
void GridCellDelegate::moveEditing(QWidget* editor, const QModelIndex& target)
{
    const QPersistentModelIndex next(target); // survives what the commit does to the model
    const QPointer<QAbstractItemView> view = m_editingView;
    Q_EMIT commitData(editor);
    // NoHint keeps the view from picking a next cell of its own, which would compete with the
    // target chosen here.
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editing = QPersistentModelIndex();
    if (!view || !next.isValid())
        return;
    // Scrolling comes first so that the target is in sight, and has its final position, when the
    // editor opens on it.
    view->scrollTo(next);
    view->setCurrentIndex(next);
    view->edit(next);
}

} // namespace grid
