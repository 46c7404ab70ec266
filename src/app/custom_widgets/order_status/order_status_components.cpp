/*
 * Builds the widgets that show an order's status and offer the changes to it. Option buttons come
 * from one helper, osButton, which takes its glyph from OrderStatusActionStyle::forOption; the
 * chip groups and the quick action bar lay these buttons out in a grid and pass the clicked option
 * to the owner's callback. The dialog sections first filter their options through
 * OrderStatusOptionsResolver, then hand what remains to chip groups. The pill stands apart: it
 * paints itself and resolves its colours at each paint.
 */
#include "app/custom_widgets/order_status/order_status_components.h"

#include "app/core/constants/app_enums.h"
#include "app/theme/material_icon.h"
#include "app/models/order.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// resolveColor takes the dark look's colour first and the light look's second, here and in the two
// helpers below. Swapped, this one would put near-white text on the white surface of the light
// look.
QColor osStrong()
{
    return resolveColor(QColor(0xF1, 0xF5, 0xF9), QColor(0x1E, 0x29, 0x3B));
}
QColor osSurface()
{
    return resolveColor(QColor(0x1E, 0x29, 0x3B), QColor(0xFF, 0xFF, 0xFF));
}
QColor osBorder()
{
    return resolveColor(QColor(0x47, 0x55, 0x69), QColor(0xCB, 0xD5, 0xE1));
}

// The glyph is rendered at 18 pixels with a fixed pixel ratio of 2, since no widget is at hand
// here to ask for its own ratio.
QIcon osIcon(char16_t glyph, const QColor& colour)
{
    return QIcon(materialicons::pixmap(static_cast<MaterialIcon>(glyph), 18, colour, 2.0));
}

// Makes the button shared by the chips and the quick action bar. Colours are read once and written
// into the style sheet, so a button keeps the look that was current when it was built. The caller
// sets the object name and connects the click.
QPushButton* osButton(const OrderStatusOption& option, bool selected, bool filled, QWidget* parent)
{
    // A single '&' in a button text marks a keyboard shortcut and is not drawn, so each one is
    // doubled: "Pick & Pack" is passed as "Pick && Pack" and shows as written.
    auto* b = new QPushButton(QString(option.title).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    const QColor primary = AppColors::primary();
    QColor fg = osStrong(), fill = osSurface(), border = osBorder();
    int weight = 500;
    // Filled wins over selected when both are set. The chips only use selected and the quick
    // action bar only uses filled.
    if (filled) {
        fg = Qt::white;
        fill = primary;
        border = primary;
        weight = 600;
    } else if (selected) {
        fg = primary;
        fill = colourAtOpacity(primary, 0.08);
        border = primary;
        weight = 600;
    }
    b->setIcon(osIcon(OrderStatusActionStyle::forOption(option).icon, fg));
    b->setMinimumHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    // The fill is written with its alpha (#AARRGGBB) because a selected button uses a translucent
    // tint of the primary colour; plain name() would drop the alpha and paint it solid. The first
    // arg call fills %1 to %3 together, leaving %4 for the weight.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 10px;"
                                    " padding: 8px 12px; font-weight: %4; }")
                         .arg(fg.name(), fill.name(QColor::HexArgb), border.name())
                         .arg(weight));
    return b;
}

} // namespace

// Picks the glyph by the first rule that matches, looking at both the target status and the
// handler name. The order matters: an option whose handler is handleRejectOrder gets the reject
// glyph even if its target is listed in the table below.
OrderStatusActionStyle OrderStatusActionStyle::forOption(const OrderStatusOption& option)
{
    const QString& to = option.changeStatusTo;
    const QString& fn = option.selectRoleFromFunction;
    if (to == QLatin1String("MODIFY_ORDER") || fn == QLatin1String("handleModifyOrder"))
        return {0xe3c9}; // edit
    if (fn == QLatin1String("handleAcceptOrder") || to == QLatin1String("ACCEPTED"))
        return {0xe92d}; // check_circle_outline
    // A prefix test, so every rejection target, such as REJECTED_BY_ADMIN, shares one glyph.
    if (fn == QLatin1String("handleRejectOrder") || to.startsWith(QLatin1String("REJECTED")))
        return {0xe5c9}; // cancel
    static const std::pair<const char*, char16_t> byTarget[] = {
        {"PREPARING", 0xe561},
        {"PACKAGING", 0xe1a1},
        {"DELIVERED", 0xe877},
        {"SERVED", 0xeb49},
        {"ASSIGNED_TO_PREPARING", 0xe7d3},
        {"ASSIGNED_TO_PACKAGING", 0xe7ff},
        {"ASSIGNED_TO_DELIVERY_PERSON", 0xea72},
        {"ASSIGNED_TO_ORDER_TAKER", 0xea67},
        {"HOME_DELIVERY", 0xe558},
        {"PREPARING_COMPLETED", 0xe56c},
        {"PACKAGING_COMPLETED", 0xe179},
    };
    // The comparison is exact and case-sensitive, so PREPARING does not also catch
    // PREPARING_COMPLETED and the order of the rows is free.
    for (const auto& [target, glyph] : byTarget)
        if (to == QLatin1String(target))
            return {glyph};
    // An unknown target keeps the default glyph set on the struct's icon member.
    return {};
}

// ---- pill ----

OrderStatusPill::OrderStatusPill(const std::optional<StatusConfig>& config, QColor background, std::optional<QColor> dot,
                                 QColor text, QString label, bool compact, QWidget* parent)
    : QWidget(parent),
      m_background(config ? config->stateBackgroundColor : background),
      m_dot(config ? std::optional<QColor>(config->stateDotColor) : dot),
      m_text(config ? config->stateTextColor : text),
      m_label(config ? config->currentState : std::move(label)),
      m_compact(compact)
{
    // The font is set on the widget itself because sizeHint and paintEvent both measure with it; a
    // different font in either one would cut the label or leave a gap.
    setObjectName(QStringLiteral("orderStatusPill"));
    QFont f = font();
    f.setPixelSize(compact ? 11 : 12);
    f.setWeight(QFont::Medium);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Goes through the same resolver as paintEvent, so it returns the background actually painted,
// which may differ from the colour passed in.
QColor OrderStatusPill::fill() const
{
    return resolveStatusPillColors(m_background, m_text, m_dot).background;
}

// Adds up the same paddings, dot size and gap of 6 that paintEvent uses, so the two must change
// together. A compact pill with a 50 pixel label is 10 * 2 + 6 + 6 + 50 + 2 = 84 wide; the text
// then gets 84 - 20 - 6 - 6 = 52, and the 2 spare pixels keep rounding from eliding a label that
// fits.
QSize OrderStatusPill::sizeHint() const
{
    const int padX = m_compact ? 10 : 14, padY = m_compact ? 4 : 6, dot = m_compact ? 6 : 8;
    const QFontMetrics fm(font());
    return {padX * 2 + dot + 6 + fm.horizontalAdvance(m_label) + 2, padY * 2 + fm.height()};
}

void OrderStatusPill::paintEvent(QPaintEvent*)
{
    const auto colours = resolveStatusPillColors(m_background, m_text, m_dot);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_compact ? 12 : 20;
    // Moved in by half a pixel so that the 1 pixel outline lies wholly inside the widget instead
    // of being half clipped at its edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colourAtOpacity(colours.foreground, 0.22), 1));
    p.setBrush(colours.background);
    // The radius is capped at half the height, which gives round ends on a low pill: at 25 pixels
    // high the rectangle is 24, so the radius is 12 rather than 20.
    p.drawRoundedRect(r, std::min(radius, r.height() / 2), std::min(radius, r.height() / 2));
    const int padX = m_compact ? 10 : 14, dot = m_compact ? 6 : 8;
    p.setPen(Qt::NoPen);
    p.setBrush(colours.dot);
    p.drawEllipse(QRectF(padX, (height() - dot) / 2.0, dot, dot));
    p.setPen(colours.foreground);
    const QRect textRect(padX + dot + 6, 0, width() - padX * 2 - dot - 6, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(m_label, Qt::ElideRight, textRect.width()));
}

// ---- chips ----

OrderStatusActionChipGroup::OrderStatusActionChipGroup(std::vector<OrderStatusOption> options, QString selected, int columns,
                                                       std::function<void(const OrderStatusOption&)> onSelected, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // The clamp to 1 or 2 also keeps the division and remainder below from ever meeting a zero.
    const int cols = clampedColumns(columns);
    // Both columns get a stretch even if one stays empty, so a lone last chip keeps to its half of
    // the row. With 5 options in 2 columns the fifth lands in row 2, column 0.
    for (int c = 0; c < cols; ++c)
        grid->setColumnStretch(c, 1);
    for (size_t i = 0; i < options.size(); ++i) {
        const OrderStatusOption& option = options[i];
        auto* chip = osButton(option, option.changeStatusTo == selected, false, this);
        chip->setObjectName(QStringLiteral("statusChip_") + option.changeStatusTo);
        // The option is captured by value: the vector it refers to is gone once the constructor
        // returns, while the click comes later. The same holds for the quick action bar.
        connect(chip, &QPushButton::clicked, this, [onSelected, option] { onSelected(option); });
        grid->addWidget(chip, int(i) / cols, int(i) % cols);
    }
    // With nothing to show, the group asks its owner's layout for no room.
    if (options.empty())
        setFixedSize(0, 0);
}

// Filters both lists once, at construction, so a change to the order or to the permissions calls
// for a new widget. The same selected target goes to both groups. The footer may be null; if
// given, this widget becomes its parent in either branch.
ChangeStatusDialogChipSections::ChangeStatusDialogChipSections(const std::vector<OrderStatusOption>& radio,
                                                               const std::vector<OrderStatusOption>& assignment,
                                                               const Order& order, const QString& selected, const Holds& holds,
                                                               std::function<void(const OrderStatusOption&)> onRadio,
                                                               std::function<void(const OrderStatusOption&)> onAssignment,
                                                               QWidget* footer, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const auto shownRadio = visibleRadio(radio, order);
    const auto shownAssignment = visibleAssignment(assignment, order, holds);
    if (!shownRadio.empty())
        column->addWidget(new OrderStatusActionChipGroup(shownRadio, selected, 2, std::move(onRadio), this));
    if (!shownAssignment.empty()) {
        auto* heading = new QLabel(QStringLiteral("Assign Order"), this);
        heading->setObjectName(QStringLiteral("assignOrderHeading"));
        heading->setTextFormat(Qt::PlainText);
        heading->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(osStrong().name()));
        column->addWidget(heading);
        column->addWidget(new OrderStatusActionChipGroup(shownAssignment, selected, 1, std::move(onAssignment), this));
        if (footer)
            column->addWidget(footer);
    } else if (footer) {
        // Without assignment options the footer has no place, yet it is still adopted so that it
        // is destroyed with this widget. The explicit hide keeps it from appearing when its new
        // parent is shown.
        footer->hide();
        footer->setParent(this);
    }
}

std::vector<OrderStatusOption> ChangeStatusDialogChipSections::visibleRadio(const std::vector<OrderStatusOption>& radio,
                                                                            const Order& order)
{
    std::vector<OrderStatusOption> out;
    for (const auto& option : radio)
        if (OrderStatusOptionsResolver::optionCanShown(option, order))
            out.push_back(option);
    return out;
}

// An assignment option must apply to the order and, if its handler maps to a permission, the user
// must hold it; a handler with no permission passes on the first test alone. The callback is asked
// only for options that passed the first test, and it must not be empty then, as calling an empty
// std::function throws.
std::vector<OrderStatusOption> ChangeStatusDialogChipSections::visibleAssignment(const std::vector<OrderStatusOption>& assignment,
                                                                                 const Order& order, const Holds& holds)
{
    std::vector<OrderStatusOption> out;
    for (const auto& option : assignment) {
        const QString task = OrderStatusOptionsResolver::assignmentPermission(option.selectRoleFromFunction);
        if (OrderStatusOptionsResolver::optionCanShown(option, order) && (task.isEmpty() || holds(task)))
            out.push_back(option);
    }
    return out;
}

// ---- quick actions ----

OrderStatusQuickActionsBar::OrderStatusQuickActionsBar(std::vector<OrderStatusOption> options,
                                                       std::function<void(const OrderStatusOption&)> onSelected, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderQuickActionsBar"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(8);
    for (size_t i = 0; i < options.size(); ++i) {
        const OrderStatusOption& option = options[i];
        auto* b = osButton(option, false, i + 1 == options.size(), this);
        b->setObjectName(QStringLiteral("quickAction_") + option.changeStatusTo);
        // The bar decides the rows from the buttons' whole widths, so a button never holds the
        // bar wider than its panel (where its text would be cut at the panel's edge).
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [onSelected, option] { onSelected(option); });
        m_buttons.push_back(b);
    }
    if (options.empty())
        setFixedSize(0, 0);
    // Starts with all buttons in one row; the first resize event then decides by the real width.
    // With no buttons this asks for 0 columns, which equals the initial m_columns, so nothing
    // happens.
    arrange(int(m_buttons.size()));
}

// Tests whether the widest button, repeated for every button, fits with the gaps between them. For
// 3 buttons, the widest 120, and a spacing of 8, that is 360 + 16 = 376: a width of 376 gives 3
// columns, 375 gives 1. The size hint still reports the full text width although the buttons'
// policy makes the layout ignore it.
int OrderStatusQuickActionsBar::columnsFor(int width) const
{
    int whole = 0;
    int widest = 0;
    for (QWidget* b : m_buttons)
        widest = std::max(widest, b->sizeHint().width());
    // Sharing the row equally, each button gets the row's width over their count.
    const int count = int(m_buttons.size());
    if (count == 0)
        return 0;
    whole = widest * count + m_grid->spacing() * (count - 1);
    return whole <= width ? count : 1;
}

void OrderStatusQuickActionsBar::arrange(int columns)
{
    // Resize events come in quick succession, and most leave the column count as it is; the layout
    // is rebuilt only when it changes.
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget* b : m_buttons)
        m_grid->removeWidget(b);
    // A grid layout keeps its column count after its widgets are removed. Without this reset,
    // going from 3 columns to 1 would leave stretch on the two empty columns, and the stacked
    // buttons would not get the bar's full width.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const int column = columns > 1 ? int(i) : 0;
        m_grid->addWidget(m_buttons[i], columns > 1 ? 0 : int(i), column);
        m_grid->setColumnStretch(column, 1);
    }
}

void OrderStatusQuickActionsBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(width()));
}
