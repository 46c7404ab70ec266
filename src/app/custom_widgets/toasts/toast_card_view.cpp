/*
 * Measures and paints a toast from one scale factor. setContent stores the kind and texts,
 * layoutFor turns them into cut lines, a height and a place for the close button, and paintEvent
 * draws those stored lines without wrapping them again. Showing the card starts a frame timer on
 * fw::Clock that takes m_entrance from 0 to 1, and paintEvent reads it as opacity and offset.
 * Lines must therefore be laid out before a paint, and the measures in layoutFor and paintEvent
 * must stay in step.
 */
#include "app/custom_widgets/toasts/toast_card_view.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/animation.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>

#include <algorithm>
#include <cmath>

namespace toast_card_view_detail {

// On the large-screen build every length of the card is its design length times 0.86, as the
// host's width and insets are; a phone build scales by its screen.
constexpr qreal kDesktopScale = 0.86;

qreal factor(bool largeScreen)
{
    return largeScreen ? kDesktopScale : customSizeScaler(1.0);
}

// The card's room for its shadow inside the widget.
constexpr int kShadowSide = 2;
// The lowest outline in paintEvent lies 4 pixels down and reaches 2 pixels out on each side, so
// these rooms hold it; a bigger shadow there needs more room here.
constexpr int kShadowBottom = 5;

QFont titleFont(qreal k)
{
    return TextStyle{Qt::white, 600, 18 * k}.font();
}

QFont messageFont(qreal k)
{
    return TextStyle{Qt::white, 500, 13 * k}.font();
}

int iconSide(qreal k)
{
    return int(std::lround(24 * k));
}

int closeSide(qreal k)
{
    // The glyph's 18 plus 16 of room around it, to make it easier to hit: at 0.86 the side is 29
    // pixels.
    return int(std::lround((18 + 16) * k));
}

// The plain snackbar has no icon: its texts follow the row's opening gap.
int textLeft(qreal k, fw::ToastKind kind)
{
    if (kind == fw::ToastKind::Plain)
        return kShadowSide + int(std::lround(4 * k));
    // Each part is rounded on its own, as the painted icon is: at 0.86 this is 2 + 3 + 21 + 9 =
    // 35.
    return kShadowSide + int(std::lround(4 * k)) + iconSide(k) + int(std::lround(10 * k));
}

// The close button's tap area; the card draws its glyph so it fades and slides with the card.
class ToastCloseButton : public QAbstractButton {
public:
    explicit ToastCloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("toastCloseButton"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Close"));
        // A click on the button leaves the keyboard focus where it was, for instance in a field
        // being typed in.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // QAbstractButton's paintEvent is pure virtual, so the class could not be created without
    // this.
    void paintEvent(QPaintEvent*) override {}
};

MaterialIcon iconOf(fw::ToastKind kind)
{
    switch (kind) {
    case fw::ToastKind::Error: return MaterialIcon::error;
    case fw::ToastKind::Success: return MaterialIcon::checkCircle;
    case fw::ToastKind::Info: return MaterialIcon::info;
    case fw::ToastKind::Warning: return MaterialIcon::warning;
    // Falls to the return below only to give a value; paintEvent draws no icon for this kind.
    case fw::ToastKind::Plain: break;
    }
    return MaterialIcon::info;
}

void drawGlyph(QPainter& p, MaterialIcon icon, const QRectF& box, int pixelSize)
{
    p.setFont(materialicons::font(pixelSize));
    p.setPen(Qt::white);
    // The icon's enum value is used as its character code in the icon font, so it must fit in 16
    // bits.
    p.drawText(box, Qt::AlignCenter, QString(QChar(static_cast<char16_t>(icon))));
}

} // namespace toast_card_view_detail

namespace tcv = toast_card_view_detail;

ToastCardView::ToastCardView(QWidget* parent, std::function<bool()> topRight)
    : fw::ToastCardBase(parent),
      m_topRight(std::move(topRight))
{
    setObjectName(QStringLiteral("toastCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_close = new tcv::ToastCloseButton(this);
    QObject::connect(m_close, &QAbstractButton::clicked, this, [this] { requestClose(); });
    // An explicitly hidden child is not shown along with its parent, so the card waits for its own
    // show call.
    hide();
}

ToastCardView::~ToastCardView()
{
    m_frames.cancel();
}

QColor ToastCardView::colourOf(fw::ToastKind kind)
{
    switch (kind) {
    case fw::ToastKind::Error: return QColor::fromRgb(0xF44336);
    case fw::ToastKind::Success: return QColor::fromRgb(0x4CAF50);
    case fw::ToastKind::Info: return QColor::fromRgb(0x2196F3);
    case fw::ToastKind::Warning: return QColor::fromRgb(0xFF9800);
    case fw::ToastKind::Plain: return QColor::fromRgb(0x323232);
    }
    return QColor::fromRgb(0x2196F3);
}

qreal ToastCardView::scale() const
{
    // Worked out on each call, not stored, so a layout and the paint after it agree as long as
    // m_topRight gives the same answer to both.
    return tcv::factor(alignsTopRight());
}

fw::Millis ToastCardView::entranceDuration() const
{
    return fw::Millis(std::lround(220 * scale()));
}

void ToastCardView::setContent(fw::ToastKind kind, const QString& title, const QString& message)
{
    m_kind = kind;
    m_title = title;
    m_message = message;
    // Wraps again so the stored lines match the new texts. The returned height is not used here:
    // sizing the widget belongs to whoever calls layoutFor.
    if (width() > 0)
        layoutFor(width());
    update();
}

// Returns the height of the whole widget, shadow room included, and does not resize it. For an
// error toast 300 wide at 0.86 the text gets 300 - 35 - 29 - 2 = 234 pixels, and the floor of 10
// keeps that width positive on a very narrow card. The least card height is 58, which gives a
// widget of 65 with the close button at 269, 16.
int ToastCardView::layoutFor(int width)
{
    const qreal k = scale();
    const auto s = [k](qreal length) { return length * k; };
    const int textWidth = std::max(10, width - tcv::textLeft(k, m_kind) - tcv::closeSide(k) - tcv::kShadowSide);
    const QFont title = tcv::titleFont(k);
    const QFont message = tcv::messageFont(k);
    m_titleLine = QFontMetrics(title).elidedText(m_title, Qt::ElideRight, textWidth);
    m_messageLines = wrapToLines(m_message, message, textWidth, kMessageLineLimit);
    const int content =
        QFontMetrics(title).height() + int(std::lround(s(2))) + int(m_messageLines.size()) * QFontMetrics(message).height();
    const int cardHeight = std::max(int(std::lround(s(68))), content);
    const int side = tcv::closeSide(k);
    m_close->setGeometry(width - tcv::kShadowSide - side,
                         tcv::kShadowSide + (cardHeight - side) / 2, side, side);
    return cardHeight + tcv::kShadowSide + tcv::kShadowBottom;
}

// The build decides, not the window: a narrow desktop window still has its toast top right.
bool ToastCardView::alignsTopRight() const
{
    // With no function given the card counts as top right, which also gives it the 0.86 scale.
    return !m_topRight || m_topRight();
}

QMargins ToastCardView::shadowRoom() const
{
    return {tcv::kShadowSide, tcv::kShadowSide, tcv::kShadowSide, tcv::kShadowBottom};
}

QRectF ToastCardView::cardRect() const
{
    // Undoes what layoutFor added: a widget 65 high holds a card 58 high.
    return QRectF(rect()).adjusted(tcv::kShadowSide, tcv::kShadowSide, -tcv::kShadowSide, -tcv::kShadowBottom);
}

void ToastCardView::showEvent(QShowEvent* event)
{
    fw::ToastCardBase::showEvent(event);
    m_frames.cancel();
    // A zero duration must stop here too, since stepEntrance divides by it.
    if (!fw::animationsEnabled() || entranceDuration().count() <= 0) {
        m_entrance = 1.0;
        return;
    }
    m_entrance = 0.0;
    m_entranceStart = fw::Clock::instance().elapsed();
    m_frames = fw::Clock::instance().every(fw::Millis(16), this, [this] { stepEntrance(); });
}

void ToastCardView::hideEvent(QHideEvent* event)
{
    m_frames.cancel();
    m_entrance = 1.0;
    fw::ToastCardBase::hideEvent(event);
}

void ToastCardView::stepEntrance()
{
    // Progress comes from elapsed time, not from a count of frames, so late frames do not stretch
    // the entrance; the clamp holds a frame that comes after the end at 1.
    const double t = std::clamp(
        double((fw::Clock::instance().elapsed() - m_entranceStart).count()) / double(entranceDuration().count()), 0.0, 1.0);
    // Fast at first, then slowing: halfway through the time the card is already at 1 - 0.125 =
    // 0.875.
    m_entrance = 1.0 - std::pow(1.0 - t, 3); // ease-out cubic
    if (t >= 1.0) {
        m_entrance = 1.0;
        m_frames.cancel();
    }
    update();
}

void ToastCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal k = scale();
    const auto s = [k](qreal length) { return length * k; };
    const qreal v = m_entrance;
    p.setOpacity(v);
    // Starts 12 design units to the right and 8 up, and reaches no offset at v = 1. Only the
    // drawing moves; the close button's tap area is in its final place from the first frame.
    p.translate(s(12) * (1 - v), -s(8) * (1 - v));

    const QRectF card = cardRect();
    const qreal radius = s(10);
    for (int i = 4; i >= 1; --i) { // a soft shadow: translucent outlines under the card
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, i).adjusted(-0.5 * i, 0, 0.5 * i, 0), radius, radius);
        // The four fills overlap, so the shadow is densest beside the card and thins outward.
        p.fillPath(shadow, QColor(0, 0, 0, 14));
    }
    QPainterPath body;
    body.addRoundedRect(card, radius, radius);
    p.fillPath(body, colourOf(m_kind));

    if (m_kind != fw::ToastKind::Plain) {
        const int icon = tcv::iconSide(k);
        const QRectF iconBox(card.left() + s(4), card.center().y() - icon / 2.0, icon, icon);
        tcv::drawGlyph(p, tcv::iconOf(m_kind), iconBox, icon);
    }

    const QFont title = tcv::titleFont(k);
    const QFont message = tcv::messageFont(k);
    const QFontMetrics titleMetrics(title);
    const QFontMetrics messageMetrics(message);
    const int gap = int(std::lround(s(2)));
    // The same sum as the content height in layoutFor; change both together, or the centred texts
    // may run past the card.
    const int block = titleMetrics.height() + gap + int(m_messageLines.size()) * messageMetrics.height();
    qreal y = card.center().y() - block / 2.0;
    p.setPen(Qt::white);
    p.setFont(title);
    // drawText at a point takes the baseline, so the ascent is added to the line's top.
    p.drawText(QPointF(tcv::textLeft(k, m_kind), y + titleMetrics.ascent()), m_titleLine);
    y += titleMetrics.height() + gap;
    p.setFont(message);
    for (const QString& line : m_messageLines) {
        p.drawText(QPointF(tcv::textLeft(k, m_kind), y + messageMetrics.ascent()), line);
        y += messageMetrics.height();
    }
    tcv::drawGlyph(p, MaterialIcon::close, QRectF(m_close->geometry()), int(std::lround(s(18))));
}

void installToastCard(fw::OverlayHost& host, std::function<bool()> topRight)
{
    host.setToastCard(new ToastCardView(nullptr, std::move(topRight)));
}
