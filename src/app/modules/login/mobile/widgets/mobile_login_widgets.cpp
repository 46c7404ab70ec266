/*
 * Builds the mobile sign-in controls and paints most of them by hand. Sizes go through one scaling
 * helper, and colours are looked up again at each paint or restyle, so a theme change needs only a
 * repaint or a new style sheet. The tappable controls share a base that turns mouse and key events
 * into one callback and a press animation; the gradient and Google buttons draw inside the box
 * that this animation scales. The gradient button also subscribes to a busy flag, which refuses
 * taps and drives a second animation.
 */
#include "app/modules/login/mobile/widgets/mobile_login_widgets.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/auth_marks.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/visuals/focus_ring.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace mobile_login_widgets {

// The result is fractional, so callers that need whole pixels cut it with int().
qreal s(qreal size)
{
    return customSizeScaler(size);
}

// The size is scaled but the letter spacing is not: it is set in plain pixels, and 0 leaves the
// font's own spacing. The colour stays empty because callers set it through a pen or a style
// sheet.
QFont font(qreal size, int weight, qreal letterSpacing = 0)
{
    QFont f = TextStyle{QColor(), weight, s(size)}.font();
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

// The end colour of the "Log in" gradient.
const QColor kGradientOrange = QColor(0xF97316);

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool activates(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
}

} // namespace mobile_login_widgets

namespace mlw = mobile_login_widgets;

// ---------------------------------------------------------------------------------------------

MobileLoginSheetColors MobileLoginSheetColors::forMode(bool dark)
{
    // Each colour as (light, dark).
    const auto pick = [dark](const QColor& light, const QColor& inDark) { return dark ? inDark : light; };
    MobileLoginSheetColors c;
    c.dark = dark;
    // The surface and its top border are translucent, so a little of what lies behind shows
    // through; the other colours are opaque.
    c.surface = pick(colourAtOpacity(Qt::white, 0.97), colourAtOpacity(QColor(0x0F172A), 0.96));
    c.topBorder = pick(colourAtOpacity(Qt::white, 0.9), colourAtOpacity(Qt::white, 0.14));
    c.text = pick(QColor(0x0F172A), QColor(0xF8FAFC));
    c.muted = pick(QColor(0x64748B), QColor(0x94A3B8));
    c.line = pick(QColor(0xE2E8F0), QColor(0x334155));
    c.cardFill = pick(QColor(0xF8FAFC), QColor(0x1E293B));
    c.cardBorder = c.line; // the Google card's edge is drawn in the divider's colour
    return c;
}

MobileLoginSheetColors MobileLoginSheetColors::current()
{
    // Reads the theme at the moment of the call, so a caller that stored the result would have to
    // ask again after a theme change.
    return forMode(ThemeState::instance().isDark().value());
}

// ---------------------------------------------------------------------------------------------

MobileLoginSectionLabel::MobileLoginSectionLabel(const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileLoginSectionLabel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The text is put in upper case once, here, so shownText() returns the upper-case form and not
    // the string passed in.
    m_label = new QLabel(text.toUpper(), this);
    m_label->setObjectName(QStringLiteral("mobileLoginSectionLabelText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(mlw::font(11.5, QFont::Bold, 1.2));
    row->addWidget(m_label, 0, Qt::AlignHCenter);
    kitlooks::followTheme(this, [this] { restyle(); });
}

QString MobileLoginSectionLabel::shownText() const
{
    return m_label->text();
}

void MobileLoginSectionLabel::restyle()
{
    const QColor primary = AppColors::primary();
    // The three colours fill %1 to %3 in one call, then each arg() fills the lowest marker left,
    // so the order must stay radius, vertical padding, side padding. HexArgb keeps the alpha: a
    // plain name() would turn the 10% fill and the 28% border solid.
    m_label->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: %4px;"
                                          " padding: %5px %6px;")
                               .arg(primary.name(), colourAtOpacity(primary, 0.10).name(QColor::HexArgb),
                                    colourAtOpacity(primary, 0.28).name(QColor::HexArgb))
                               .arg(int(mlw::s(13)))
                               .arg(int(mlw::s(5)))
                               .arg(int(mlw::s(14))));
}

// ---------------------------------------------------------------------------------------------

MobileLoginPressable::MobileLoginPressable(qreal pressedScale, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_onTap(std::move(onTap)),
      m_pressedScale(pressedScale),
      m_scale(this, 1.0, [this](qreal) { update(); })
{
    // A plain QWidget takes no focus by Tab or click, and without the focus the keys would not
    // reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
}

void MobileLoginPressable::setPressed(bool pressed)
{
    // Callers such as mouseReleaseEvent() and setBusy() call this without checking the state
    // first; an unchanged state must not restart the animation.
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    m_scale.moveTo(pressed ? m_pressedScale : 1.0, fw::Millis(120));
}

QRectF MobileLoginPressable::scaledBox(QRectF box) const
{
    // Resizing keeps the top-left corner in place, so the centre is saved first and put back. At
    // scale 0.97 a 300 x 54 box becomes 291 x 52.38, which draws it in by 4.5 at each side and
    // 0.81 at top and bottom.
    const QPointF centre = box.center();
    box.setSize(box.size() * m_scale.value());
    box.moveCenter(centre);
    return box;
}

void MobileLoginPressable::mousePressEvent(QMouseEvent* event)
{
    // A refused press leaves m_pressed false, and that alone makes the matching release do
    // nothing.
    if (event->button() == Qt::LeftButton && acceptsTaps())
        setPressed(true);
}

void MobileLoginPressable::mouseReleaseEvent(QMouseEvent* event)
{
    // The state is saved before setPressed() clears it. A tap needs a press that began here and a
    // left release inside the widget; dragging off cancels it, and so does releasing another
    // button during the press, since any release ends it. The callback comes last, so nothing here
    // touches the widget after it.
    const bool wasPressed = m_pressed;
    setPressed(false);
    if (wasPressed && acceptsTaps() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && m_onTap)
        m_onTap();
}

void MobileLoginPressable::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to QWidget, which ignores them so that they travel on to the parent; Tab and
    // shortcuts keep working.
    if (!mlw::activates(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key taps at once, without the shrink. While taps are refused the key is still consumed,
    // because the event stays accepted.
    if (acceptsTaps() && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------------------------

MobileLoginGradientButton::MobileLoginGradientButton(const QString& label, std::function<void()> onTap, const fw::Rx<bool>& busy,
                                                     QWidget* parent)
    : MobileLoginPressable(0.97, std::move(onTap), parent),
      m_label(label),
      m_busyLevel(this, busy.value() ? 1.0 : 0.0, [this](qreal) { update(); })
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The shadow's room is added unscaled: where 54 scales to 54, the widget is 54 + 2 + 6 = 62
    // high.
    setFixedHeight(int(mlw::s(kHeight)) + kShadowAbove + kShadowBelow);
    m_spinner = new KitSpinner(mlw::s(22), 2.2, Qt::white, this);
    m_spinner->setObjectName(QStringLiteral("mobileLoginButtonSpinner"));
    m_spinner->hide();
    // The spinner must exist by now, since setBusy() uses it unchecked. m_busyLevel already starts
    // at the flag's value, so a button made while busy shows no fade.
    setBusy(busy.value());
    // The callback captures this, so the subscription is kept as a member of the button.
    m_busySubscription = busy.subscribe([this](const bool& b) { setBusy(b); });
}

QSize MobileLoginGradientButton::sizeHint() const
{
    return {int(mlw::s(300)), int(mlw::s(kHeight)) + kShadowAbove + kShadowBelow};
}

void MobileLoginGradientButton::setBusy(bool busy)
{
    if (busy)
        setPressed(false); // a press in progress ends: nothing is taken while busy
    // Compared before m_busy is overwritten. Only a real change starts the fade, while the cursor
    // and the spinner are set on every call, including the constructor's, where the flag may equal
    // the default.
    const bool changed = busy != m_busy;
    m_busy = busy;
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_spinner->setGeometry(rect());
    m_spinner->setVisible(busy);
    if (changed)
        m_busyLevel.moveTo(busy ? 1.0 : 0.0, fw::Millis(200));
    update();
}

void MobileLoginGradientButton::paintEvent(QPaintEvent*)
{
    // The class has no resize handler, so the spinner is fitted to the current size here.
    m_spinner->setGeometry(rect());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal level = busyLevel();
    const qreal radius = mlw::s(16);
    const QRectF box =
        scaledBox(QRectF(rect()).adjusted(kShadowSide, kShadowAbove, -kShadowSide, -kShadowBelow));
    // The coloured shadow, gone while busy.
    if (level < 1) {
        p.setPen(Qt::NoPen);
        // Four layers go from the widest and faintest to the narrowest and strongest: when idle
        // their opacities are 0.025, 0.033, 0.05 and 0.10. They overlap, so the shadow deepens
        // towards the button. The widest reaches 4 out at each side, the room kShadowSide keeps,
        // and its top is level with the box, which makes the shadow fall downwards.
        for (int i = 4; i >= 1; --i) {
            p.setBrush(colourAtOpacity(AppColors::primary(), 0.10 * (1 - level) / i));
            p.drawRoundedRect(box.translated(0, 3).adjusted(-i, -i + 1, i, i + 1), radius + i, radius + i);
        }
    }
    // Runs from 1 when idle to kBusyOpacity when busy: level 0.5 gives 1 - 0.45 * 0.5 = 0.775.
    const qreal opacity = 1 - (1 - kBusyOpacity) * level;
    QLinearGradient gradient(box.topLeft(), box.topRight());
    gradient.setColorAt(0, colourAtOpacity(AppColors::primary(), opacity));
    gradient.setColorAt(1, colourAtOpacity(mlw::kGradientOrange, opacity));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(box, radius, radius);
    // Tests the flag and not the fading level, so the label goes and returns at once while the
    // colours are still moving. Leaving here also skips the focus ring while busy.
    if (m_busy)
        return; // the spinner stands in for the label
    p.setPen(Qt::white);
    p.setFont(mlw::font(16, QFont::Bold, 0.2));
    p.drawText(box, Qt::AlignCenter, m_label);
    // A ring only where the keyboard moved the focus: a tap leaves none.
    if (kit::showsKeyboardFocus(this)) {
        p.setPen(QPen(colourAtOpacity(Qt::white, 0.7), 1.5));
        p.setBrush(Qt::NoBrush);
        // The radius shrinks by the same 3 as the box, which keeps the ring's corners parallel to
        // the button's.
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
    }
}

// ---------------------------------------------------------------------------------------------

MobileLoginOrDivider::MobileLoginOrDivider(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileLoginOrDivider"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides centre the label and leave the free space in which
    // paintEvent() draws the lines.
    row->addStretch(1);
    m_label = new QLabel(QStringLiteral("or continue with"), this);
    m_label->setObjectName(QStringLiteral("mobileLoginOrDividerLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(mlw::font(12, QFont::Medium));
    row->addWidget(m_label);
    row->addStretch(1);
    // The style sheet recolours only the label; the lines are painted, so they need the update()
    // as well.
    kitlooks::followTheme(this, [this] {
        m_label->setStyleSheet(QStringLiteral("color: %1;").arg(MobileLoginSheetColors::current().muted.name()));
        update();
    });
}

void MobileLoginOrDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor line = MobileLoginSheetColors::current().line;
    const int gap = int(mlw::s(12));
    const int y = height() / 2;
    const QRect text = m_label->geometry();
    // The lines follow the label's laid-out place. In a 300-wide widget with the label at 100 to
    // 199 and a gap of 12, they cover 0 to 87 and 211 to 299. max() turns a negative width into an
    // empty line when the label leaves no room.
    p.fillRect(QRect(0, y, std::max(0, text.left() - gap), 1), line);
    p.fillRect(QRect(text.right() + gap, y, std::max(0, width() - text.right() - gap), 1), line);
}

// ---------------------------------------------------------------------------------------------

MobileLoginGoogleButton::MobileLoginGoogleButton(const QString& label, std::function<void()> onTap, QWidget* parent)
    : MobileLoginPressable(0.98, std::move(onTap), parent),
      m_label(label)
{
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(mlw::s(56)));
    // A repaint is enough, as paintEvent() asks for the colours each time.
    kitlooks::followTheme(this, [this] { update(); });
}

QSize MobileLoginGoogleButton::sizeHint() const
{
    return {int(mlw::s(300)), int(mlw::s(56))};
}

void MobileLoginGoogleButton::paintEvent(QPaintEvent*)
{
    const MobileLoginSheetColors colors = MobileLoginSheetColors::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on whole pixels and keeps it inside the widget
    // when unpressed.
    const QRectF box = scaledBox(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal radius = mlw::s(14);
    p.setPen(QPen(colors.cardBorder, 1));
    p.setBrush(colors.cardFill);
    p.drawRoundedRect(box, radius, radius);

    // The Google mark on a white rounded square.
    const qreal mark = mlw::s(34);
    const qreal pad = mlw::s(11);
    // The mark, the text and the arrow are placed from the scaled box, so they move inwards with a
    // press but keep their own size.
    const QRectF square(box.left() + pad, box.center().y() - mark / 2, mark, mark);
    p.setPen(QPen(QColor(0xE2E8F0), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(square, mlw::s(9), mlw::s(9));
    const qreal inset = mlw::s(5);
    paintAuthMark(p, AuthMark::google, square.adjusted(inset, inset, -inset, -inset));

    const qreal arrowSide = mlw::s(20);
    const QRectF arrow(box.right() - pad - arrowSide, box.center().y() - arrowSide / 2, arrowSide, arrowSide);
    const QPixmap forward = materialicons::pixmap(MaterialIcon::arrowForward, int(arrowSide), colors.muted, devicePixelRatioF());
    p.drawPixmap(arrow.topLeft(), forward);

    // The 22 is the 14 before the text plus 8 before the arrow. Unscaled, with a box from 0 to
    // 300, the square ends at 45 and the arrow starts at 269, so the text runs from 59 to 261.
    const QRectF text(square.right() + mlw::s(14), box.top(), arrow.left() - square.right() - mlw::s(22), box.height());
    p.setPen(colors.text);
    p.setFont(mlw::font(15, QFont::DemiBold));
    // The font must be set before this line, because the painter's current font decides where the
    // label is cut.
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(m_label, Qt::ElideRight, int(text.width())));
}

// ---------------------------------------------------------------------------------------------

MobileLoginFooter::MobileLoginFooter(std::function<void()> onPrivacyPolicy, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileLoginFooter"));
    auto* column = kit::flatLayout<QVBoxLayout>(this, int(mlw::s(6)));
    m_note = new QLabel(
        QStringLiteral("At Morvessa, your privacy matters. We use your info to share relevant updates and offers."), this);
    m_note->setObjectName(QStringLiteral("mobileLoginFooterNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignHCenter);
    m_note->setFont(mlw::font(12, QFont::Normal));
    column->addWidget(m_note);
    m_link = new QPushButton(QStringLiteral("Privacy policy"), this);
    m_link->setObjectName(QStringLiteral("privacyPolicyLink"));
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFont(mlw::font(12.5, QFont::DemiBold));
    // The callback is copied into the connection, so it outlives the constructor's argument. An
    // empty one is skipped, since calling an empty std::function throws.
    connect(m_link, &QPushButton::clicked, this, [onPrivacyPolicy] {
        if (onPrivacyPolicy)
            onPrivacyPolicy();
    });
    column->addWidget(m_link, 0, Qt::AlignHCenter);
    kitlooks::followTheme(this, [this] { restyle(); });
}

void MobileLoginFooter::restyle()
{
    // Style sheets hold fixed colour values, so both are written again on each call; texts and
    // fonts stay as the constructor set them.
    m_note->setStyleSheet(QStringLiteral("color: %1;").arg(MobileLoginSheetColors::current().muted.name()));
    m_link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 2px 6px;"
                                         " text-decoration: underline; }")
                              .arg(AppColors::primary().name()));
}

// ---------------------------------------------------------------------------------------------

MobileLoginGlassIconButton::MobileLoginGlassIconButton(Icon icon, std::function<void()> onTap, QWidget* parent)
    : MobileLoginPressable(1.0, std::move(onTap), parent),
      m_icon(icon)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Back"));
    // A virtual call in a constructor resolves to the class under construction, here this class's
    // own sizeHint(), which is the one wanted.
    setFixedSize(sizeHint());
}

QSize MobileLoginGlassIconButton::sizeHint() const
{
    const int side = int(mlw::s(44));
    return {side, side};
}

void MobileLoginGlassIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // scaledBox() is not needed: the pressed scale is 1.0, so a press would leave the box
    // unchanged.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The whites here do not depend on the theme, so this button does not follow it.
    p.setPen(QPen(colourAtOpacity(Qt::white, 0.22), 1));
    p.setBrush(colourAtOpacity(Qt::white, 0.12));
    p.drawRoundedRect(box, mlw::s(13), mlw::s(13));
    const int glyph = int(mlw::s(22));
    MaterialIcon icon = MaterialIcon::arrowBack;
    // Without a default case the compiler can warn when a new Icon value is not handled; the
    // starting value keeps the icon defined until then.
    switch (m_icon) {
    case Icon::back: icon = MaterialIcon::arrowBack; break;
    }
    const QPixmap arrow = materialicons::pixmap(icon, glyph, Qt::white, devicePixelRatioF());
    // Dividing by 2.0 keeps the half pixel: a side of 45 and a glyph of 22 give 11.5.
    p.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0), arrow);
    if (kit::showsKeyboardFocus(this)) {
        p.setPen(QPen(colourAtOpacity(Qt::white, 0.7), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), mlw::s(11), mlw::s(11));
    }
}

