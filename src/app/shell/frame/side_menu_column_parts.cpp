/*
 * Builds a sidebar column from observed menu state and paints its rows, child panel and
 * background. A state change reaches the column core through its subscriptions: menu or loading
 * changes run a full rebuild, while selection, open state and theme changes adjust the widgets
 * already there. A tap travels the other way, from a row through its stored callback to the
 * source's handler, or to a floating panel whose entries call the child handler. Rows may be
 * replaced while their own tap is still running, so callbacks are copied before they run and
 * removed widgets are deleted later.
 */
#include "app/shell/frame/side_menu_column_parts.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/custom_font_style.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/navigation/notification_controller.h"
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/custom_widgets/sidebar/sidebar_menu_shimmer.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "app/shell/frame/web_sidebar_user_section.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sidebar_columns {

namespace {
constexpr auto kChevronRight = static_cast<MaterialIcon>(0xe5cc); // chevron_right

qreal sideLen(qreal design)
{
    return customSizeScaler(design);
}

// The rounded form is for Qt calls that take whole pixels, such as margins and fixed heights;
// painting uses the fractional one. If the scaler turns 13 into 16.25, this gives 16.
int sideLenI(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

// The weight depends on selection, so the same title can need more room once selected. The row
// therefore elides its title at each paint with this very font instead of storing a cut text.
QFont rowTitleFont(bool selected)
{
    QFont font = TextStyle{QColor(), selected ? 600 : 500, sideLen(13)}.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return font;
}

// Up to `maxLines` lines of `text` wrapped at `width`, the last one cut with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        // Once the text is used up, createLine() returns an invalid line, which ends the loop for
        // texts shorter than maxLines.
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A width of zero or less can arrive here when insets and badge use up the entry; at least
        // 1 is passed so that each line still takes in some text.
        line.setLineWidth(std::max<qreal>(1, width));
        // The last allowed line takes all the remaining text, not just its wrapped part, so the
        // ellipsis stands for everything cut off. With maxLines 2, the first pass stores a wrapped
        // line and the second elides the rest and stops. maxLines must be at least 1: with 0 this
        // test never matches and the wrapping has no limit.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}
} // namespace

void unlockSoundThenRun(const std::function<void()>& action)
{
    // The unlock is started before the action, while the press is still being handled, and is not
    // waited for. It runs even when the action is empty.
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("sidebar.unlockWebAudio"));
    if (action)
        action();
}

int selectedIndexFor(const std::vector<DashboardMenuItemParent>& top, const std::vector<DashboardMenuItemParent>& bottom,
                     const QString& selectedId)
{
    // An empty id and an unknown id both give 0, the same value as the first upper menu, so the
    // result alone can't tell whether anything is selected.
    if (selectedId.isEmpty())
        return 0;
    for (size_t i = 0; i < top.size(); ++i) {
        const DashboardMenuItemParent& menu = top[i];
        if (menu.id == selectedId)
            return int(i);
        // A selected child counts as its parent's position, since children have no place of their
        // own in the list.
        for (const DashboardMenuItem& child : menu.items)
            if (child.id == selectedId)
                return int(i);
    }
    // The extra 1 skips the divider. With 3 upper menus the divider is position 3, so the second
    // lower menu (k = 1) gives 3 + 1 + 1 = 5. Only the lower menus' own ids are compared, not
    // those of their children.
    for (size_t k = 0; k < bottom.size(); ++k)
        if (bottom[k].id == selectedId)
            return int(top.size() + 1 + k);
    return 0;
}

// ---- SideMenuRow ----

SideMenuRow::SideMenuRow(QString id, QString title, const QString& iconPath, bool withChevron, QWidget* parent)
    : kit::Tappable<kit::Hoverable<QWidget>>(parent),
      m_id(std::move(id)),
      m_title(std::move(title)),
      m_withChevron(withChevron)
{
    setTapHandler([this] {
        // The action may rebuild the list and delete this row: copy it first.
        const std::function<void()> action = onTap;
        unlockSoundThenRun(action);
    });
    setObjectName(QStringLiteral("sidebarRow_") + m_id);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is taken once from the labelled theme and stays fixed, so switching to compact
    // mode changes the pill's insets but not the row's height.
    const WebSideMenuPalette::SideMenuTheme theme = WebSideMenuPalette::themeData(true);
    setFixedHeight(int(std::lround(theme.itemHeight + 2 * theme.itemOuterInsetY)));
    m_icon = WebSideMenuPalette::sidebarMenuIcon(iconPath, WebSideMenuPalette::unselectedIcon(),
                                                 WebSideMenuPalette::menuIconSize(), this);
    placeIcon();
}

QSize SideMenuRow::sizeHint() const
{
    return {sideLenI(300), height()};
}

QSize SideMenuRow::minimumSizeHint() const
{
    return {0, height()};
}

QRectF SideMenuRow::pillRect() const
{
    // The insets depend on the display mode, so the pill moves when the mode changes. Whatever is
    // placed from this box, the icon above all, has to be placed again then.
    const WebSideMenuPalette::SideMenuTheme theme = WebSideMenuPalette::themeData(!m_compact);
    // The list's outer inset, then the row's own 2 above and below.
    return QRectF(rect()).adjusted(theme.itemOuterInsetX, theme.itemOuterInsetY + sideLen(2), -theme.itemOuterInsetX,
                                   -(theme.itemOuterInsetY + sideLen(2)));
}

bool SideMenuRow::iconOnly() const
{
    // The width test covers a row that is narrow although the column isn't compact: at a scale of
    // 1, a pill 60 wide shows only its icon, while one of 72 shows the title.
    return m_compact || pillRect().width() < sideLen(72);
}

void SideMenuRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    applyTheme();
    update();
}

void SideMenuRow::setCompactMode(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // The icon is a child widget with its own position, so a repaint alone would leave it where
    // the previous mode put it.
    placeIcon();
    update();
}

void SideMenuRow::applyTheme()
{
    m_icon->setColor(m_selected ? QColor(Qt::white) : WebSideMenuPalette::unselectedIcon());
    update();
}

void SideMenuRow::placeIcon()
{
    const QRectF pill = pillRect();
    const qreal box = WebSideMenuPalette::menuIconBoxSize();
    QRectF boxRect;
    if (iconOnly())
        boxRect = QRectF(pill.center().x() - box / 2, pill.center().y() - box / 2, box, box);
    else
        boxRect = QRectF(pill.left() + sideLen(12), pill.center().y() - box / 2, box, box);
    // The icon widget may differ in size from its box, so their centres are matched. A 20 wide
    // icon in a 24 wide box starts 2 in from the box's left edge.
    const QSize own = m_icon->size();
    m_icon->move(int(std::lround(boxRect.center().x() - own.width() / 2.0)),
                 int(std::lround(boxRect.center().y() - own.height() / 2.0)));
}

void SideMenuRow::resizeEvent(QResizeEvent*)
{
    placeIcon();
}

void SideMenuRow::hoverChanged(bool on)
{
    // Without this, a press begun on the row would stay in force after the pointer has left it,
    // and the row would keep its pressed tint.
    if (!on)
        dropPress();
    update();
}

void SideMenuRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = pillRect();
    const qreal radius = sideLen(10);
    if (m_selected) {
        // Shadow: the brand colour at 25 %, blurred about 8 and 2 down, drawn as soft layers.
        const QRectF shadow = pill.translated(0, sideLen(2));
        const qreal blur = sideLen(8);
        // Four layers are laid from the widest to the narrowest, growing by 4, 3, 2 and 1 at a
        // scale of 1. Each has an alpha of 0.0625, so the shadow fades outwards; where all four
        // overlap they add up to 1 - 0.9375^4, about 0.23.
        for (int i = 4; i >= 1; --i) {
            const qreal grow = blur * i / 8.0;
            QColor c = AppColors::primary();
            c.setAlphaF(float(0.25 / 4.0));
            QPainterPath path;
            path.addRoundedRect(shadow.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
            p.fillPath(path, c);
        }
        // Filled after the shadow layers, so the pill covers their middle and only the soft rim
        // stays visible.
        QLinearGradient gradient(pill.topLeft(), pill.topRight());
        gradient.setColorAt(0, AppColors::primary());
        gradient.setColorAt(1, AppColors::primaryLite());
        QPainterPath path;
        path.addRoundedRect(pill, radius, radius);
        p.fillPath(path, gradient);
    } else if (pressed() || hovered()) {
        QPainterPath path;
        path.addRoundedRect(pill, radius, radius);
        // A press wins over hover, as the pointer is usually over the row in both cases.
        p.fillPath(path, pressed() ? WebSideMenuPalette::inkSplash() : WebSideMenuPalette::hoverBackground());
    }
    // The icon paints itself as a child widget, so an icon-only row has nothing more to draw.
    if (iconOnly())
        return;
    const qreal box = WebSideMenuPalette::menuIconBoxSize();
    // The leading 12 and the box width repeat what placeIcon() uses for the labelled layout.
    // Change them together, or the title will drift from the icon or run into it.
    qreal left = pill.left() + sideLen(12) + box + sideLen(10);
    qreal right = pill.right() - sideLen(12);
    if (showsChevron()) {
        const qreal chevron = sideLen(22);
        // The chevron takes its room from the title's right end. At a scale of 1 with a pill from
        // 0 to 200, right goes from 188 to 186, the chevron covers 164 to 186, and the title must
        // end at 164.
        right -= sideLen(2);
        QColor colour = m_selected ? QColor(Qt::white) : WebSideMenuPalette::unselectedLabel();
        if (m_selected)
            colour.setAlphaF(0.9f);
        const int side = int(std::lround(chevron));
        p.drawPixmap(QPointF(right - chevron, pill.center().y() - chevron / 2),
                     materialicons::pixmap(kChevronRight, side, colour, devicePixelRatioF()));
        right -= chevron;
    }
    const QFont font = rowTitleFont(m_selected);
    p.setFont(font);
    p.setPen(m_selected ? QColor(Qt::white) : WebSideMenuPalette::unselectedLabel());
    // In a tight row the fixed parts can take more than the pill has, which would make the width
    // negative; it stops at 0.
    const qreal free = std::max<qreal>(0, right - left);
    p.drawText(QRectF(left, pill.top(), free, pill.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, free));
}

// ---- SideMenuFlyoutEntry ----

namespace {
// Measuring and painting both take the font from here. If they used different fonts, the wrapped
// line count at paint time could disagree with the height the entry was given.
QFont flyoutFont()
{
    return TextStyle{QColor(), 400, WebSideMenuPalette::flyoutStyle().entryTextSize}.font();
}
QFont badgeFont()
{
    return TextStyle{QColor(Qt::white), 600, sideLen(11)}.font();
}
} // namespace

SideMenuFlyoutEntry::SideMenuFlyoutEntry(DashboardMenuItem child, LiveCount count, QWidget* parent)
    : kit::Hoverable<QWidget>(parent),
      m_child(std::move(child)),
      m_count(count.count),
      m_countOwner(std::move(count.owner))
{
    setObjectName(QStringLiteral("sidebarFlyoutEntry_") + m_child.id);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The raw pointer stays valid because m_countOwner is held beside it. The subscription is
    // declared after the owner, so it is destroyed first and ends before the observable can go.
    if (m_count)
        m_countSub = m_count->subscribe([this](int) {
            // A badge that appears, vanishes or gains a digit changes the room left for the title,
            // which may then wrap to a different number of lines. The height is therefore worked
            // out again for the same width.
            if (width() > 0)
                setFixedHeight(heightFor(width()));
            update();
        });
}

QString SideMenuFlyoutEntry::badgeText() const
{
    // No count, zero and negative values all give an empty text, and an empty text is what makes
    // the badge's width, and with it the gap, zero.
    if (!m_count || m_count->value() <= 0)
        return {};
    return QString::number(m_count->value());
}

qreal SideMenuFlyoutEntry::trailingWidth() const
{
    const qreal badge = badgeWidth();
    // The gap belongs to the badge and vanishes with it. At a scale of 1, a number 14 wide makes a
    // badge of 14 + 16 = 30 and takes 38 from the title.
    return badge > 0 ? sideLen(8) + badge : 0;
}

qreal SideMenuFlyoutEntry::badgeWidth() const
{
    const QString text = badgeText();
    if (text.isEmpty())
        return 0;
    return QFontMetricsF(badgeFont()).horizontalAdvance(text) + 2 * sideLen(8);
}

int SideMenuFlyoutEntry::naturalWidth() const
{
    const WebSideMenuPalette::FlyoutStyle style = WebSideMenuPalette::flyoutStyle();
    // This is the width that keeps the whole title on one line. It is rounded up, since losing a
    // fraction of a pixel could already force a wrap or an ellipsis.
    return int(std::ceil(2 * style.entryInsetX + QFontMetricsF(flyoutFont()).horizontalAdvance(m_child.title) + trailingWidth()));
}

int SideMenuFlyoutEntry::labelHeight(int width) const
{
    const WebSideMenuPalette::FlyoutStyle style = WebSideMenuPalette::flyoutStyle();
    const qreal free = width - 2 * style.entryInsetX - trailingWidth();
    // At least one line is counted, so an entry keeps a usable height even if wrapping yields
    // none.
    const int lines = std::max<int>(1, int(wrappedLines(m_child.title, flyoutFont(), free, 2).size()));
    return int(std::ceil(lines * QFontMetricsF(flyoutFont()).lineSpacing()));
}

int SideMenuFlyoutEntry::heightFor(int width) const
{
    return int(std::ceil(labelHeight(width) + 2 * WebSideMenuPalette::flyoutStyle().entryInsetY));
}

QSize SideMenuFlyoutEntry::sizeHint() const
{
    return {naturalWidth(), heightFor(width() > 0 ? width() : naturalWidth())};
}

void SideMenuFlyoutEntry::mousePressEvent(QMouseEvent* event)
{
    // Taken here, so the press goes no further than the entry and its release comes back here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void SideMenuFlyoutEntry::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the entry cancels the choice, so a press can be dragged off and let go
    // without effect.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The callback closes the flyout this entry belongs to. The local copy keeps the callable
    // alive until the call returns, whatever becomes of the entry meanwhile.
    const std::function<void()> action = onChoose;
    unlockSoundThenRun(action);
}

void SideMenuFlyoutEntry::paintEvent(QPaintEvent*)
{
    const WebSideMenuPalette::FlyoutStyle style = WebSideMenuPalette::flyoutStyle();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered() || hasFocus())
        p.fillRect(rect(), style.hover);
    const qreal badge = badgeWidth();
    const QRectF inner = QRectF(rect()).adjusted(style.entryInsetX, style.entryInsetY, -style.entryInsetX, -style.entryInsetY);
    // This comes to the same free width as in labelHeight(), so the title wraps here into the
    // lines the height was reserved for.
    const qreal free = inner.width() - trailingWidth();
    const QFont font = flyoutFont();
    const QStringList lines = wrappedLines(m_child.title, font, free, 2);
    const qreal lineHeight = QFontMetricsF(font).lineSpacing();
    // The title, centred in the entry.
    const qreal titleBlock = lines.size() * lineHeight;
    qreal y = inner.center().y() - titleBlock / 2;
    // Kept before the loop moves y down, because the badge is centred on the whole title block and
    // not on its last line.
    const qreal titleMiddle = y + titleBlock / 2;
    p.setFont(font);
    p.setPen(style.label);
    for (const QString& line : lines) {
        p.drawText(QRectF(inner.left(), y, free, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    if (badge > 0) {
        const QFont bf = badgeFont();
        const qreal h = QFontMetricsF(bf).height() + 2 * sideLen(2);
        const QRectF pill(inner.right() - badge, titleMiddle - h / 2, badge, h);
        QPainterPath path;
        path.addRoundedRect(pill, sideLen(10), sideLen(10));
        p.fillPath(path, AppColors::primary());
        p.setFont(bf);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, badgeText());
    }
}

// ---- SideMenuFlyout ----

SideMenuFlyout::SideMenuFlyout(QWidget* row, const DashboardMenuItemParent& menu,
                               const std::function<LiveCount(const QString&)>& countFor,
                               std::function<void(const DashboardMenuItem&)> onChoose)
    : FloatingEntry(row->window()),
      m_menuId(menu.id)
{
    setObjectName(QStringLiteral("sidebarFlyout"));
    const WebSideMenuPalette::FlyoutStyle style = WebSideMenuPalette::flyoutStyle();
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    kit::followPointerOnScroll(scroll);
    // Created without a parent; the scroll area takes ownership in setWidget() below, and the
    // entries, being its children, are deleted with it.
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, sideLenI(6), 0, sideLenI(6));
    column->setSpacing(0);
    int natural = 0;
    const std::vector<DashboardMenuItem>& children = menu.items;
    const auto add = [&](const DashboardMenuItem& child) {
        // Without a countFor function the entry gets an empty LiveCount, and so subscribes to
        // nothing and never shows a badge.
        auto* entry = new SideMenuFlyoutEntry(child, countFor ? countFor(child.id) : LiveCount{}, content);
        // The child and the handler are captured by value, because the menu passed in is only a
        // reference and may be gone by the time the entry is chosen.
        entry->onChoose = [choose = onChoose, child] {
            if (choose)
                choose(child);
        };
        natural = std::max(natural, entry->naturalWidth());
        column->addWidget(entry);
        m_entries.push_back(entry);
    };
    for (const DashboardMenuItem& child : children)
        add(child);
    // setWidget() also switches on the content's background fill, which is why it is switched off
    // again afterwards and not only before.
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // the panel's own background shows through
    // The widest entry sets the panel's width within the style's limits. With limits of 160 and
    // 320, a natural width of 410 gives 320, and the longer titles wrap or are elided. The minimum
    // must not exceed the maximum, as std::clamp requires.
    const int width = std::clamp(natural, int(std::lround(style.minWidth)), int(std::lround(style.maxWidth)));
    content->setFixedWidth(width);
    // Starts with the column's margins, 6 above and 6 below. At a scale of 1, three entries of 36
    // give 12 + 108 = 120.
    int height = sideLenI(12);
    for (SideMenuFlyoutEntry* entry : m_entries) {
        // The width has to be settled first, since it decides how many lines each title needs.
        entry->setFixedHeight(entry->heightFor(width));
        height += entry->height();
    }
    // Beyond the style's maximum the panel stops growing and the entries scroll inside it.
    height = std::min(height, int(std::lround(style.maxHeight)));
    scroll->setGeometry(0, 0, width, height);
    resize(width, height);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(style.shadow);
    shadow->setBlurRadius(style.elevation * 2);
    shadow->setOffset(0, style.elevation / 2);
    setGraphicsEffect(shadow);
    // At the row's right edge, half way down it, shifted right; kept inside the window.
    QWidget* window = row->window();
    // The panel's parent is the row's window, so the anchor is mapped into that window's
    // coordinates, the ones move() expects.
    const QPoint anchor = row->mapTo(window, QPoint(row->width(), row->height() / 2));
    int x = anchor.x() + int(std::lround(style.offsetX));
    int y = anchor.y();
    // In a window 1000 wide, a panel of 240 with x at 800 is pulled back to 760. If the panel is
    // wider than the window, the limit is 0 and its left edge stays visible.
    x = std::min(x, std::max(0, window->width() - width));
    // The inner max keeps the upper bound from dropping below 0 when the panel is taller than the
    // window; std::clamp is undefined for reversed bounds.
    y = std::clamp(y, 0, std::max(0, window->height() - height));
    move(x, y);
    // The shadow effect stores its colour, so a theme switch has to set it again. The panel's
    // frame and background are read from the style at each paint and need only the repaint.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) {
        if (auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
            effect->setColor(WebSideMenuPalette::flyoutStyle().shadow);
        update();
    });
}

void SideMenuFlyout::paintEvent(QPaintEvent*)
{
    const WebSideMenuPalette::FlyoutStyle style = WebSideMenuPalette::flyoutStyle();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(style.frame, 1));
    p.setBrush(style.background);
    // Moving the outline in by half a pixel keeps the whole 1 wide pen stroke inside the widget
    // instead of clipping its outer half.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), sideLen(8), sideLen(8));
}

// ---- SideMenuColumnCore ----

namespace {

// The column's background in the page-surface colour, read at each paint.
class SideMenuSurface final : public QWidget {
public:
    explicit SideMenuSurface(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("sidebarColumnSurface")); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), WebSideMenuPalette::surface()); }
};

// The full-width line between the upper and the lower entries.
class SideMenuDivider final : public QWidget {
public:
    explicit SideMenuDivider(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("sidebarDivider"));
        // Leaves 3 (scaled) above and below the line. At a scale of 1 the height is 7 and the line
        // is painted at y = 7 / 2 = 3, exactly in the middle.
        setFixedHeight(1 + 2 * sideLenI(3));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(0, height() / 2, width(), 1), WebSideMenuPalette::dividerColor());
    }
};

// Leaves a widget at once and deletes it later: a row may be removed from inside its own tap.
void retireSideWidget(QWidget* widget)
{
    // Null is accepted so that callers can pass the old value of a member that may not be set.
    if (!widget)
        return;
    widget->hide();
    // Losing its parent also takes the widget out of its layout at once, so positions used for
    // later inserts don't count it while it waits to be deleted.
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

// The source's observables are held as plain pointers and read long after construction, so they
// must outlive this object. The surface and its layout have to exist before rebuild() runs,
// because it adds its widgets to them.
SideMenuColumnCore::SideMenuColumnCore(QWidget* column, ColumnSource source) : m_column(column), m_source(std::move(source))
{
    m_emptyBox = !AppPlateform::isWebOrDesktopPlateform;
    if (m_emptyBox)
        return; // nothing observed and nothing drawn
    auto* outer = kit::flatLayout<QVBoxLayout>(column, 0);
    m_surface = new SideMenuSurface(column);
    outer->addWidget(m_surface);
    m_surfaceLayout = kit::flatLayout<QVBoxLayout>(m_surface, 0);

    // Generic, because the observables carry different value types. Absent ones are skipped, and
    // the new value is ignored since rebuild() reads everything from the source itself.
    auto rebuildOn = [this](const auto* rx) {
        if (rx)
            m_subs += rx->subscribe([this](const auto&) { rebuild(); });
    };
    rebuildOn(m_source.topMenus);
    rebuildOn(m_source.bottomMenus);
    rebuildOn(m_source.menusLoaded);
    rebuildOn(m_source.menusResolving);
    if (m_source.selectedMenuId)
        m_subs += m_source.selectedMenuId->subscribe([this](const QString&) { applySelection(); });
    if (m_source.sidebarOpen)
        m_subs += m_source.sidebarOpen->subscribe([this](bool) { applyDisplayMode(); });
    m_subs += ThemeState::instance().isDark().subscribe([this](bool) { applyTheme(); });
    rebuild();
}

SideMenuColumnCore::~SideMenuColumnCore()
{
    // Dropped first, so that no change can call into the object while it is being taken down. The
    // flyout then needs closing by hand, because it is a child of the window and would not go away
    // with the column.
    m_subs.clear();
    closeFlyout();
}

bool SideMenuColumnCore::compact() const
{
    // Without an open state to observe, the column stays in the labelled layout.
    return m_source.sidebarOpen && !m_source.sidebarOpen->value();
}

SideMenuRow* SideMenuColumnCore::rowFor(const QString& id) const
{
    for (SideMenuRow* row : m_rows)
        if (row->id() == id)
            return row;
    return nullptr;
}

void SideMenuColumnCore::closeFlyout()
{
    // The outside-press catcher goes with the panel it serves. The panel is tracked by a QPointer,
    // so if the window has already deleted it, nothing is left to retire.
    m_catcher.reset();
    if (SideMenuFlyout* flyout = m_flyout.data()) {
        m_flyout = nullptr;
        retireSideWidget(flyout);
    }
}

void SideMenuColumnCore::clearList()
{
    // The member is emptied before the rows are retired, so m_rows never holds a row that is on
    // its way out.
    for (SideMenuRow* row : std::exchange(m_rows, {}))
        retireSideWidget(row);
    retireSideWidget(std::exchange(m_divider, nullptr));
    m_top.clear();
    m_bottom.clear();
}

void SideMenuColumnCore::rebuild()
{
    closeFlyout();
    // The list shows only when the menus are loaded and not resolving. A missing menusLoaded
    // counts as not loaded, a missing menusResolving as settled; loaded and resolving together
    // still show the placeholder.
    const bool loading =
        !(m_source.menusLoaded && m_source.menusLoaded->value()) || (m_source.menusResolving && m_source.menusResolving->value());
    if (loading) {
        clearList();
        retireSideWidget(std::exchange(m_user, nullptr));
        retireSideWidget(std::exchange(m_scroll, nullptr));
        // The list widget is owned by the scroll area and goes with it, so both pointers are
        // cleared here to keep them from dangling.
        m_list = nullptr;
        m_listLayout = nullptr;
        // Several changes may arrive while loading; the placeholder already showing is kept and
        // only told the display mode.
        if (!m_placeholder) {
            m_placeholder = new SidebarMenuShimmer(compact(), 8, 2, m_surface);
            m_surfaceLayout->addWidget(m_placeholder);
        }
        m_placeholder->setCompact(compact());
        return;
    }
    // Has to happen before the selection is applied below, because applySelection() does nothing
    // while a placeholder is set.
    retireSideWidget(std::exchange(m_placeholder, nullptr));
    // The user band and the scroll area are made once and survive a change of menus; only the rows
    // inside are replaced. Index 0 puts the band above the list.
    if (!m_user) {
        m_user = m_source.userSection ? m_source.userSection(compact(), m_surface) : nullptr;
        if (m_user)
            m_surfaceLayout->insertWidget(0, m_user);
    }
    if (!m_scroll) {
        m_scroll = new QScrollArea(m_surface);
        m_scroll->setObjectName(QStringLiteral("sidebarMenuList"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
        m_scroll->viewport()->setAutoFillBackground(false);
        kit::followPointerOnScroll(m_scroll);
        applyScrollBar();
        m_list = new QWidget;
        m_list->setAutoFillBackground(false);
        m_listLayout = new QVBoxLayout(m_list);
        m_listLayout->setContentsMargins(0, sideLenI(6), 0, sideLenI(6));
        m_listLayout->setSpacing(0);
        // The stretch stays the last item, since rows are inserted by index in front of it, and it
        // packs them at the top when the list is shorter than the column.
        m_listLayout->addStretch(1);
        m_scroll->setWidget(m_list);
        // The scroll area makes its content fill itself with the window palette; the column's
        // surface below must show through instead, so the list follows a theme switch.
        m_list->setAutoFillBackground(false);
        m_surfaceLayout->addWidget(m_scroll, 1);
    }
    clearList();
    // The values are copied, so that a later selection change is matched against the same menus
    // the rows were built from.
    m_top = m_source.topMenus ? m_source.topMenus->value() : std::vector<DashboardMenuItemParent>{};
    m_bottom = m_source.bottomMenus ? m_source.bottomMenus->value() : std::vector<DashboardMenuItemParent>{};
    const bool isCompact = compact();
    int at = 0;
    auto place = [&](SideMenuRow* row, const QString& title) {
        row->setCompactMode(isCompact);
        WebSideMenuPalette::wrapCompactMenuTooltip(row, isCompact, title);
        m_listLayout->insertWidget(at++, row);
        m_rows.push_back(row);
    };
    for (const DashboardMenuItemParent& menu : m_top) {
        const bool flyout = !menu.items.empty();
        auto* row = new SideMenuRow(menu.id, menu.title, menu.icon, flyout, m_list);
        // A row with children only toggles its flyout and does not call the parent handler. The
        // menu is captured by value because m_top is cleared by the next rebuild.
        if (flyout)
            row->onTap = [this, row, menu] { toggleFlyout(row, menu); };
        else
            row->onTap = [handler = m_source.onParentMenuTap, menu] {
                if (handler)
                    handler(menu);
            };
        place(row, menu.title);
    }
    // The lower menus follow the divider in the same list, and scroll with it.
    if (!m_bottom.empty()) {
        m_divider = new SideMenuDivider(m_list);
        m_listLayout->insertWidget(at++, m_divider);
        for (const DashboardMenuItemParent& menu : m_bottom) {
            // Lower rows get no chevron and no flyout: even with children, a tap goes straight to
            // the parent handler.
            auto* row = new SideMenuRow(menu.id, menu.title, menu.icon, false, m_list);
            row->onTap = [handler = m_source.onParentMenuTap, menu] {
                if (handler)
                    handler(menu);
            };
            place(row, menu.title);
        }
    }
    // New rows start unselected, so the current selection has to be applied again after each
    // rebuild.
    applySelection();
}

void SideMenuColumnCore::applySelection()
{
    if (m_emptyBox || m_placeholder)
        return;
    const QString id = m_source.selectedMenuId ? m_source.selectedMenuId->value() : QString();
    for (SideMenuRow* row : m_rows) {
        bool selected = !id.isEmpty() && row->id() == id;
        // A row is also selected when the id belongs to one of its children, because the child
        // itself is visible only in the flyout.
        if (!selected && !id.isEmpty())
            for (const DashboardMenuItemParent& menu : m_top)
                if (menu.id == row->id())
                    selected = std::any_of(menu.items.begin(), menu.items.end(),
                                           [&id](const DashboardMenuItem& child) { return child.id == id; });
        row->setSelected(selected);
    }
    // With an empty id no row is highlighted, yet the index is still 0.
    const int index = selectedIndexFor(m_top, m_bottom, id);
    if (index != m_selectionIndex)
        fw::afterFrame(m_column, [this, index] { m_selectionIndex = index; });
}

void SideMenuColumnCore::applyDisplayMode()
{
    if (m_emptyBox)
        return;
    // An open flyout was placed against the row's old right edge and does not follow it, so it is
    // closed when the column changes its width.
    closeFlyout();
    const bool isCompact = compact();
    if (m_placeholder)
        m_placeholder->setCompact(isCompact);
    if (m_user)
        m_user->setCompact(isCompact);
    applyScrollBar();
    for (SideMenuRow* row : m_rows) {
        row->setCompactMode(isCompact);
        WebSideMenuPalette::wrapCompactMenuTooltip(row, isCompact, row->title());
    }
}

void SideMenuColumnCore::applyScrollBar()
{
    // The compact column is too narrow to give a scroll bar room beside the icons: it scrolls by
    // wheel and keys only.
    if (m_scroll)
        m_scroll->setVerticalScrollBarPolicy(compact() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void SideMenuColumnCore::applyTheme()
{
    // The rows push the new tint into their icons, as an icon keeps the colour it was given. The
    // surface and the divider look up theirs when painting and need only a repaint.
    for (SideMenuRow* row : m_rows)
        row->applyTheme();
    if (m_surface)
        m_surface->update();
    if (m_divider)
        m_divider->update();
    if (m_user)
        m_user->update();
}

void SideMenuColumnCore::toggleFlyout(SideMenuRow* row, const DashboardMenuItemParent& menu)
{
    // Read before closeFlyout(), which clears m_flyout. A second tap on the same row thus only
    // closes the panel, while a tap on another row closes the old one and goes on to open its own.
    const bool wasOpenHere = m_flyout && m_flyout->menuId() == menu.id;
    closeFlyout();
    if (wasOpenHere)
        return;
    // The child handler may lead to the column being destroyed. The guarded pointer shows this
    // afterwards, and only while the column still exists is the captured object used again.
    QPointer<QWidget> column = m_column;
    auto choose = [this, column, handler = m_source.onChildMenuTap](const DashboardMenuItem& child) {
        if (handler)
            handler(child);
        if (column)
            closeFlyout();
    };
    auto* flyout = new SideMenuFlyout(row, menu, m_source.countFor, std::move(choose));
    m_flyout = flyout;
    // A press outside the flyout closes it; a press on its own row is left to the row (it toggles).
    QPointer<SideMenuRow> owner = row;
    m_catcher = std::make_unique<popup_menus::OutsideTapCatcher>(
        row->window(),
        [flyout = QPointer<SideMenuFlyout>(flyout), owner](QWidget* w) {
            return popup_menus::isWithin(w, flyout.data()) || popup_menus::isWithin(w, owner.data());
        },
        [this, column] {
            // Closing destroys the catcher, and this code runs inside the catcher's own callback,
            // so the close is put off until after the frame.
            if (column)
                fw::afterFrame(column, [this] { closeFlyout(); });
        },
        nullptr);
    flyout->insert();
}

} // namespace sidebar_columns
