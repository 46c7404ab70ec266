/*
 * Hand-painted controls for the sign-up pages: small icons, the sign-up option button, the resend
 * pill and the welcome picture. The option button and the pill copy the theme when they are made
 * and do not follow the dark-mode setting, so their owner has to build new ones when it changes.
 * Both draw their background and border in paintEvent, while their text is a child label coloured
 * once by style sheet or, in the pill, again at each change of state. Sizes mostly pass through
 * customSizeScaler, and the drawings use fractions of their own box, so they keep their
 * proportions at any scale.
 */
#include "app/modules/signup/web/widgets/signup_web_widgets.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/notification_controller.h"
#include "app/custom_widgets/visuals/auth_marks.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/visuals/focus_ring.h"
#include "framework/async.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <cmath>

namespace signup_web_widgets {

QFont font(qreal size, int weight)
{
    return TextStyle{QColor(), weight, customSizeScaler(size)}.font();
}

QColor strongText(const AuthScreenTheme& theme)
{
    return theme.isDark ? QColor(0xF1F5F9) : QColor(0x0F172A);
}

QColor mutedText(const AuthScreenTheme& theme)
{
    return theme.isDark ? QColor(0x64748B) : QColor(0x94A3B8);
}

// The resting border, shared by an option that is not hovered and a pill that is disabled.
QColor quietBorder(const AuthScreenTheme& theme)
{
    return theme.isDark ? QColor(0x334155) : QColor(0xE2E8F0);
}

} // namespace signup_web_widgets

// ---------------------------------------------------------------------------------------------

SignupGlyph::SignupGlyph(SignupGlyphKind kind, qreal size, QColor color, QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      m_color(color)
{
    // Rounded to the nearest pixel, not cut down: a scaled size of 21.6 gives a 22-pixel square.
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    // Lets the mouse through to the parent, so an icon placed on a button does not get in the way
    // of its hover or click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SignupGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is kept free all round for smoothed edges and pen width. A 22-pixel icon thus
    // draws in a box 20 wide, and in it the phone's body is 11.2 by 18.4.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal w = box.width();
    switch (m_kind) {
    // This mark is painted without m_color, so the colour given to the constructor has no effect
    // for this kind.
    case SignupGlyphKind::google: paintAuthMark(p, AuthMark::google, box); break;
    case SignupGlyphKind::phone: {
        // A handset: a tall rounded body, a screen line and a home dot.
        const QRectF body(box.center().x() - w * 0.28, box.top() + w * 0.04, w * 0.56, w * 0.92);
        // The line is 9% of the box but never thinner than 1.4, so that small icons stay readable:
        // a box 20 wide gives 1.8, one 12 wide gives 1.4 instead of 1.08.
        p.setPen(QPen(m_color, std::max<qreal>(1.4, w * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body, w * 0.12, w * 0.12);
        p.drawLine(QPointF(body.center().x() - w * 0.08, body.top() + w * 0.14),
                   QPointF(body.center().x() + w * 0.08, body.top() + w * 0.14));
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QPointF(body.center().x(), body.bottom() - w * 0.14), w * 0.06, w * 0.06);
        break;
    }
    case SignupGlyphKind::clock: {
        p.setPen(QPen(m_color, std::max<qreal>(1.2, w * 0.09), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05));
        const QPointF c = box.center();
        // The first hand points straight up. The second points right and slightly down, since y
        // grows downwards.
        p.drawLine(c, QPointF(c.x(), c.y() - w * 0.28));
        p.drawLine(c, QPointF(c.x() + w * 0.2, c.y() + w * 0.05));
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------

SignupOptionButton::SignupOptionButton(AuthScreenTheme theme, SignupGlyphKind icon, const QString& label,
                                       std::function<void()> onTap, QWidget* parent)
    : SignupOptionTile(label, std::move(onTap), parent),
      m_theme(theme)
{
    setMinimumHeight(int(customSizeScaler(50)));
    auto* row = new QHBoxLayout(this);
    const int padV = int(customSizeScaler(13));
    const int padH = int(customSizeScaler(18));
    row->setContentsMargins(padH, padV, padH, padV);
    row->setSpacing(int(customSizeScaler(12)));
    // Pairs with the stretch after the label, so the icon and text stay together in the middle
    // however wide the button becomes.
    row->addStretch(1);
    const QColor iconColour = theme.isDark ? AppColors::primaryLite() : AppColors::primary();
    row->addWidget(new SignupGlyph(icon, customSizeScaler(22), iconColour, this), 0, Qt::AlignVCenter);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("signupOptionLabel"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(signup_web_widgets::font(15, QFont::DemiBold));
    text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(signup_web_widgets::strongText(theme).name()));
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

SignupOptionButton* buildSignUpButton(AuthScreenTheme theme, SignupGlyphKind icon, const QString& label,
                                      std::function<void()> onTap, QWidget* parent)
{
    return new SignupOptionButton(theme, icon, label, std::move(onTap), parent);
}

QSize SignupOptionButton::sizeHint() const
{
    // Only the height is scaled, and it is a little more than the minimum of 50 set in the
    // constructor, so a tight layout can take back a few pixels.
    return {320, int(customSizeScaler(52))};
}

QColor SignupOptionButton::fillColor() const
{
    if (isHovered())
        return m_theme.isDark ? QColor(0x1E293B) : QColor(0xF1F5F9);
    return m_theme.socialButtonBg();
}

// Changes together with fillColor on hover; paintEvent also widens the pen from 1 to 1.5 then.
QColor SignupOptionButton::borderColor() const
{
    return isHovered() ? m_theme.inputFocusBorder() : signup_web_widgets::quietBorder(m_theme);
}

void SignupOptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor(), isHovered() ? 1.5 : 1));
    p.setBrush(fillColor());
    const qreal r = customSizeScaler(14);
    // The inset of 0.75 is half of the widest pen, 1.5, so the hover border stays wholly inside
    // the widget and is not clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), r, r);
    // A ring only where the keyboard moved the focus: a click on the option leaves none.
    if (kit::showsKeyboardFocus(this)) {
        p.setPen(QPen(colourAtOpacity(AppColors::primary(), 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        // Drawn inside the border, with a smaller radius so that its corners follow the outer
        // curve.
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), r - 2, r - 2);
    }
}

void SignupOptionButton::tap()
{
    // Nothing after this call reads a member of the button. Keep it that way, as the action may
    // lead to the panel that holds the button being replaced.
    SignupOptionTile::tap();
    // After the action: an ordinary click is what lets later notification tones play.
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("signup.option.unlockAudio"));
}

// ---------------------------------------------------------------------------------------------

SignupWebResendPill::SignupWebResendPill(AuthScreenTheme theme, const fw::Rx<bool>& enabled, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent),
      m_theme(theme),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("signupResendPill"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(customSizeScaler(12)), int(customSizeScaler(5)), int(customSizeScaler(12)),
                            int(customSizeScaler(5)));
    m_text = new QLabel(TranslationKeys::textResend(), this);
    m_text->setObjectName(QStringLiteral("signupResendText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(signup_web_widgets::font(12, QFont::Bold));
    row->addWidget(m_text);
    // Sets the first look from the current value, then the subscription repeats it for each
    // change. It must follow the creation of m_text, which apply uses unchecked.
    apply(enabled.value());
    m_subscription = enabled.subscribe([this](const bool& on) { apply(on); });
}

QColor SignupWebResendPill::backgroundColor() const
{
    return m_enabled ? m_theme.socialButtonBg() : m_theme.inputBackground();
}

QColor SignupWebResendPill::textColor() const
{
    return m_enabled ? signup_web_widgets::strongText(m_theme) : signup_web_widgets::mutedText(m_theme);
}

void SignupWebResendPill::apply(bool enabled)
{
    // Stored before anything else, because textColor() below and the later repaint both choose
    // their colours by it.
    m_enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_text->setStyleSheet(QStringLiteral("color: %1; background: transparent; letter-spacing: 0.6px;").arg(textColor().name()));
    // The style sheet covers only the label; the pill's fill and border are painted, so they need
    // this.
    update();
}

void SignupWebResendPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor border = m_enabled ? m_theme.inputFocusBorder() : signup_web_widgets::quietBorder(m_theme);
    p.setPen(QPen(border, 1));
    p.setBrush(backgroundColor());
    // A radius of half the height turns the ends into semicircles: a pill 26 high has a box of 25
    // and a radius of 12.5.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

void SignupWebResendPill::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------------------------

SignupSocialsPicture::SignupSocialsPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signupSuccessPicture"));
    // Called from a constructor, a virtual function resolves to this class's own version, so the
    // fixed size is the one computed below.
    const QSize hint = sizeHint();
    setFixedSize(hint);
}

QSize SignupSocialsPicture::sizeHint() const
{
    const int side = int(customSizeScaler(200));
    // Five to four: a scaled side of 200 gives a picture of 200 by 160.
    return {side, int(side * 0.8)};
}

void SignupSocialsPicture::paintEvent(QPaintEvent*)
{
    // A welcome scene of our own: a large disc with a tick, ringed by smaller people discs.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const QPointF centre = area.center();
    // The radius of the main disc and the unit for everything else in the scene. At a height of
    // 160 it is 38.4, and the farthest small disc then reaches about 81 from the centre sideways,
    // within the 100 available.
    const qreal big = area.height() * 0.24;
    p.setPen(Qt::NoPen);
    // The two halos go from large to small under the solid disc. Both are translucent, so the
    // inner ring, where they overlap, comes out stronger than the outer one.
    p.setBrush(colourAtOpacity(AppColors::primary(), 0.10));
    p.drawEllipse(centre, big * 1.55, big * 1.55);
    p.setBrush(colourAtOpacity(AppColors::primary(), 0.18));
    p.drawEllipse(centre, big * 1.22, big * 1.22);
    p.setBrush(AppColors::primary());
    p.drawEllipse(centre, big, big);
    QPainterPath tick;
    // The tick's three points are offsets from the centre in fractions of the disc's radius: the
    // left end, the low corner, then the high right end.
    tick.moveTo(centre + QPointF(-big * 0.42, big * 0.02));
    tick.lineTo(centre + QPointF(-big * 0.1, big * 0.34));
    tick.lineTo(centre + QPointF(big * 0.46, -big * 0.3));
    p.setPen(QPen(Qt::white, big * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);

    // Offsets and radius are in multiples of the main disc's radius, and a negative dy lies above
    // the centre. With a radius of 38.4 the first entry sits 67.2 to the left and 32.6 up, and is
    // 13.8 in radius.
    struct Person {
        qreal dx, dy, r;
        QColor colour;
    };
    const Person people[] = {{-1.75, -0.85, 0.36, QColor(0x38BDF8)},
                             {1.75, -0.7, 0.32, QColor(0x22C55E)},
                             {-1.6, 1.0, 0.28, QColor(0xA855F7)},
                             {1.65, 1.05, 0.34, QColor(0xF59E0B)}};
    for (const Person& person : people) {
        const QPointF at = centre + QPointF(person.dx * big, person.dy * big);
        const qreal r = person.r * big;
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(person.colour);
        p.drawEllipse(at, r, r);
        // The white outline is for the disc only; without this reset the head and shoulders would
        // get one too and look thicker.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(at + QPointF(0, -r * 0.22), r * 0.3, r * 0.3);
        QPainterPath shoulders;
        shoulders.moveTo(at + QPointF(-r * 0.52, r * 0.55));
        // The curve rises only halfway from its ends to the control point, so the shoulders peak
        // at 0.25 r below the centre. The head ends at 0.08 r, which leaves a thin gap as the
        // neck.
        shoulders.quadTo(at + QPointF(0, -r * 0.05), at + QPointF(r * 0.52, r * 0.55));
        shoulders.closeSubpath();
        p.drawPath(shoulders);
    }
}
