/*
 * Builds and paints the tappable controls of the mobile sign-up screens and connects a page to its
 * route's back handling. The option card only lays out and paints itself, because its base class
 * turns clicks and keys into the action, while the pill handles its own click. Both pick their
 * colours at paint time, so a repaint is enough to change their look. Back handling runs as
 * coroutines that own a shared pointer to the controller, so it outlives a page that closes
 * meanwhile.
 */
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/base/base_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

#include <cmath>

namespace signup_controls {

// Layout margins and icon sides are whole pixels, so the scaled size is rounded to the nearest
// one: a scaled 13.5 gives 14.
int px(qreal size)
{
    return int(std::lround(customSizeScaler(size)));
}

bool dark()
{
    return ThemeState::instance().isDark().value();
}

// The controller is taken by value so that the coroutine frame owns it; a reference could dangle
// after the first suspension.
QCoro::Task<void> runBack(std::shared_ptr<BaseController> controller)
{
    auto backing = controller->handleBackClicked();
    co_await std::move(backing);
}

// The answer is settled by allowPop beforehand, not by the back action, but it is given only once
// that action has ended.
QCoro::Task<bool> backGuard(std::shared_ptr<BaseController> controller, bool allowPop)
{
    auto backing = controller->handleBackClicked();
    co_await std::move(backing);
    co_return allowPop;
}

} // namespace signup_controls

// ---------------------------------------------------------------------------------------------

SignupOptionCard::SignupOptionCard(SignupArt icon, const QString& label, std::function<void()> onTap, QWidget* parent)
    : SignupOptionTile(label, std::move(onTap), parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(signup_controls::px(16), signup_controls::px(12), signup_controls::px(16), signup_controls::px(12));
    row->setSpacing(signup_controls::px(14));
    const int iconSide = signup_controls::px(36);
    row->addWidget(new SignupArtWidget(icon, QSize(iconSide, iconSide), this));
    CustomTextOptions text;
    // The style is a function rather than a finished value, so each call reads the current shade
    // and scale.
    text.liveStyle = [] { return TextStyle{AppColors::instance().shade900, 600, customSizeScaler(16)}; };
    text.maxLines = 2;
    text.overflow = TextOverflow::Ellipsis;
    m_label = new CustomText(label, text, this);
    // The label lets the mouse through, so a click on the text reaches the card itself, where the
    // base class handles it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    kitlooks::followTheme(this, [this] { update(); });
}

QString SignupOptionCard::label() const
{
    return m_label->shownText();
}

void SignupOptionCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool isDark = signup_controls::dark();
    QColor fill = isDark ? QColor(0x1E293B) : QColor(0xFFFFFF);
    QColor border = isDark ? QColor(0x334155) : QColor(0xE2E8F0);
    // Keyboard focus gets the same look as hover, which shows which card Space or Enter will act
    // on.
    if (isHovered() || hasFocus()) {
        fill = isDark ? QColor(0x273449) : colourAtOpacity(AppColors::primary(), 0.06);
        border = colourAtOpacity(AppColors::primary(), 0.6);
    }
    const qreal radius = customSizeScaler(14);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole border inside:
    // a card 100 wide is outlined from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---------------------------------------------------------------------------------------------

SignupResendPill::SignupResendPill(const QString& text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_text(text),
      m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    // The font is stored on the widget so that sizeHint() measures with the same one paintEvent()
    // draws with.
    setFont(TextStyle{QColor(), 700, customSizeScaler(12)}.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SignupResendPill::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QSize SignupResendPill::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + signup_controls::px(24), metrics.height() + signup_controls::px(12)};
}

void SignupResendPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes the ends full half circles, for example 15 for a box 30 high.
    const qreal radius = box.height() / 2;
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::primary());
        p.drawRoundedRect(box, radius, radius);
        // The pen left set by either branch is the colour of the text drawn below.
        p.setPen(AppColors::whiteStatic());
    } else {
        const bool isDark = signup_controls::dark();
        p.setPen(QPen(isDark ? QColor(0x334155) : QColor(0xE2E8F0), 1));
        p.setBrush(isDark ? QColor(0x1E293B) : QColor(0xF1F5F9));
        p.drawRoundedRect(box, radius, radius);
        p.setPen(isDark ? QColor(0x64748B) : QColor(0x94A3B8));
    }
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

void SignupResendPill::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the pill cancels the click, and an empty callback is allowed.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------------------------

void signupRunBack(std::shared_ptr<BaseController> controller)
{
    if (controller)
        fw::spawn(signup_controls::runBack(std::move(controller)), QStringLiteral("signup.back"));
}

void installSignupSystemBack(const fw::RouteContext& ctx, QWidget* page, std::shared_ptr<BaseController> controller,
                             SignupSystemBack mode)
{
    if (!controller || !page)
        return;
    // The route enters the stack after its page is built, so the guard is set from the event loop.
    const QPointer<fw::Navigator> navigator(ctx.navigator());
    // The id is copied because the timer's callback runs after this function has returned, when
    // `ctx` may no longer exist.
    const fw::RouteId id = ctx.id;
    const bool allowPop = mode == SignupSystemBack::thenPop;
    fw::BackGuard guard = [controller = std::move(controller), allowPop] {
        return signup_controls::backGuard(controller, allowPop);
    };
    // With `page` as its context the timer is dropped if the page dies first, and the QPointer
    // covers a navigator that goes first.
    QTimer::singleShot(0, page, [navigator, id, guard = std::move(guard)] {
        if (navigator)
            navigator->setBackGuard(id, guard);
    });
}
