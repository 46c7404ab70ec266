/*
 * Builds the pieces of the sign-in and sign-up forms: a password or PIN switch, a captioned
 * divider, two tappable buttons, and helpers that give kit input fields the form's colours. The
 * switch and the primary button animate alike: a change of target records a start value and a
 * start time, a 16 ms timer computes each frame from elapsed time, and the timer is cancelled at
 * the end. Taps by mouse and by key go through one base class, which asks takesTap() before it
 * runs the callback. The switch only reports clicks, and its highlight moves when setUsePin() is
 * called. For fields, the options carry most colours, while the label's colour is held by an event
 * filter on the finished field.
 */
#include "app/custom_widgets/layout/auth_form_widgets.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/auth_marks.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QKeyEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

QColor authFormAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// The spacing is in pixels, not a percentage; zero leaves the font's own spacing untouched.
QFont authFormFont(qreal size, int weight, qreal letterSpacing = 0)
{
    QFont f = TextStyle{QColor(), weight, size}.font();
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------------------------

UsePinCodeSwitchRow::UsePinCodeSwitchRow(bool usePin, std::function<void(bool)> onChanged, std::optional<AuthScreenTheme> theme,
                                         QWidget* parent)
    : QWidget(parent),
      m_theme(theme)
{
    setObjectName(QStringLiteral("usePinCodeSwitch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all spare width, which pushes the pill to the trailing end of the row.
    row->addStretch(1);

    auto* pill = new QWidget(this);
    pill->setObjectName(QStringLiteral("usePinCodeSwitchPill"));
    pill->setAttribute(Qt::WA_StyledBackground, true);
    QColor background, border;
    if (m_theme) {
        background = m_theme->isDark ? authFormAlpha(QColor(0x020617), 0.65) : QColor(0xF8FAFC);
        border = m_theme->isDark ? QColor(0x334155) : QColor(0xE2E8F0);
    } else {
        background = palette().color(QPalette::Base);
        border = palette().color(QPalette::Mid);
    }
    // HexArgb keeps the alpha: the dark background is 65% opaque, and the plain name() would drop
    // that.
    pill->setStyleSheet(QStringLiteral("#usePinCodeSwitchPill { background: %1; border: 1px solid %2; border-radius: 16px; }")
                            .arg(background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto* segments = new QHBoxLayout(pill);
    segments->setContentsMargins(3, 3, 3, 3);
    segments->setSpacing(2);
    // A click does not move the highlight itself; the owner has to answer onChanged with
    // setUsePin(). Clicking the segment that is already chosen reports its choice again.
    const auto makeSegment = [&](const QString& name, const QString& text, bool choice) {
        auto* segment = new QPushButton(text, pill);
        segment->setObjectName(name);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setFlat(true);
        segment->setFont(authFormFont(11.5, QFont::DemiBold));
        // Both values are captured by copy because the connection outlives this constructor and
        // its arguments.
        connect(segment, &QPushButton::clicked, this, [onChanged, choice] {
            if (onChanged)
                onChanged(choice);
        });
        segments->addWidget(segment);
        return segment;
    };
    m_passwordSegment = makeSegment(QStringLiteral("usePasswordSegment"), QStringLiteral("Password"), false);
    m_pinSegment = makeSegment(QStringLiteral("usePinSegment"), QStringLiteral("PIN code"), true);
    row->addWidget(pill);
    // Position and target start out equal, so the row opens in its final look without a run.
    m_progress = m_progressTo = usePin ? 1.0 : 0.0;
    applyProgress();
}

// Compares with the target, not the current position, so repeating a call in mid-run does not
// restart it. A reversal starts where the highlight is: called with false at 0.4 on the way to 1,
// it runs from 0.4 back to 0.
void UsePinCodeSwitchRow::setUsePin(bool usePin)
{
    const qreal target = usePin ? 1.0 : 0.0;
    if (target == m_progressTo)
        return;
    m_progressTimer.cancel();
    m_progressFrom = m_progress;
    m_progressTo = target;
    m_progressStart = fw::Clock::instance().elapsed();
    m_progressLength = fw::animationDuration(fw::Millis(160));
    // Jumps straight to the end when the duration is zero. progressFrame() divides by this length,
    // so the timer must not start with it.
    if (m_progressLength.count() <= 0) {
        m_progress = m_progressTo;
        applyProgress();
        return;
    }
    m_progressTimer = fw::Clock::instance().every(fw::Millis(16), this, [this] { progressFrame(); });
}

// Works from elapsed time, so late or skipped ticks do not lengthen the run. After 80 of 160 ms t
// is 0.5, the ease-out curve gives 0.875, and a run from 0 to 1 stands at 0.875.
void UsePinCodeSwitchRow::progressFrame()
{
    const qreal since = qreal((fw::Clock::instance().elapsed() - m_progressStart).count());
    const qreal t = std::clamp(since / qreal(m_progressLength.count()), qreal(0), qreal(1));
    // The last frame takes the target itself, so no rounding remains to upset the colours at rest.
    m_progress = t >= 1 ? m_progressTo
                        : m_progressFrom + (m_progressTo - m_progressFrom) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    if (t >= 1)
        m_progressTimer.cancel();
    applyProgress();
}

// The two shares add up to 1, so one segment fades out exactly as the other fades in.
void UsePinCodeSwitchRow::applyProgress()
{
    styleSegment(m_passwordSegment, 1.0 - m_progress);
    styleSegment(m_pinSegment, m_progress);
}

// `selected` runs from 0 (muted text, clear fill) to 1 (white text, full fill). The whole style
// sheet is rebuilt on each call, because both colours are part of it.
void UsePinCodeSwitchRow::styleSegment(QPushButton* segment, qreal selected) const
{
    QColor muted;
    if (m_theme)
        muted = m_theme->isDark ? QColor(0x64748B) : QColor(0x94A3B8);
    else
        muted = palette().color(QPalette::PlaceholderText);
    // The property flips halfway through the run, while the colours change gradually.
    const bool chosen = selected >= 0.5;
    segment->setProperty("selected", chosen);
    // The fill fades in the primary colour and the text turns from muted to white as the
    // segment becomes the selected one.
    QColor fill = AppColors::primary();
    fill.setAlphaF(selected);
    const QColor white(0xFFFFFF);
    const QColor text = QColor::fromRgbF(muted.redF() + (white.redF() - muted.redF()) * selected,
                                         muted.greenF() + (white.greenF() - muted.greenF()) * selected,
                                         muted.blueF() + (white.blueF() - muted.blueF()) * selected);
    // The clear border keeps the segment's size.
    segment->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid transparent;"
                                          " border-radius: 13px; padding: 4px 12px; outline: none; }")
                               .arg(fill.name(QColor::HexArgb), text.name()));
}

// ---------------------------------------------------------------------------------------------

AuthSectionDivider::AuthSectionDivider(AuthScreenTheme theme, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("authSectionDivider"));
    const QColor line = theme.isDark ? QColor(0x334155) : QColor(0xE2E8F0);
    const QColor text = theme.isDark ? QColor(0x64748B) : QColor(0x94A3B8);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Called twice, since each side needs its own widget. The equal stretch given to both lines
    // keeps the caption in the middle and lets the lines share the remaining width.
    const auto makeLine = [&] {
        auto* l = new QWidget(this);
        l->setFixedHeight(1);
        l->setAttribute(Qt::WA_StyledBackground, true);
        l->setStyleSheet(QStringLiteral("background: %1;").arg(line.name()));
        return l;
    };
    row->addWidget(makeLine(), 1);
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("authSectionDividerLabel"));
    // Shows the label literally, even if it contains something that looks like markup.
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(authFormFont(11.5, QFont::DemiBold, 0.8));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    row->addWidget(caption);
    row->addWidget(makeLine(), 1);
}

// ---------------------------------------------------------------------------------------------

AuthTapTarget::AuthTapTarget(std::function<void()> onTap, QWidget* parent)
    : kit::KeyActivated<kit::Hoverable<QWidget>>(parent),
      m_onTap(std::move(onTap))
{
    // Uses the same conditions as the mouse path, so a target that takes no taps ignores the
    // keyboard too.
    setKeyAction([this] {
        if (takesTap() && m_onTap)
            m_onTap();
    });
}

// The tap fires on release and only inside the widget, so a user can press, drag off and let go to
// cancel. An empty callback is allowed and does nothing.
void AuthTapTarget::mouseReleaseEvent(QMouseEvent* event)
{
    if (takesTap() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

AuthPrimaryButton::AuthPrimaryButton(AuthScreenTheme theme, const QString& label, std::function<void()> onTap,
                                     const fw::Rx<bool>& busy, QWidget* parent)
    : AuthTapTarget(std::move(onTap), parent),
      m_theme(theme),
      m_label(label)
{
    setAttribute(Qt::WA_Hover, true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    setMinimumHeight(50);
    // Has to exist before the setBusy() call below, which positions and shows or hides it.
    m_spinner = new KitSpinner(20, 2, Qt::white, this);
    m_spinner->setObjectName(QStringLiteral("authPrimaryButtonSpinner"));
    m_spinner->hide();
    // Applies the present value first, then follows changes. The callback captures `this`, so the
    // subscription is kept in a member and must not outlive the button.
    setBusy(busy.value());
    m_busySubscription = busy.subscribe([this](const bool& b) { setBusy(b); });
}

QSize AuthPrimaryButton::sizeHint() const
{
    return {320, 50};
}

// While busy the target stays 1.0 even with the pointer over the button.
void AuthPrimaryButton::hoverChanged(bool hovered)
{
    growTo(hovered && !m_busy ? 1.01 : 1.0);
}

// Starts from the present size, so leaving in the middle of growing shrinks smoothly from there.
// With a zero duration or nothing to change it settles at once, which also keeps growthFrame()
// from dividing by zero.
void AuthPrimaryButton::growTo(qreal target)
{
    m_growthTimer.cancel();
    m_growthFrom = m_growth;
    m_growthTo = target;
    m_growthStart = fw::Clock::instance().elapsed();
    m_growthLength = fw::animationDuration(fw::Millis(140));
    if (m_growthLength.count() <= 0 || m_growthFrom == m_growthTo) {
        m_growth = m_growthTo;
        update();
        return;
    }
    m_growthTimer = fw::Clock::instance().every(fw::Millis(16), this, [this] { growthFrame(); });
}

// Halfway, after 70 of 140 ms, growth from 1.0 towards 1.01 has reached 1.0 + 0.01 * 0.875 =
// 1.00875.
void AuthPrimaryButton::growthFrame()
{
    const qreal since = qreal((fw::Clock::instance().elapsed() - m_growthStart).count());
    const qreal t = std::clamp(since / qreal(m_growthLength.count()), qreal(0), qreal(1));
    m_growth = t >= 1 ? m_growthTo : m_growthFrom + (m_growthTo - m_growthFrom) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    if (t >= 1)
        m_growthTimer.cancel();
    update();
}

// Going busy drops any growth at once instead of animating it. m_busy is set first so that
// hoverChanged() already sees it, and the timer is cancelled after dropHover() so that no run is
// left to overwrite the reset size.
void AuthPrimaryButton::setBusy(bool busy)
{
    m_busy = busy;
    if (busy) {
        dropHover(); // no hover reaction while busy
        m_growthTimer.cancel();
        m_growth = m_growthTo = 1.0;
    }
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The spinner is in no layout, so it gets the button's current area by hand.
    m_spinner->setGeometry(rect());
    m_spinner->setVisible(busy);
    update();
}

void AuthPrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AuthShadow shadow = m_theme.primaryButtonShadow();
    // Leaves room inside the widget for the growth and part of the shadow. At 320 wide the box is
    // 314, and 1% more adds about 1.6 on each side, within the 3 kept free.
    const qreal inset = 3;
    QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_growth != 1.0) {
        const QPointF c = box.center();
        box.setSize(box.size() * m_growth);
        box.moveCenter(c);
    }
    // A soft shadow: a few widening, fading outlines under the box.
    for (int i = 3; i >= 1; --i) {
        // Widest outline first, at a quarter of the shadow's alpha, then a third, then half. They
        // overlap, so the shadow is densest next to the box. Each one is also moved down by 1
        // beyond the theme's offset.
        QColor s = shadow.color;
        s.setAlphaF(s.alphaF() / (i + 1));
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawRoundedRect(box.translated(shadow.offset / 3).adjusted(-i, -i + 1, i, i + 1), 12 + i, 12 + i);
    }
    const auto accent = m_theme.cardTopAccent();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, accent[0]);
    gradient.setColorAt(1, accent[1]);
    // The pen is still Qt::NoPen from the loop, so the gradient box gets no outline.
    p.setBrush(gradient);
    p.drawRoundedRect(box, 12, 12);
    if (m_busy)
        return; // the spinner stands in for the label
    p.setPen(Qt::white);
    p.setFont(authFormFont(15, QFont::Bold, 0.25));
    p.drawText(box, Qt::AlignCenter, m_label);
}

// ---------------------------------------------------------------------------------------------

AuthSocialButton::AuthSocialButton(AuthScreenTheme theme, const QString& label, std::function<void()> onTap, QWidget* parent)
    : AuthTapTarget(std::move(onTap), parent),
      m_theme(theme)
{
    // Qt repaints a widget with this attribute when the pointer enters or leaves, which lets
    // paintEvent() switch to its hover colours.
    setAttribute(Qt::WA_Hover, true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    // This stretch and the one at the end centre the mark and the text as a group.
    row->addStretch(1);
    auto* badge = new AuthMarkWidget(AuthMark::google, QSize(22, 22), this);
    badge->setObjectName(QStringLiteral("authSocialMark"));
    row->addWidget(badge);
    m_text = new QLabel(label, this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(authFormFont(14.5, QFont::DemiBold));
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(theme.isDark ? QStringLiteral("#F1F5F9") : QStringLiteral("#0F172A")));
    row->addWidget(m_text);
    row->addStretch(1);
}

QSize AuthSocialButton::sizeHint() const
{
    return {320, 48};
}

void AuthSocialButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = m_theme.isDark;
    QColor fill = dark ? authFormAlpha(QColor(0x0F172A), 0.72) : QColor(0xF8FAFC);
    QColor border = dark ? QColor(0x334155) : QColor(0xE2E8F0);
    if (hovered()) {
        fill = dark ? QColor(0x1E293B) : QColor(0xF1F5F9);
        border = authFormAlpha(AppColors::primary(), 0.55);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // The pen is centred on the path, so the half-pixel inset puts the 1-pixel border wholly
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

namespace {

// The kit field paints its label in the value's colour whenever it refreshes (focus, text, mode);
// this puts the palette's label colour back each time the label's palette changes.
class LabelColorHold final : public QObject {
public:
    // The label is the parent and so deletes this object along with itself. The colour is applied
    // once here, because the filter reacts only to later changes.
    LabelColorHold(QLabel* label, QColor color) : QObject(label), m_color(color)
    {
        label->installEventFilter(this);
        apply(label);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            apply(static_cast<QWidget*>(watched));
        // Never consumes the event, so the label still handles its own palette change.
        return false;
    }

private:
    void apply(QWidget* label) const
    {
        QPalette p = label->palette();
        // Setting the palette below sends another PaletteChange back through this filter; this
        // check is what ends the loop.
        if (p.color(QPalette::WindowText) == m_color)
            return;
        // Sets the colour for all colour groups, so the label keeps it when inactive or disabled
        // as well.
        p.setColor(QPalette::WindowText, m_color);
        label->setPalette(p);
    }
    QColor m_color;
};

} // namespace

QColor authFieldLabelColor(const AuthScreenTheme& theme)
{
    return theme.isDark ? QColor(0xCBD5E1) : QColor(0x475569);
}

// Finds the label by name, so the field must already have its object name and its label: a field
// named "email" needs a child called "emailLabel". Without a match nothing happens. Call it once
// per field, since each call adds another filter, and two with different colours would keep
// overriding each other.
void holdAuthFieldLabelColor(QWidget* field, const AuthScreenTheme& theme)
{
    if (auto* label = field->findChild<QLabel*>(field->objectName() + QStringLiteral("Label")))
        new LabelColorHold(label, authFieldLabelColor(theme));
}

// Overwrites only the fill, the two border colours and the two text styles; other options stay as
// the caller set them. Value and hint share the size 13.5 and differ in colour and weight.
void applyAuthFieldTheme(kit::TextInputOptions& options, const AuthScreenTheme& theme)
{
    const bool dark = theme.isDark;
    const auto alpha = [](QColor c, qreal a) {
        c.setAlphaF(a);
        return c;
    };
    const QColor border = dark ? QColor(0x334155) : QColor(0xE2E8F0);
    options.fillColor = dark ? alpha(QColor(0x020617), 0.65) : QColor(0xF8FAFC);
    options.customEnabledBorderColor = border;
    options.inputFocusedBorderColor = alpha(AppColors::primary(), 0.55);
    options.style = TextStyle{dark ? QColor(0xF8FAFC) : QColor(0x0F172A), QFont::Medium, 13.5};
    options.hintStyle = TextStyle{dark ? QColor(0x64748B) : QColor(0x94A3B8), QFont::Normal, 13.5};
}
