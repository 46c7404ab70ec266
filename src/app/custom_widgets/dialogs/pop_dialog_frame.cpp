/*
 * Draws and places the floating card that a dialog sits in, and builds two kinds of content for
 * it: a plain message with its buttons, and an error with a fold-out list of details. The frame
 * takes its width from the parent window, asks its layout for the height at that width, and places
 * itself again whenever the content asks for a new layout. Shape and motion belong before the
 * first show, because the entrance is played once, from showEvent. Frame, tile and buttons pick
 * their colours while painting, so a theme change needs no more than a repaint.
 */
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/visuals/focus_ring.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QEnterEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pop_dialog {

using dialog_parts::foreground;
using dialog_parts::themed;
using dialog_parts::withOpacity;

// A design length through the size scaler, rounded to whole pixels.
int dlen(qreal length)
{
    // Lengths are rounded one at a time, so a sum of parts can differ from the rounded sum. At a
    // scale of 1.25, dlen(10) + dlen(18) is 13 + 23 = 36, while dlen(28) is 35. Code that must
    // agree on an edge has to add the same parts.
    return int(std::lround(customSizeScaler(length)));
}

constexpr qreal kLargeMaxWidth = 480; // used as they stand, not scaled
constexpr qreal kSmallMaxWidth = 440;
constexpr qreal kSideMargin = 16;
// A centred frame keeps room above its card and none below it; one at the bottom the other way.
constexpr qreal kEndMargin = 20;
constexpr auto kLargeMotion = fw::Millis(120);
constexpr auto kSmallMotion = fw::Millis(220);
// Kept for the feature dialogs' own width share (PopDialogShape::widthShare), not the kit's width.
constexpr qreal kReadableWidth = 400;
// Below the frame's own box, where nothing is laid out, the card's lower shadow is drawn; the
// box, not this room, is what is centred (pixels: the shadow is drawn in pixels).
constexpr int kShadowRoom = 16;
// Space between the card's edge and its content: 26 at the top and sides, 24 below. A contentInset
// in the shape replaces both.
constexpr qreal kInset = 26;
constexpr qreal kBottomInset = 24;
constexpr qreal kStrip = 3;
constexpr qreal kRadius = 12;
constexpr auto kHoverFade = fw::Millis(140);

// The colour `level` of the way from `rest` to `hovered`: every hover change fades, none jumps.
QColor hoverMix(const QColor& rest, const QColor& hovered, qreal level)
{
    // The channels move separately and in a straight line, alpha included: from 0.2 to 0.6 at a
    // level of 0.25 gives 0.3. Level 0 is `rest`, level 1 is `hovered`.
    const auto at = [level](float from, float to) { return float(from + (to - from) * level); };
    return QColor::fromRgbF(at(rest.redF(), hovered.redF()), at(rest.greenF(), hovered.greenF()),
                            at(rest.blueF(), hovered.blueF()), at(rest.alphaF(), hovered.alphaF()));
}
constexpr auto kDetailsResize = fw::Millis(180);

// A 1-high line in the border colour.
class DialogDivider : public QWidget {
public:
    explicit DialogDivider(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), themed(0xFFCBD5E1, 0xFF475569));
    }
};

// Focus is drawn only once the keyboard moved it, so a click leaves no ring behind.
bool showsFocus(const QWidget* widget)
{
    return kit::showsKeyboardFocus(widget);
}

// The "View more" / "View less" toggle: primary-coloured text that takes clicks.
class DetailsToggle : public QPushButton {
public:
    explicit DetailsToggle(QWidget* parent = nullptr) : QPushButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFont(dialog_parts::dialogFont(12, 600));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // The text is painted one pixel in from the sides, and the 4 spare pixels cover that and
        // any rounding. The height is at least 1.3 times the font's pixel size: 12 gives 15.6,
        // rounded up to 16.
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 4,
                int(std::ceil(std::max(metrics.height(), font().pixelSize() * 1.3)))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(AppColors::primary());
        p.drawText(rect().adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocus(this)) {
            // A text-only button shows keyboard focus as a line along its lower edge, where the
            // close icon draws a ring.
            p.setPen(QPen(withOpacity(AppColors::primary(), 0.6), 1));
            p.drawLine(QPointF(1, height() - 0.5), QPointF(width() - 1, height() - 0.5));
        }
    }
};

// The error details: a scrolling list whose height is its share `open` (0..1) of the list's
// height at the panel's width, at most 220 below a 10 gap.
class DetailsPanel : public QScrollArea {
public:
    explicit DetailsPanel(QWidget* list, QWidget* parent = nullptr) : QScrollArea(parent)
    {
        // The scroll area takes ownership of the list. Being resizable, the list follows the
        // panel's width, so long lines wrap and no horizontal bar is needed. The height-for-width
        // policy makes the layout above ask heightForWidth, and the fixed vertical policy makes it
        // take the answer as it is.
        setWidget(list);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void setOpen(qreal open)
    {
        m_open = open;
        // Tells the layouts above to ask for the height again. The request travels up to the
        // frame, which then resizes and places itself; without it the panel would keep its old
        // height.
        updateGeometry();
    }
    qreal open() const { return m_open; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        if (m_open <= 0)
            return 0;
        // The list's height is read from its layout, so the list must have one. At a scale of 1
        // and half open, a list 400 high gives 0.5 * 230 = 115, and one 90 high gives 45. The 10
        // is the list's own top margin, counted in its height.
        QLayout* column = widget()->layout();
        const int list = column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
        return int(std::lround(m_open * std::min(list, dlen(10) + dlen(220))));
    }
    // Until the panel has a usable width, 200 stands in for it, so the lines are not measured as
    // if wrapped into a very narrow column.
    QSize sizeHint() const override { return {dlen(200), heightForWidth(std::max(width(), dlen(200)))}; }
    // A zero minimum lets the panel close completely. The scroll area's own minimum would hold
    // some height open even at a share of 0.
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    qreal m_open = 0;
};

void paintFocusRing(QPainter& p, const QRectF& box, qreal radius)
{
    kit::paintFocusRing(p, box, radius);
}

// ---- ActionButton

ActionButton::ActionButton(const QString& text, Kind kind, bool destructive, QWidget* parent)
    : kit::Hoverable<QPushButton>(text, parent),
      m_kind(kind),
      m_destructive(destructive),
      m_hover(this, kHoverFade, kind == Kind::Primary ? QEasingCurve::OutQuad : QEasingCurve::Linear)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFont(dialog_parts::dialogFont(14, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The name is copied once. Changing the label later with setText would leave the old name for
    // screen readers unless this is set again.
    setAccessibleName(text);
}

QColor ActionButton::baseColor() const
{
    return m_destructive ? QColor::fromRgb(0xDC2626) : AppColors::primary();
}

QColor ActionButton::currentFill() const
{
    const qreal h = m_hover.level();
    if (m_kind == Kind::Primary) {
        // Mixed 7 % toward black while hovered.
        const QColor c = baseColor();
        // The factor runs from 1 down to 0.93, so the destructive red channel of 220 ends at about
        // 205. Alpha is not carried over: the fill of a primary button is opaque.
        const qreal keep = 1 - 0.07 * h;
        return QColor::fromRgbF(float(c.redF() * keep), float(c.greenF() * keep), float(c.blueF() * keep));
    }
    return hoverMix(themed(0xFFF1F5F9, 0xFF1E293B), withOpacity(themed(0xFFE2E8F0, 0xFF334155), 0.9), h);
}

QColor ActionButton::currentBorder() const
{
    const qreal h = m_hover.level();
    // The border comes from the same base colour as the fill, so a destructive button gets a red
    // one too. Its opacity goes from 0.35 at rest through 0.45 halfway to 0.55 when fully hovered.
    if (m_kind == Kind::Primary)
        return withOpacity(baseColor(), 0.35 + 0.20 * h);
    return hoverMix(themed(0xFF94A3B8, 0xFF64748B), themed(0xFF64748B, 0xFF94A3B8), h);
}

QSize ActionButton::sizeHint() const
{
    // The label's width is rounded up before the padding is added, so a fraction of a pixel cannot
    // clip the text. At a scale of 1, a label 40 wide needs 40 + 36 = 76, which a primary button
    // raises to 88; a label 60 wide gives 96 for both kinds.
    const QFontMetricsF metrics(font());
    const int textWidth = int(std::ceil(metrics.horizontalAdvance(text())));
    const int width = textWidth + 2 * dlen(18);
    // Only the primary button has a least width; the secondary one is as wide as its label.
    const int minWidth = m_kind == Kind::Primary ? dlen(88) : 0;
    return {std::max(width, minWidth), std::max(dlen(40), int(std::ceil(metrics.height())) + dlen(12))};
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(8);
    // Half a pixel inward on each side, so the 1-wide border falls on whole pixels and is not cut
    // off at the widget's edge. The tile and the card do the same.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor label = m_kind == Kind::Primary ? AppColors::whiteStatic() : themed(0xFF020617, 0xFFFFFFFF);
    p.setPen(QPen(currentBorder(), 1));
    p.setBrush(currentFill());
    p.drawRoundedRect(box, radius, radius);
    p.setPen(label);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- CloseButton

CloseButton::CloseButton(QWidget* parent) : kit::Hoverable<QPushButton>(parent), m_hover(this, kHoverFade)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The size is taken once, when the button is built; a later change of scale does not reach it.
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Close"));
    // Inside a QDialog an auto-default button can be pressed by Enter. Switching this off keeps
    // the close icon out of that.
    setAutoDefault(false);
}

QColor CloseButton::currentGlyph() const
{
    return hoverMix(themed(0xFF334155, 0xFFE2E8F0), themed(0xFF0F172A, 0xFFF8FAFC), m_hover.level());
}

QSize CloseButton::sizeHint() const
{
    return {dlen(32), dlen(32)};
}

void CloseButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = m_hover.level();
    const qreal radius = customSizeScaler(8);
    // At rest there is no patch behind the glyph. It fades in with the hover level, up to a factor
    // of 0.85.
    if (h > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(themed(0xFFE2E8F0, 0xFF334155), 0.85 * h));
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    if (showsFocus(this))
        paintFocusRing(p, QRectF(rect()), radius);
    const int size = dlen(18);
    // The glyph is requested at the screen's pixel ratio to stay sharp, while it is centred in
    // logical pixels: at a scale of 1, an 18 wide glyph in the 32 wide button starts at 7.
    const QPixmap pixmap = materialicons::pixmap(MaterialIcon(0xe5cd), size, currentGlyph(), devicePixelRatioF());
    p.drawPixmap(QPoint((width() - size) / 2, (height() - size) / 2), pixmap);
}

// ---- IconTile

IconTile::IconTile(PopDialogVariant variant, QWidget* parent) : QWidget(parent), m_variant(variant)
{
    setFixedSize(sizeHint());
}

QSize IconTile::sizeHint() const
{
    return {dlen(48), dlen(48)};
}

void IconTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The look is fetched at each paint and not stored, so variants built on the primary colour
    // follow a change of it at the next repaint.
    const PopDialogVariantLook look = popDialogVariantLook(m_variant);
    const qreal radius = customSizeScaler(10);
    p.setPen(QPen(look.tileBorder, 1));
    p.setBrush(look.tileFill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const int size = dlen(22);
    p.drawPixmap(QPoint((width() - size) / 2, (height() - size) / 2),
                 materialicons::pixmap(look.glyph, size, look.icon, devicePixelRatioF()));
}

// The header row shared by both bodies: tile, text column, close icon.
QHBoxLayout* headerRow(QWidget* tile, QVBoxLayout* texts, QWidget* close)
{
    // The row has no parent until the caller adds it to its column. The texts get the stretch, and
    // so whatever width is left: at a scale of 1 and a content width of 388, that is 388 - 48 - 14
    // - 8 - 32 = 286. Top alignment keeps the tile and the close icon level with the title when
    // the message grows.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(tile, 0, Qt::AlignTop);
    row->addSpacing(dlen(14));
    row->addLayout(texts, 1);
    row->addSpacing(dlen(8));
    row->addWidget(close, 0, Qt::AlignTop);
    return row;
}

} // namespace pop_dialog

PopDialogVariantLook popDialogVariantLook(PopDialogVariant variant)
{
    using namespace pop_dialog; // here only: a unity build shares the file scope
    // Confirmation and logout are built from the theme's primary colour; success, error and info
    // use fixed colours in both themes. The values are given by position, so a change in the order
    // of the struct's fields has to be followed in every case here.
    const QColor primary = AppColors::primary();
    switch (variant) {
    case PopDialogVariant::Success:
        return {QColor::fromRgb(0x22C55E), QColor::fromRgb(0xECFDF3), withOpacity(QColor::fromRgb(0x99FDD0), 0.55),
                QColor::fromRgb(0x15803D), MaterialIcon(0xe5ca)};
    case PopDialogVariant::Confirmation:
        return {primary, withOpacity(primary, 0.08), withOpacity(primary, 0.18), primary, MaterialIcon(0xf083)};
    case PopDialogVariant::Error:
        return {QColor::fromRgb(0xEF4444), QColor::fromRgb(0xFFF5F5), withOpacity(QColor::fromRgb(0xFFC2AB), 0.55),
                QColor::fromRgb(0xDC2626), MaterialIcon(0xe001)};
    case PopDialogVariant::Info:
        return {QColor::fromRgb(0x2563EB), withOpacity(QColor::fromRgb(0xCDE1FF), 0.35),
                withOpacity(QColor::fromRgb(0x2563EB), 0.18), QColor::fromRgb(0x1D4ED8), MaterialIcon(0xe88f)};
    case PopDialogVariant::Logout:
        return {primary, withOpacity(primary, 0.08), withOpacity(primary, 0.18), primary, MaterialIcon::logout};
    }
    // Reached only by a value outside the listed ones. The switch has no default branch, so a
    // compiler that checks for it can point out a variant added without a look.
    return {primary, primary, primary, primary, MaterialIcon::infoOutline};
}

bool isDestructiveLabel(const QString& label)
{
    using namespace pop_dialog;
    // The words are looked for anywhere in the lower-cased label: "Yes, Delete" and "Undelete"
    // both count, "Log-out" does not. An empty label is not destructive.
    const QString lower = label.toLower();
    for (const char* word : {"delete", "remove", "logout", "log out"})
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

qreal popDialogCardWidth(qreal windowWidth, const ScreenClass& screen)
{
    using namespace pop_dialog;
    // Examples at a scale of 1. A large screen 1280 wide gives 1280 * 0.35 = 448; at 1600 the
    // share is 560, held to 480. A small screen 360 wide takes the full width, held to 360 - 32 =
    // 328 so that the side margins stay free.
    const qreal fitting = windowWidth - 2 * customSizeScaler(kSideMargin);
    const qreal factor = screen.large ? 0.35 : screen.largeScreenPlatform ? 0.92 : 1.0;
    const qreal widest = screen.large ? kLargeMaxWidth : kSmallMaxWidth;
    return dialog_parts::clampedLength(windowWidth * factor, 0, std::min(widest, fitting));
}

bool popDialogBottomAligned(const ScreenClass& screen)
{
    // Centred needs both a large-screen platform and a large window; a narrow window on such a
    // platform still gets the dialog at the bottom.
    return !(screen.largeScreenPlatform && screen.large);
}

// ---- PopDialogFrame

void PopDialogFrame::applyInset(qreal inset, qreal bottomInset)
{
    using namespace pop_dialog;
    // The margins count from the widget's edge, so they hold the free space outside the card as
    // well as the inset within it. Centred, with an accent and a scale of 1: sides 16 + 26 = 42,
    // top 20 + 3 + 26 = 49, bottom 16 + 24 = 40. The outer parts must match those in cardRect, or
    // the content shifts against the painted card.
    const int side = dlen(kSideMargin) + dlen(inset);
    const int top = m_bottomAligned ? 0 : dlen(kEndMargin);
    m_layout->setContentsMargins(side, top + (m_accent ? dlen(kStrip) : 0) + dlen(inset), side,
                                 bottomRoom() + dlen(bottomInset));
}

void PopDialogFrame::setShape(PopDialogShape shape)
{
    using namespace pop_dialog;
    m_shape = std::move(shape);
    // Cleared before applyInset runs, because the room above and below the card depends on it.
    // That is also why a centred shape without its own inset has the default margins worked out
    // again. With neither setting, the constructor's margins stand.
    if (m_shape.centred)
        m_bottomAligned = false;
    if (m_shape.contentInset)
        applyInset(*m_shape.contentInset, *m_shape.contentInset);
    else if (m_shape.centred)
        applyInset(kInset, kBottomInset);
}

PopDialogFrame::PopDialogFrame(QWidget* content, std::optional<PopDialogVariant> accent, QWidget* parent)
    : QWidget(parent),
      m_accent(accent),
      m_bottomAligned(popDialogBottomAligned())
{
    using namespace pop_dialog;
    setObjectName(QStringLiteral("popDialogFrame"));
    // The widget is larger than its card. Without this, the area around the card, where the
    // shadows are drawn, could be filled with a background.
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QVBoxLayout(this);
    applyInset(kInset, kBottomInset);
    m_layout->setSpacing(0);
    if (content)
        m_layout->addWidget(content);
    // One update of the frame is enough: the child widgets lying over it are repainted with it and
    // pick their themed colours then.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QColor PopDialogFrame::accentColor() const
{
    using namespace pop_dialog;
    // Without an accent this is an invalid colour, so paintEvent checks m_accent before it draws
    // the strip.
    return m_accent ? popDialogVariantLook(*m_accent).accent : QColor();
}

int PopDialogFrame::bottomRoom() const
{
    using namespace pop_dialog;
    // The layout margins, cardRect and the height limit in sizeHint all take the room below the
    // card from here, which keeps them in step.
    return m_bottomAligned ? dlen(kEndMargin) : kShadowRoom;
}

QRect PopDialogFrame::cardRect() const
{
    using namespace pop_dialog;
    // The part of the widget that is painted as the card. Centred, at a scale of 1, a widget of
    // 480 by 300 holds a card of 448 by 264 at (16, 20).
    return rect().adjusted(dlen(kSideMargin), m_bottomAligned ? 0 : dlen(kEndMargin), -dlen(kSideMargin), -bottomRoom());
}

fw::Millis PopDialogFrame::motionLength() const
{
    using namespace pop_dialog;
    return m_motion.length.value_or(m_bottomAligned ? kSmallMotion : kLargeMotion);
}

QSize PopDialogFrame::sizeHint() const
{
    using namespace pop_dialog;
    // The width is settled first, because the height of wrapped text depends on it. A frame
    // without a parent is measured as if its window were 1280 wide.
    const qreal window = parentWidget() ? parentWidget()->width() : 1280;
    const qreal fitting = window - 2 * customSizeScaler(kSideMargin);
    qreal card = m_shape.maxCardWidth ? std::max<qreal>(0, std::min(customSizeScaler(*m_shape.maxCardWidth), fitting))
                                      : popDialogCardWidth(window);
    // The share can narrow the card, though not below a readable 400 where that fits. At a scale
    // of 1 with a maximum of 600 and a share of 0.5, a window 1000 wide gives 500; a window 500
    // wide gives 400, not 250.
    if (m_shape.maxCardWidth && m_shape.widthShare)
        card = std::max<qreal>(0, std::min(card, std::max(window * *m_shape.widthShare, std::min(kReadableWidth, fitting))));
    // Comes last and replaces whatever was worked out above; only the window less its side margins
    // still limits it.
    if (m_shape.windowShare)
        card = std::clamp(window * *m_shape.windowShare, qreal(0), std::max<qreal>(0, fitting));
    // So far this was the card's width; the widget also covers the side margins, so a card of 448
    // makes a widget of 480 at a scale of 1.
    const int width = int(std::lround(card)) + 2 * dlen(kSideMargin);
    int height = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width) : m_layout->totalSizeHint().height();
    // The room below the card is added on top of the share, so it does not eat into the content. A
    // share of 0.9 in a window 800 high allows 720 + 16 = 736 for a centred frame.
    if (m_shape.maxHeightShare && parentWidget())
        height = std::min(height, int(std::floor(parentWidget()->height() * *m_shape.maxHeightShare)) + bottomRoom());
    return {width, height};
}

bool PopDialogFrame::event(QEvent* event)
{
    using namespace pop_dialog;
    // The base class goes first, so the frame measures itself after the event has taken effect.
    const bool handled = QWidget::event(event);
    // Content that changes its height (the error details opening) asks for a new layout; the
    // frame then takes its new height and stays centred.
    // Whoever placed it last (the pop-up centres what it holds by its size), the frame puts its
    // box, without the shadow's room below, in the middle.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Move || event->type() == QEvent::Resize)
        reposition();
    return handled;
}

void PopDialogFrame::reposition()
{
    using namespace pop_dialog;
    // Only a frame floating over the window places itself; one inside a layout is placed by it.
    QWidget* area = parentWidget();
    if (!area || area->layout() || !isVisible())
        return;
    if (m_bottomAligned) {
        // At the bottom centre, its card 20 above the window's lower edge.
        QRect geometry(QPoint(0, 0), sizeHint().boundedTo(area->size()));
        // moveCenter settles the horizontal place, and moveBottom then overrides the vertical one.
        // The widget itself touches the window's edge; the gap of 20 lies inside it, as
        // bottomRoom.
        geometry.moveCenter(area->rect().center());
        geometry.moveBottom(area->rect().bottom());
        if (geometry != this->geometry())
            setGeometry(geometry);
        return;
    }
    // The shadow's room may hang over the window's lower edge, hence the 16 extra in the limit.
    // Half of that room is then added to the position: in a window 800 high, a frame of 316 goes
    // from 242 to 250, so its box of 300 spans 250 to 550, around the middle at 400.
    QRect geometry(QPoint(0, 0), sizeHint().boundedTo(area->size() + QSize(0, kShadowRoom)));
    geometry.moveCenter(area->rect().center());
    geometry.translate(0, kShadowRoom / 2);
    // setGeometry sends Move and Resize events, which lead back here through event(). Setting only
    // a geometry that differs is what ends that loop.
    if (geometry != this->geometry())
        setGeometry(geometry);
}

void PopDialogFrame::showEvent(QShowEvent* event)
{
    using namespace pop_dialog;
    QWidget::showEvent(event);
    if (!m_entered) {
        // A dialog covered by a page and uncovered again gets another show event; this flag keeps
        // the entrance and the event filter to the first one.
        m_entered = true;
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        if (m_bottomAligned)
            dialog_parts::playEntrance(this, dialog_parts::Entrance::SlideFromBottom, motionLength(), QEasingCurve::OutCubic);
        else
            dialog_parts::playEntrance(this, dialog_parts::Entrance::FadeScale, motionLength(), QEasingCurve::OutCubic,
                                       m_motion.fromScale);
    }
}

void PopDialogFrame::hideEvent(QHideEvent* event)
{
    // Hidden because its pop-up closed, not because a page went over it.
    if (m_motion.leaves && m_entered && !m_left && !m_dialog.isOpen()) {
        // Set before the exit starts, so a further hide event cannot play it a second time.
        m_left = true;
        if (m_bottomAligned)
            dialog_parts::playExit(this, dialog_parts::Entrance::SlideFromBottom, motionLength(), QEasingCurve::OutCubic);
        else
            dialog_parts::playExit(this, dialog_parts::Entrance::FadeScale, motionLength(), QEasingCurve::InCubic,
                                   m_motion.fromScale);
    }
    QWidget::hideEvent(event);
}

bool PopDialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The barrier behind the frame holds the keyboard when nothing in the frame has it.
    if (watched == parentWidget() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        // Returning true ends the delivery, so the parent does not get to handle Escape itself.
        // Other keys pass through.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PopDialogFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // taken here, so the pop-up's barrier never hears it
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopDialogFrame::setMotion(PopDialogMotion motion, fw::DialogHandle dialog)
{
    // hideEvent asks this handle whether the dialog is still open, so it has to belong to the
    // pop-up that holds this frame. Set both before the first show: showEvent already reads the
    // length and the starting scale.
    m_motion = motion;
    m_dialog = std::move(dialog);
}

void PopDialogFrame::paintEvent(QPaintEvent*)
{
    using namespace pop_dialog;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = customSizeScaler(kRadius);
    // Two soft black shadows: a faint close one and a stronger, larger and lower one.
    p.setPen(Qt::NoPen);
    // The layers are nearly clear black and overlap, so the shade is strongest by the card and
    // thins outward. This one grows by up to 2 pixels and sits 1 lower, reaching about 3 below the
    // card.
    for (int i = 1; i <= 4; ++i) {
        p.setBrush(QColor(0, 0, 0, 5));
        p.drawRoundedRect(card.adjusted(-i * 0.5, -i * 0.5 + 1, i * 0.5, i * 0.5 + 1), radius + i * 0.5, radius + i * 0.5);
    }
    // The last layer grows by 8 and sits 6 lower, so it reaches about 14 below the card and 2
    // above it. That must stay within kShadowRoom (16), or a centred frame would cut the shadow
    // off.
    for (int i = 1; i <= 8; ++i) {
        p.setBrush(QColor(0, 0, 0, 5));
        p.drawRoundedRect(card.adjusted(-i, -i + 6, i, i + 6), radius + i, radius + i);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    p.fillPath(shape, themed(0xFFFFFFFF, 0xFF1E293B));
    if (m_accent) {
        // Clipping to the card's shape makes the strip follow the rounded upper corners. The
        // restore has to come before the border is drawn, or the clip would cut away the border's
        // outer half. applyInset keeps the same strip height free above the content.
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(card.left(), card.top(), card.width(), dlen(kStrip)), accentColor());
        p.restore();
    }
    p.setPen(QPen(withOpacity(themed(0xFFCBD5E1, 0xFF475569), 0.9), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// ---- PopDialogBody

PopDialogBody::PopDialogBody(PopDialogBodyContent body, fw::DialogHandle handle, QWidget* parent) : QWidget(parent)
{
    using namespace pop_dialog;
    setObjectName(QStringLiteral("popDialogBody"));
    setMinimumHeight(dlen(128));
    // The buttons are made first, primary first, so that focus lands on the primary button and
    // Tab then visits the secondary button and the close icon.
    m_primary = new ActionButton(body.primaryText, ActionButton::Kind::Primary, body.destructive, this);
    m_primary->setObjectName(QStringLiteral("dialogPrimaryButton"));
    // Needs both the flag and an action, so the click handler below can call the action without
    // testing it. An absent text becomes Cancel; an empty one stays empty.
    if (body.showSecondary && body.secondaryAction) {
        const QString text = body.secondaryText.value_or(TranslationKeys::textBtnCancel());
        m_secondary = new ActionButton(text, ActionButton::Kind::Secondary, false, this);
        m_secondary->setObjectName(QStringLiteral("dialogSecondaryButton"));
        m_secondary->setAutoDefault(false);
        QObject::connect(m_secondary, &QPushButton::clicked, this, [action = body.secondaryAction] {
            // The action may close the dialog, which can destroy the button and this lambda with
            // everything it captured. The local copy keeps the callable alive until it returns;
            // the primary buttons do the same.
            const auto run = action;
            run();
        });
    }
    auto* close = new CloseButton(this);
    close->setObjectName(QStringLiteral("dialogCloseButton"));
    // Closes the dialog by its handle and runs neither action.
    QObject::connect(close, &QPushButton::clicked, this, [handle] { handle.close(); });
    QObject::connect(m_primary, &QPushButton::clicked, this, [action = body.primaryAction] {
        const auto run = action;
        if (run)
            run();
    });

    auto* tile = new IconTile(body.variant, this);
    tile->setObjectName(QStringLiteral("dialogIconTile"));
    auto* title =
        new dialog_parts::TextBlock(body.title, dialog_parts::dialogFont(18, 700), 0xFF000000, 0xFFFFFFFF, 1.3, 0, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto* message = new dialog_parts::TextBlock(body.message, dialog_parts::dialogFont(14, 400), 0xFF334155, 0xFFE2E8F0, 1.6,
                                                body.messageLines, this);
    message->setObjectName(QStringLiteral("dialogMessage"));

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(title);
    texts->addSpacing(dlen(8));
    texts->addWidget(message);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(headerRow(tile, texts, close));
    column->addSpacing(dlen(26));
    column->addWidget(new DialogDivider(this));
    column->addSpacing(dlen(18));
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    // The stretch takes the free width and so pushes the buttons to the right.
    actions->addStretch(1);
    if (m_secondary) {
        // Stands to the left of the primary button although it was made after it: the place in the
        // layout does not change the tab order.
        actions->addWidget(m_secondary);
        actions->addSpacing(dlen(10));
    }
    actions->addWidget(m_primary);
    column->addLayout(actions);
}

namespace pop_dialog {
// Escape and Enter end in a body, so the frame's barrier never hears them: neither closes the
// dialog nor presses the focused button.
bool takesDialogKey(const QKeyEvent* event)
{
    // Qt reports the main Enter key and the one on the keypad as two different keys, so both are
    // listed.
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace pop_dialog

void PopDialogBody::keyPressEvent(QKeyEvent* event)
{
    if (pop_dialog::takesDialogKey(event)) {
        event->accept(); // taken here, so the pop-up's barrier never hears it
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- ExpandableErrorBody

ExpandableErrorBody::ExpandableErrorBody(QString title, QString message, QStringList details, QString primaryText,
                                         std::function<void()> primaryAction, fw::DialogHandle handle, QWidget* parent)
    : QWidget(parent)
{
    using namespace pop_dialog;
    setObjectName(QStringLiteral("expandableErrorBody"));
    setMinimumHeight(dlen(128));
    // Made before the close icon and the toggle, so it comes first in the tab order here as well.
    auto* primary = new ActionButton(primaryText, ActionButton::Kind::Primary, false, this);
    primary->setObjectName(QStringLiteral("dialogPrimaryButton"));
    QObject::connect(primary, &QPushButton::clicked, this, [primaryAction] {
        const auto run = primaryAction;
        if (run)
            run();
    });
    auto* close = new CloseButton(this);
    close->setObjectName(QStringLiteral("dialogCloseButton"));
    QObject::connect(close, &QPushButton::clicked, this, [handle] { handle.close(); });

    auto* tile = new IconTile(PopDialogVariant::Error, this);
    tile->setObjectName(QStringLiteral("dialogIconTile"));
    auto* titleText = new dialog_parts::TextBlock(title, dialog_parts::dialogFont(16, 700), 0xFF000000, 0xFFFFFFFF, 1.3, 0, this);
    titleText->setObjectName(QStringLiteral("dialogTitle"));
    auto* messageText =
        new dialog_parts::TextBlock(message, dialog_parts::dialogFont(12, 400), 0xFF334155, 0xFFE2E8F0, 1.45, 12, this);
    messageText->setObjectName(QStringLiteral("dialogMessage"));

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(titleText);
    texts->addSpacing(dlen(6));
    texts->addWidget(messageText);

    // Without details neither the toggle nor the panel is made, and setExpanded relies on that
    // when it tests m_panel.
    if (!details.isEmpty()) {
        m_toggle = new DetailsToggle(this);
        m_toggle->setObjectName(QStringLiteral("dialogDetailsToggle"));
        m_toggle->setText(QStringLiteral("View more"));
        m_toggle->setAutoDefault(false);
        QObject::connect(m_toggle, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });

        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("dialogDetailsList"));
        auto* listColumn = new QVBoxLayout(list);
        // The gap above the first line belongs to the list, not to the column around the panel, so
        // it disappears when the panel closes and scrolls along with the lines.
        listColumn->setContentsMargins(0, dlen(10), 0, 0);
        listColumn->setSpacing(dlen(8));
        for (const QString& detail : details) {
            auto* line = new dialog_parts::TextBlock(detail, dialog_parts::dialogFont(12, 400), 0xFF1E293B, 0xFFF1F5F9, 1.5, 8);
            line->setObjectName(QStringLiteral("dialogDetail"));
            // The line was made without a parent; adding it to the list's layout hands it to the
            // list, which then owns it.
            listColumn->addWidget(line);
        }
        // Takes up spare height, so the lines stay together at the top instead of spreading out.
        listColumn->addStretch(1);
        m_panel = new DetailsPanel(list, this);
        m_panel->setObjectName(QStringLiteral("dialogDetailsPanel"));
        // A thin rounded scroll handle that reads in both themes.
        m_panel->setStyleSheet(QStringLiteral(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
            "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
            "QScrollBar::handle:vertical { background: rgba(100, 116, 139, 0.55); border-radius: 3px; min-height: 24px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
        texts->addSpacing(dlen(8));
        texts->addWidget(m_toggle, 0, Qt::AlignLeft);
        // Part of the text column, so the details open under the message and line up with it. The
        // panel starts with a share of 0 and takes no height until it is opened.
        texts->addWidget(m_panel);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(headerRow(tile, texts, close));
    column->addSpacing(dlen(22));
    column->addWidget(new DialogDivider(this));
    column->addSpacing(dlen(16));
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addStretch(1);
    actions->addWidget(primary);
    column->addLayout(actions);
}

void ExpandableErrorBody::keyPressEvent(QKeyEvent* event)
{
    if (pop_dialog::takesDialogKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExpandableErrorBody::setExpanded(bool expanded)
{
    using namespace pop_dialog;
    if (!m_panel || expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_toggle->setText(expanded ? QStringLiteral("View less") : QStringLiteral("View more"));
    m_toggle->updateGeometry();
    const qreal target = expanded ? 1.0 : 0.0;
    const fw::Millis length = fw::animationDuration(kDetailsResize);
    // With no time to animate, the panel goes straight to its end state and no animation object is
    // made.
    if (length <= fw::Millis(0)) {
        m_panel->setOpen(target);
        return;
    }
    // The panel is the parent, so closing the dialog in the middle of the movement takes the
    // animation with it; otherwise it deletes itself when it stops.
    auto* animation = new QVariantAnimation(m_panel);
    animation->setDuration(int(length.count()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(m_panel->open());
    animation->setEndValue(target);
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_panel,
                     [panel = m_panel](const QVariant& value) { panel->setOpen(value.toReal()); });
    // Each step goes through setOpen, which has the frame measure and place itself again. The card
    // therefore grows with the list: a centred one up and down from its middle, one at the bottom
    // upward.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
