/*
 * Supplies the sidebar's colours and sizes and runs the hover tips of its compact rows. The
 * palette functions choose the light or dark value at the moment of the call, so a caller that
 * stores a colour keeps the one of the earlier theme. For the tips, wrapCompactMenuTooltip()
 * attaches or updates a SidebarHoverTip on a row. Its event filter turns a pointer entry into a
 * timer, and the timer places a SidebarTipLabel on the row's window. Leaving, pressing, hiding or
 * disabling cancels the timer and removes the label.
 */
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/theme/app_colors.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace web_side_menu_palette_detail {

bool dark()
{
    return appThemeIsDarkMode().value();
}

// Both values are read as AARRGGBB with their alpha kept, so a constant written without the
// leading FF would come out fully transparent.
QColor pick(QRgb light, QRgb darkValue)
{
    return QColor::fromRgba(dark() ? darkValue : light);
}

} // namespace web_side_menu_palette_detail

namespace side_palette_ns = web_side_menu_palette_detail;

QColor WebSideMenuPalette::surface()
{
    return side_palette_ns::pick(0xFFFFFFFF, 0xFF1E293B);
}
QColor WebSideMenuPalette::selectedForeground()
{
    return side_palette_ns::dark() ? AppColors::primaryLite() : AppColors::primary();
}
// Hover, highlight and splash are the selected colour at different strengths, so a change to
// selectedForeground() moves all three.
QColor WebSideMenuPalette::hoverBackground()
{
    return colourAtOpacity(selectedForeground(), side_palette_ns::dark() ? 0.16 : 0.08);
}
QColor WebSideMenuPalette::inkHighlight()
{
    return colourAtOpacity(selectedForeground(), side_palette_ns::dark() ? 0.08 : 0.06);
}
QColor WebSideMenuPalette::inkSplash()
{
    return colourAtOpacity(selectedForeground(), side_palette_ns::dark() ? 0.14 : 0.10);
}
QColor WebSideMenuPalette::unselectedLabel()
{
    return side_palette_ns::pick(0xFF1E293B, 0xFFF1F5F9);
}
QColor WebSideMenuPalette::unselectedIcon()
{
    return side_palette_ns::pick(0xFF0F172A, 0xFFF8FAFC);
}
QColor WebSideMenuPalette::flyoutLabel()
{
    return side_palette_ns::pick(0xFF020617, 0xFFFFFFFF);
}
QColor WebSideMenuPalette::border()
{
    return colourAtOpacity(side_palette_ns::pick(0xFFCBD5E1, 0xFF475569), 0.65);
}
QColor WebSideMenuPalette::userSectionBackground()
{
    // The QColor constructor taking a QRgb ignores the alpha byte and starts opaque, which is why
    // six digits are enough here but not in pick().
    return side_palette_ns::dark() ? colourAtOpacity(QColor(Qt::white), 0.07) : colourAtOpacity(QColor(0xE2E8F0), 0.9);
}
QColor WebSideMenuPalette::dividerColor()
{
    return side_palette_ns::pick(0xFF94A3B8, 0xFF64748B);
}
qreal WebSideMenuPalette::menuIconSize()
{
    return customSizeScaler(22);
}
qreal WebSideMenuPalette::menuIconBoxSize()
{
    return customSizeScaler(28);
}
qreal WebSideMenuPalette::menuItemSideInset()
{
    return customSizeScaler(14);
}

// `open` is only carried along: both widths are filled in for either mode, and the reader of the
// theme picks between them.
WebSideMenuPalette::SideMenuTheme WebSideMenuPalette::themeData(bool open)
{
    SideMenuTheme theme;
    theme.open = open;
    theme.openWidth = customSizeScaler(300);
    theme.compactWidth = customSizeScaler(94);
    theme.itemHeight = customSizeScaler(52);
    theme.itemRadius = customSizeScaler(10);
    theme.itemOuterInsetX = menuItemSideInset();
    theme.itemOuterInsetY = customSizeScaler(3);
    theme.titleSize = customSizeScaler(13);
    return theme;
}

WebSideMenuPalette::TooltipStyle WebSideMenuPalette::tooltipTheme()
{
    TooltipStyle style;
    style.background = side_palette_ns::pick(0xFF020617, 0xFF1E293B);
    style.frame = border();
    style.text = QColor(Qt::white);
    style.radius = customSizeScaler(6);
    style.textSize = customSizeScaler(12);
    style.textWeight = 500;
    style.wait = fw::Millis(400);
    return style;
}

WebSideMenuPalette::FlyoutStyle WebSideMenuPalette::flyoutStyle()
{
    FlyoutStyle style;
    style.background = side_palette_ns::pick(0xFFFFFFFF, 0xFF1E293B);
    style.shadow = side_palette_ns::dark() ? colourAtOpacity(QColor(Qt::white), 0.45) : colourAtOpacity(QColor(Qt::black), 0.25);
    style.frame = border();
    style.label = flyoutLabel();
    style.hover = hoverBackground();
    style.elevation = 10;
    style.minWidth = customSizeScaler(240);
    style.maxWidth = customSizeScaler(360);
    style.maxHeight = customSizeScaler(560);
    style.entryInsetX = customSizeScaler(16);
    style.entryInsetY = customSizeScaler(10);
    style.entryTextSize = customSizeScaler(14);
    style.offsetX = customSizeScaler(10);
    return style;
}

SidebarMenuIcon* WebSideMenuPalette::sidebarMenuIcon(const QString& iconPath, const QColor& color, qreal size, QWidget* parent)
{
    auto* icon = menuAssetIcon(color, iconPath, size, parent);
    if (!iconPath.isEmpty())
        icon->setObjectName(QStringLiteral("sidebar_icon_") + iconPath);
    return icon;
}

// Can be called again for the same row, since an existing tip is reused. Leaving compact mode
// disables the tip but keeps it, and a later compact call with a title turns it on again. `row`
// must not be null when a tip is wanted, because the tip's constructor installs a filter on it.
QWidget* WebSideMenuPalette::wrapCompactMenuTooltip(QWidget* row, bool compact, const QString& title)
{
    const QString trimmed = title.trimmed();
    SidebarHoverTip* tip = SidebarHoverTip::of(row);
    const bool wanted = compact && !trimmed.isEmpty();
    if (!tip && wanted)
        tip = new SidebarHoverTip(row, trimmed);
    if (tip) {
        tip->setText(trimmed);
        tip->setEnabled(wanted);
    }
    return row;
}

// ---- SidebarHoverTip ----

namespace web_side_menu_palette_detail {

// The tip itself: the text on the tooltip background, painted.
class SidebarTipLabel final : public popup_menus::FloatingEntry {
public:
    // The size is fixed here from the text's metrics, rounded up so that a fractional width does
    // not cut the last letter. The font must be built as in paintEvent(), or the text no longer
    // fits its box.
    SidebarTipLabel(QWidget* window, QString text) : FloatingEntry(window), m_text(std::move(text))
    {
        setObjectName(QStringLiteral("sidebarTooltip"));
        // Without this a label lying under the pointer would take it from the row. The row would
        // get a Leave, remove the label, be entered again and flicker.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const WebSideMenuPalette::TooltipStyle style = WebSideMenuPalette::tooltipTheme();
        QFont f = TextStyle{style.text, style.textWeight, style.textSize}.font();
        const QFontMetricsF metrics(f);
        const qreal padX = customSizeScaler(8), padY = customSizeScaler(5);
        resize(qCeil(metrics.horizontalAdvance(m_text) + 2 * padX), qCeil(metrics.height() + 2 * padY));
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const WebSideMenuPalette::TooltipStyle style = WebSideMenuPalette::tooltipTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side puts the 1 px pen on whole pixels and keeps the frame
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(style.frame, 1));
        p.setBrush(style.background);
        p.drawRoundedRect(box, style.radius, style.radius);
        p.setPen(style.text);
        p.setFont(TextStyle{style.text, style.textWeight, style.textSize}.font());
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace web_side_menu_palette_detail

// The owner is also the QObject parent, so the tip goes when the owner does and the plain m_owner
// pointer needs no guard of its own.
SidebarHoverTip::SidebarHoverTip(QWidget* owner, QString text) : QObject(owner), m_owner(owner), m_text(std::move(text))
{
    // of() looks the tip up by this name, so the two literals must stay equal.
    setObjectName(QStringLiteral("sidebarHoverTip"));
    owner->installEventFilter(this);
}

// The label is created on the window and not under this object, so it has to be removed here or it
// could outlive the row it describes.
SidebarHoverTip::~SidebarHoverTip()
{
    m_timer.cancel();
    hide();
}

SidebarHoverTip* SidebarHoverTip::of(const QWidget* owner)
{
    // Direct children only, so that the tip of a widget nested inside the owner is not mistaken
    // for the owner's own.
    return owner ? owner->findChild<SidebarHoverTip*>(QStringLiteral("sidebarHoverTip"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Enabling starts no timer: the label comes with the next pointer entry.
void SidebarHoverTip::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        m_timer.cancel();
        hide();
    }
}

QWidget* SidebarHoverTip::shown() const
{
    return m_tip;
}

// Returns false on every path, so the owner still handles the events that are watched here.
bool SidebarHoverTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        if (m_enabled && !m_text.isEmpty()) {
            // A repeated entry restarts the wait instead of leaving two timers running.
            m_timer.cancel();
            m_timer = fw::Clock::instance().singleShot(WebSideMenuPalette::tooltipTheme().wait, this, [this] { show(); });
        }
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        m_timer.cancel();
        hide();
        break;
    default: break;
    }
    return false;
}

void SidebarHoverTip::show()
{
    hide();
    QWidget* window = m_owner->window();
    if (!window || !m_owner->isVisible())
        return;
    auto* tip = new side_palette_ns::SidebarTipLabel(window, m_text);
    // Above the owner, centred on it, kept inside the window.
    const QPoint ownerTop = m_owner->mapTo(window, QPoint(m_owner->width() / 2, 0));
    const int gap = qRound(customSizeScaler(4));
    int x = ownerTop.x() - tip->width() / 2;
    int y = ownerTop.y() - tip->height() - gap;
    // A tip 120 wide over a 94 wide row at the window's left edge gets x = 47 - 60 = -13 and is
    // moved to 0. The inner max keeps the upper bound from falling below 0 when the tip is wider
    // than the window, as std::clamp requires ordered bounds.
    x = std::clamp(x, 0, std::max(0, window->width() - tip->width()));
    // With no room above, the tip goes below the owner at the same gap.
    if (y < 0)
        y = m_owner->mapTo(window, QPoint(0, m_owner->height())).y() + gap;
    tip->move(x, y);
    tip->insert();
    m_tip = tip;
}

// Does nothing when no label is up, so callers need not check. The label vanishes at once, but its
// deletion waits for the event loop, because this can run while an event is being delivered.
void SidebarHoverTip::hide()
{
    if (QWidget* tip = m_tip.data()) {
        m_tip = nullptr;
        tip->hide();
        tip->deleteLater();
    }
}
