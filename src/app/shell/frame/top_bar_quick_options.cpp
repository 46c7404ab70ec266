/*
 * Builds the header's row of shortcut pills from the side menu and paints each pill by hand.
 * deriveTopBarQuickOptions matches a fixed candidate list against the controller's menus;
 * TopBarQuickOptionsStrip turns the result into QuickOptionButtons and makes them anew when one of
 * the four controller values it follows changes. A click runs the option's callback, which calls
 * the controller, and a changed selection then comes back to the strip as a rebuild. Each button
 * keeps its own hover blend and orders count, while webappbarcolors supplies the pill colours for
 * the current theme mode.
 */
#include "app/shell/frame/top_bar_quick_options.h"

#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/custom_widgets/visuals/spill_effect.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_theme.h"
#include "app/shell/frame/side_menu_column_parts.h"

#include "app/theme/custom_font_style.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/ports.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <array>

namespace top_bar_quick_options_detail {

// group tells where the id is looked up: true among the menu groups themselves, false among the
// entries inside them. ordersCount marks the pill that carries the badge.
struct Candidate {
    const char* menuId;
    const char* label;
    bool group;
    bool ordersCount;
};

// Fixed English labels: the pills name screens the same way in every language.
constexpr std::array<Candidate, 9> kCandidates{{
    {"ID_BD_PARENT_DASHBOARD", "Dashboard", true, false},
    {"ID_BD_POS", "Point of Sale", false, false},
    {"ID_BD_ORDERS", "Orders", false, true},
    {"ID_BD_MANAGE_TABLES", "Manage Table", false, false},
    {"ID_BDSM_ORDERS_HISTORY", "Sales History", false, false},
    {"ID_BD_MANAGE_PRODUCTS", "Manage Products", false, false},
    {"ID_BD_INVENTORY", "Inventory", false, false},
    {"ID_BD_MANAGE_EXPENSE", "Manage Expense", false, false},
    {"ID_BD_MANAGE_WASTE", "Manage Waste", false, false},
}};

// Browsers let a page play sound only after a user gesture, so the pills start this from their
// click. It is spawned, not awaited: the menu action follows without waiting for it.
void unlockAudio()
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("topBarQuickOption.unlockAudio"));
}

bool dark()
{
    return ThemeState::instance().isDark()();
}

// Replaces the colour's opacity instead of multiplying it, on a copy of the caller's colour.
QColor alpha(QColor colour, qreal opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

// Blends each channel in a straight line, opacity included: t = 0 gives a, t = 1 gives b, and
// opacities 0.75 and 0.40 at t = 0.5 give 0.575.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace top_bar_quick_options_detail

namespace tbq = top_bar_quick_options_detail;

std::vector<TopBarQuickOption> deriveTopBarQuickOptions(TopBarMenuController& controller)
{
    std::vector<TopBarQuickOption> options;
    const auto& groups = controller.topMenus()();
    // The callbacks keep this bare pointer, so the controller must still exist when a pill is
    // clicked; the strip holds a shared_ptr to it.
    auto* owner = &controller;
    for (const tbq::Candidate& candidate : tbq::kCandidates) {
        const QString id = QString::fromLatin1(candidate.menuId);
        const QString label = QString::fromLatin1(candidate.label);
        if (candidate.group) {
            const auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.id == id; });
            if (found == groups.end() || !found->isActionable)
                continue;
            options.push_back({id, label,
                               [owner, group = *found] {
                                   tbq::unlockAudio();
                                   owner->handleParentMenuClick(group);
                               },
                               false});
            continue;
        }
        // The first entry with the id wins, in group order, so an id found in two groups still
        // gives one pill. The pointer leads into the controller's list and serves this pass only;
        // the callback takes a copy, because the list may have changed by the time of the click.
        const DashboardMenuItem* entry = nullptr;
        for (const auto& group : groups) {
            for (const auto& item : group.items) {
                if (item.id == id) {
                    entry = &item;
                    break;
                }
            }
            if (entry)
                break;
        }
        if (!entry)
            continue;
        options.push_back({id, label,
                           [owner, item = *entry] {
                               tbq::unlockAudio();
                               owner->handleMenuClick(item);
                           },
                           candidate.ordersCount});
    }
    return options;
}

// The text has at most three characters, so the badge stops growing however high the count: 0
// gives nothing, 7 gives "7", 250 gives "99+".
std::optional<QString> ordersCountBadgeText(int count)
{
    if (count < 1)
        return std::nullopt;
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

namespace webappbarcolors {

// selected is tested before active because a selected pill counts as active too; the other way
// round it would lose its primary-colour border. pillFill keeps the same order.
QColor pillBorder(bool active, bool selected)
{
    const bool dark = tbq::dark();
    if (selected)
        return tbq::alpha(AppColors::primary(), dark ? 0.55 : 0.40);
    if (active)
        return dark ? tbq::alpha(QColor(0x64748B), 0.45) : QColor(0xCBD5E1);
    return dark ? tbq::alpha(QColor(0x64748B), 0.22) : tbq::alpha(QColor(0xCBD5E1), 0.75);
}

QColor pillFill(bool active, bool selected)
{
    const bool dark = tbq::dark();
    if (selected)
        return dark ? tbq::alpha(AppColors::primary(), 0.28) : QColor(Qt::white);
    if (active)
        return dark ? tbq::alpha(QColor(0x334155), 0.55) : tbq::alpha(QColor(Qt::white), 0.98);
    return dark ? tbq::alpha(QColor(0x334155), 0.32) : tbq::alpha(QColor(Qt::white), 0.82);
}

QColor label(bool selected)
{
    if (selected)
        return tbq::dark() ? QColor(Qt::white) : AppColors::primary();
    return tbq::dark() ? QColor(0x94A3B8) : QColor(0x334155);
}

// A pill at rest has no shadow. Dark mode is tested before selected, so there a selected pill and
// a hovered one share the same single shadow; the two-layer primary-colour one belongs to light
// mode.
std::vector<QuickOptionShadow> shadows(bool active, bool selected)
{
    if (!active)
        return {};
    if (tbq::dark())
        return {{tbq::alpha(Qt::black, 0.35), customSizeScaler(8), customSizeScaler(2)}};
    if (selected)
        return {{tbq::alpha(AppColors::primary(), 0.22), customSizeScaler(12), customSizeScaler(3)},
                {tbq::alpha(Qt::black, 0.07), customSizeScaler(4), customSizeScaler(1)}};
    return {{tbq::alpha(Qt::black, 0.10), customSizeScaler(8), customSizeScaler(2)}};
}

QColor inkSplash()
{
    return tbq::alpha(AppColors::primary(), tbq::dark() ? 0.18 : 0.12);
}
QColor inkHighlight()
{
    return tbq::alpha(AppColors::primary(), tbq::dark() ? 0.10 : 0.06);
}
QColor menuIcon()
{
    return tbq::dark() ? QColor(0x64748B) : QColor(0x1E293B);
}

} // namespace webappbarcolors

namespace top_bar_quick_options_detail {
// How far the pill's shadow may reach past its edges (the widest: blur 12, 3 down).
qreal shadowRoom()
{
    // The widest case before scaling: paintShadows widens a blur of 12 by 3 on each side and moves
    // it 3 down, so it reaches 6 below the pill. A larger blur or offset in shadows needs more
    // room here.
    return customSizeScaler(6);
}
} // namespace top_bar_quick_options_detail

QuickOptionButton::QuickOptionButton(TopBarQuickOption option, bool selected, QWidget* parent)
    : kit::Hoverable<QAbstractButton>(parent),
      m_option(std::move(option)),
      m_selected(selected)
{
    setObjectName(QStringLiteral("quickOption_") + m_option.menuId);
    setText(m_option.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_option.onTap)
            m_option.onTap();
    });
    if (m_option.showsOrdersCount) {
        if (auto counter = fw::pending<OrdersUnreadCount>()) {
            m_count = counter->totalCount()();
            // A new count can change the badge's width, so the layout is told as well as the
            // painting; the strip hears of it through its event filter.
            m_countSub = counter->totalCount().subscribe([this, keep = counter](int count) {
                m_count = count;
                updateGeometry();
                update();
            });
        }
    }
    // Sets both ends of the blend before the first paint. The theme subscription repeats this
    // because border and fill are stored colours, whereas label and shadow colours are looked up
    // at each paint.
    restyle(false);
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { restyle(false); });
    // The shadow spreads past the pill over what lies around it; the row lays out the pills alone,
    // 10 apart.
    kit::SpillEffect::install(
        this,
        [] {
            const qreal room = tbq::shadowRoom();
            return QMarginsF(room, room, room, room);
        },
        [this](QPainter& painter) { paintShadows(painter); });
}

QuickOptionButton::~QuickOptionButton() = default;

std::optional<QString> QuickOptionButton::badgeText() const
{
    return m_option.showsOrdersCount ? ordersCountBadgeText(m_count) : std::nullopt;
}

void QuickOptionButton::setBlend(qreal blend)
{
    m_blend = blend;
    update();
}

QuickOptionButton::Look QuickOptionButton::lookNow() const
{
    return {tbq::mix(m_from.border, m_to.border, m_blend), tbq::mix(m_from.fill, m_to.fill, m_blend)};
}

void QuickOptionButton::restyle(bool animate)
{
    const bool active = m_selected || hovered();
    const Look target{webappbarcolors::pillBorder(active, m_selected), webappbarcolors::pillFill(active, m_selected)};
    // An animated change starts from the colours drawn at this moment, so a pointer that leaves
    // halfway through the fade causes no jump. lookNow reads m_from, m_to and m_blend, so it has
    // to run before m_to and m_blend change. Without animation both ends are equal, and then any
    // blend value draws the target.
    m_from = animate ? lookNow() : target;
    m_to = target;
    if (!animate) {
        m_blend = 1;
        update();
        return;
    }
    m_blend = 0;
    fw::tween(this, "blend", 1.0, fw::animationDuration(fw::Millis(200)), QEasingCurve::OutCubic);
}

QFont QuickOptionButton::labelFont() const
{
    QFont font = TextStyle{{}, m_selected ? 700 : 600, customSizeScaler(12)}.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}


// Adds up the same parts as paintEvent, so a size changed in one must change in the other.
// Unscaled, a selected pill with a 60-wide label and a 16-wide badge needs 32 + 60 + 11 + 22 =
// 125. Its height is 16 + 16 = 32; without a badge it is 16 + 13.8, rounded up to 30.
QSize QuickOptionButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    qreal width = 2 * customSizeScaler(16) + metrics.horizontalAdvance(m_option.label);
    if (m_selected)
        width += customSizeScaler(3) + customSizeScaler(8);
    if (const auto badge = badgeText()) {
        QFont badgeFont = TextStyle{{}, 700, customSizeScaler(9)}.font();
        const qreal textWidth = QFontMetricsF(badgeFont).horizontalAdvance(*badge);
        width += customSizeScaler(6) + std::max(customSizeScaler(16), textWidth + 2 * customSizeScaler(4));
    }
    const qreal content = std::max(customSizeScaler(12) * 1.15, badgeText() ? customSizeScaler(16) : 0.0);
    const qreal height = 2 * customSizeScaler(8) + content;
    return {qCeil(width), qCeil(height)};
}

void QuickOptionButton::paintShadows(QPainter& painter) const
{
    const QRectF pill = QRectF(rect());
    const qreal radius = customSizeScaler(12);
    // Soft shadows: a few widening, fading rounded rectangles under the pill.
    for (const QuickOptionShadow& shadow : shadowsNow()) {
        const int steps = 4;
        for (int i = steps; i >= 1; --i) {
            // A blur of 12 gives the four layers spreads of 6, 4.5, 3 and 1.5, half of each on
            // either side. Every layer has a quarter of the opacity, and where all overlap they
            // come close to the full value: 0.22 becomes four layers of 0.055, together about
            // 0.20.
            const qreal spread = shadow.blur / 2 * i / steps;
            QColor layer = shadow.color;
            layer.setAlphaF(shadow.color.alphaF() / steps);
            painter.setPen(Qt::NoPen);
            painter.setBrush(layer);
            painter.drawRoundedRect(pill.translated(0, shadow.dy).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2),
                                    radius + spread / 2, radius + spread / 2);
        }
    }
}

void QuickOptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect());
    const qreal radius = customSizeScaler(12);

    const Look look = lookNow();
    const qreal borderWidth = m_selected ? 1.25 : 1.0;
    QPainterPath shape;
    // Insets the outline by half the pen, 0.625 for a selected pill, because a stroke is centred
    // on its path and its outer half would be cut at the widget's edge.
    shape.addRoundedRect(pill.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2), radius, radius);
    painter.setBrush(look.fill);
    painter.setPen(QPen(look.border, borderWidth));
    painter.drawPath(shape);
    // The ink shows while pressed only: its highlight and its splash. Hovering changes the pill's
    // own border, fill and shadow.
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(webappbarcolors::inkHighlight());
        painter.drawPath(shape);
        painter.setBrush(webappbarcolors::inkSplash());
        painter.drawPath(shape);
    }

    qreal x = pill.left() + customSizeScaler(16);
    const qreal centreY = pill.center().y();
    if (m_selected) {
        const qreal barHeight = customSizeScaler(14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawRoundedRect(QRectF(x, centreY - barHeight / 2, customSizeScaler(3), barHeight), customSizeScaler(2),
                                customSizeScaler(2));
        x += customSizeScaler(3) + customSizeScaler(8);
    }
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(labelColor());
    const qreal textWidth = metrics.horizontalAdvance(m_option.label);
    painter.drawText(QRectF(x, pill.top(), textWidth + 1, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, m_option.label);
    x += textWidth;

    if (const auto badge = badgeText()) {
        x += customSizeScaler(6);
        const QFont badgeFont = TextStyle{{}, 700, customSizeScaler(9)}.font();
        const qreal side = customSizeScaler(16);
        // A single digit gets a circle, as wide as it is high; longer text stretches it into a
        // capsule with padding of 4, before scaling, on each side.
        const qreal width = badge->size() == 1
            ? side
            : std::max(side, QFontMetricsF(badgeFont).horizontalAdvance(*badge) + 2 * customSizeScaler(4));
        const QRectF box(x, centreY - side / 2, width, side);
        painter.setBrush(QColor(0xDC2626));
        painter.setPen(QPen(tbq::alpha(Qt::white, 0.35), 1));
        painter.drawRoundedRect(box, side / 2, side / 2);
        painter.setFont(badgeFont);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, *badge);
        x += width;
    }
}

TopBarQuickOptionsStrip::TopBarQuickOptionsStrip(QWidget* parent) : TopBarQuickOptionsStrip(nullptr, parent) {}

TopBarQuickOptionsStrip::TopBarQuickOptionsStrip(std::shared_ptr<TopBarMenuController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("topBarQuickOptions"));
    auto* outer = kit::flatLayout<QHBoxLayout>(this, 0);

    const Business* business = session_view::defaultBusiness();
    // Decided once, at construction: without a controller or a business id the strip stays empty,
    // with a null m_rowLayout and no subscriptions. rebuild then never runs, and sizeHint has to
    // allow for the null layout.
    if (!m_controller || !business || business->id.isEmpty())
        return;

    // The row scrolls sideways under the mouse wheel when the header is too narrow for it.
    auto* scroller = new SidewaysScrollArea(this);
    m_scroller = scroller;
    scroller->setWidgetResizable(true);
    scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_row = new QWidget;
    m_rowLayout = kit::flatLayout<QHBoxLayout>(m_row, qRound(customSizeScaler(10)));
    // Room above and below for the pills' shadows, which the row's edge would cut; none at the
    // sides, where the pills stand 10 apart.
    const int shadowRoom = qCeil(tbq::shadowRoom());
    m_rowLayout->setContentsMargins(0, shadowRoom, 0, shadowRoom);
    scroller->setRow(m_row); // see-through: the header shows behind the pills
    outer->addWidget(scroller);
    // A pill that changes its width (the orders badge) asks the row for a new layout.
    m_row->installEventFilter(this);

    // One change in the controller may touch several of these values and so cause several
    // rebuilds. Each reads all the values afresh, so the order in which they arrive does not
    // matter.
    auto again = [this](const auto&) { rebuild(); };
    m_subs.push_back(m_controller->menusPrepared().subscribe(again));
    m_subs.push_back(m_controller->resolvingMenus().subscribe(again));
    m_subs.push_back(m_controller->topMenus().subscribe(again));
    m_subs.push_back(m_controller->selectedMenuId().subscribe(again));
    rebuild();
}

TopBarQuickOptionsStrip::~TopBarQuickOptionsStrip() = default;

void TopBarQuickOptionsStrip::rebuild()
{
    // A click on a pill can change the selection and so lead here while that pill is still
    // emitting clicked. deleteLater puts its destruction off until control is back in the event
    // loop; a plain delete would destroy the button inside its own signal.
    for (QuickOptionButton* button : m_buttons)
        button->deleteLater();
    m_buttons.clear();
    // Taking an item out of the layout leaves its widget visible in the row, so the old pills are
    // hidden until they are deleted. The gap and the stretch at the end have no widget.
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->hide();
        delete item;
    }
    if (!m_controller->menusPrepared()() || m_controller->resolvingMenus()())
        return;
    const QString selected = m_controller->selectedMenuId()();
    for (TopBarQuickOption& option : deriveTopBarQuickOptions(*m_controller)) {
        // Compared before the option is moved into the button, which may leave menuId empty.
        const bool isSelected = option.menuId == selected;
        auto* button = new QuickOptionButton(std::move(option), isSelected, m_row);
        m_rowLayout->addWidget(button, 0, Qt::AlignVCenter);
        m_buttons.push_back(button);
    }
    // Each pill is followed by the row's gap, the last one too.
    if (!m_buttons.empty())
        m_rowLayout->addSpacing(m_rowLayout->spacing());
    m_rowLayout->addStretch(1);
    updateGeometry();
}

QSize TopBarQuickOptionsStrip::sizeHint() const
{
    // The room every pill would take, shown or not, so the header offers the strip what it needs
    // rather than what the pills that fitted last time took.
    QSize hint = QWidget::sizeHint();
    if (!m_rowLayout)
        return hint;
    // Pills 100 and 80 wide with a gap of 10 give 110 + 90 = 200, counting the gap after the last
    // pill as rebuild lays it out. Without pills the width is 0.
    int width = 0;
    for (const QuickOptionButton* button : m_buttons) {
        const QSize pill = button->sizeHint();
        width += pill.width() + m_rowLayout->spacing();
        const QMargins room = m_rowLayout->contentsMargins();
        hint.setHeight(std::max(hint.height(), pill.height() + room.top() + room.bottom()));
    }
    hint.setWidth(width);
    return hint;
}

bool TopBarQuickOptionsStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Only listens: the event still goes on to the row. updateGeometry makes the layout around the
    // strip ask for sizeHint again, which by then counts the pill's new width.
    if (watched == m_row && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}
