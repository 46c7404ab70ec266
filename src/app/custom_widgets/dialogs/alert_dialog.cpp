/*
 * Sizes and paints a rounded card around the caller's content, and opens it as a dialog through
 * the root navigator. show() wraps the caller's page factory so that its widget is built inside an
 * AlertDialogCard. The card widget is larger than the card it draws: the layout margins,
 * cardRect() and sizeHint() all add the same kShadowRoom, and must keep agreeing or the content
 * and the painted ground drift apart. Its size hint is worked out from the parent's size, and its
 * first show may start a FadeIn that makes it visible over kFade.
 */
#include "app/custom_widgets/dialogs/alert_dialog.h"

#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"
#include "framework/clock.h"
#include "framework/navigator.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace alert_dialog_detail {

// Rounds to whole pixels for layout sums; the corner radius is painted from the unrounded scaled
// value instead.
int px(qreal design)
{
    return qRound(customSizeScaler(design));
}

// Room around the card for its shadow.
constexpr int kShadowRoom = 12;
// This and the three lengths below are design lengths, scaled where they are used; kShadowRoom is
// taken as plain pixels.
constexpr qreal kRadius = 28;
constexpr int kMinWidth = 280;
constexpr int kSideInset = 40;
constexpr int kTopBottomInset = 24;
constexpr fw::Millis kFade{150};

// Fades the card in once, on the framework's clock.
class FadeIn : public QObject {
public:
    // A child of the target, so a card deleted in mid-fade takes the object with it. Nothing else
    // may set a graphics effect on the target during the fade: that would delete m_effect while
    // the frames still write to it.
    explicit FadeIn(QWidget* target) : QObject(target), m_effect(new QGraphicsOpacityEffect(target))
    {
        // Transparent before the first paint, so the card does not flash up in full and then fade.
        m_effect->setOpacity(0.0);
        target->setGraphicsEffect(m_effect);
        m_start = fw::Clock::instance().elapsed();
        m_frames = fw::Clock::instance().every(fw::Millis(16), this, [this, target] {
            // Progress follows elapsed time, not the number of frames: 75 ms gives 0.5, and a tick
            // arriving at 170 ms is clamped to 1.
            const double t = std::clamp(double((fw::Clock::instance().elapsed() - m_start).count()) / double(kFade.count()), 0.0, 1.0);
            m_effect->setOpacity(t);
            if (t >= 1.0) {
                // The frames stop first, because removing the effect deletes it and a later tick
                // would write through a dangling pointer.
                m_frames.cancel();
                target->setGraphicsEffect(nullptr); // the effect goes; the card paints plainly
            }
        });
    }

private:
    QGraphicsOpacityEffect* m_effect;
    fw::Millis m_start{0};
    fw::Timer m_frames;
};

} // namespace alert_dialog_detail

namespace adl = alert_dialog_detail;

AlertDialogCard::AlertDialogCard(QWidget* content, qreal contentInset, QWidget* parent)
    : QWidget(parent),
      m_content(content),
      m_inset(adl::px(contentInset))
{
    setObjectName(QStringLiteral("alertDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    const int room = adl::kShadowRoom;
    // At a scale of 1 with the usual inset this is 12 + 24 = 36 on each side.
    layout->setContentsMargins(room + m_inset, room + m_inset, room + m_inset, room + m_inset);
    layout->setSpacing(0);
    if (m_content)
        layout->addWidget(m_content);
}

QRect AlertDialogCard::cardRect() const
{
    const int room = adl::kShadowRoom;
    return rect().adjusted(room, room, -room, -room);
}

// The window's limit wins over the minimum. At a scale of 1 and an inset of 24, content asking for
// 500 in a window 1280 wide gives 548; in a window 300 wide the result is 220, below the minimum
// of 280.
int AlertDialogCard::cardWidthFor(int windowWidth) const
{
    const int wanted = (m_content ? m_content->sizeHint().width() : 0) + 2 * m_inset;
    const int widest = std::max(0, windowWidth - 2 * adl::px(adl::kSideInset));
    return std::min(std::max(wanted, adl::px(adl::kMinWidth)), widest);
}

// The width is settled first, since wrapping content can only tell its height for a known width.
// Without a parent a window of 1280 by 800 is assumed. Content taller than the window allows does
// not raise the hint further: at a scale of 1, a window 800 high caps the card at 752.
QSize AlertDialogCard::sizeHint() const
{
    const QWidget* window = parentWidget();
    const int windowWidth = window ? window->width() : 1280;
    const int windowHeight = window ? window->height() : 800;
    const int width = cardWidthFor(windowWidth);
    const int inner = std::max(0, width - 2 * m_inset);
    int contentHeight = 0;
    if (m_content)
        contentHeight = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : m_content->sizeHint().height();
    const int tallest = std::max(0, windowHeight - 2 * adl::px(adl::kTopBottomInset));
    const int height = std::min(contentHeight + 2 * m_inset, tallest);
    return {width + 2 * adl::kShadowRoom, height + 2 * adl::kShadowRoom};
}

void AlertDialogCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    const qreal radius = customSizeScaler(adl::kRadius);
    // One soft shadow: translucent outlines growing out from under the card, a little lower.
    for (int i = adl::kShadowRoom; i >= 1; i -= 2) {
        QPainterPath shadow;
        // The outermost layer (i = 12) reaches 6 out at the sides, 3 above and 9 below, so it
        // stays within kShadowRoom. Six faint layers overlap, which makes the shadow darkest next
        // to the card.
        shadow.addRoundedRect(card.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i * 0.75), radius + i / 2.0, radius + i / 2.0);
        p.fillPath(shadow, QColor(0, 0, 0, 6));
    }
    QPainterPath body;
    body.addRoundedRect(card, radius, radius);
    p.fillPath(body, AppColors::instance().cardSurface);
}

void AlertDialogCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag keeps a card that is hidden and shown again from fading twice. It is set only when
    // a fade starts, as the test for animations comes first.
    if (fw::animationsEnabled() && !std::exchange(m_fadedIn, true))
        new adl::FadeIn(this);
}

namespace AlertDialog {

fw::DialogHandle show(fw::PageFactory content, AlertDialogOptions options)
{
    fw::PopupOptions popup;
    popup.kind = fw::RouteKind::Dialog;
    popup.placement = fw::Placement::Center;
    popup.barrierDismissible = options.barrierDismissible;
    popup.barrierColor = DialogObserver::barrierColor();
    popup.name = options.name.isEmpty() ? QStringLiteral("/dialog") : options.name;
    popup.focusFirstControl = options.focusFirstControl;
    const qreal inset = options.contentInset;
    return dialog_parts::openRootDialog(
        [content = std::move(content), inset](const fw::RouteContext& ctx) -> QWidget* {
            // An empty factory gives a card without content, which the constructor and the size
            // sums allow for.
            return new AlertDialogCard(content ? content(ctx) : nullptr, inset);
        },
        std::move(popup));
}

} // namespace AlertDialog
