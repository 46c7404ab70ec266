/*
 * Shows one of two bars about the end of the business day: a red one when closing the day is
 * overdue, or an amber one counting down to the automatic lock. Both are built once in the
 * constructor and then only shown, hidden or updated. A change in one of the three followed gate
 * values runs follow, which picks the bar and starts or stops two timers, one for the countdown
 * and one for the pulsing strips. The width decides how the amber bar is laid out.
 */
#include "app/shell/frame/business_day_top_alert_bar.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QLabel* barLabel(const QString& text, int pixelSize, int weight, QWidget* parent, const QString& name = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

// The warning sign in a round badge: a translucent white disc inside a white ring.
QLabel* warningBadge(QWidget* parent, const QString& name)
{
    auto* badge = barLabel(QStringLiteral("\u26a0"), 18, QFont::Bold, parent, name);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(34, 34);
    // Replaces the style set by barLabel, so the text colour has to be repeated. The radius of 17
    // is half of the fixed 34 pixels, which makes the badge round.
    badge->setStyleSheet(QStringLiteral("color: white; background: rgba(255,255,255,0.2); border: 2px solid white; "
                                        "border-radius: 17px;"));
    return badge;
}

QPushButton* barButton(const QString& text, const QString& name, const QString& fill, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 8px; "
                                         "padding: 7px 14px; font-weight: 600; }")
                              .arg(fill.isEmpty() ? QStringLiteral("transparent") : fill));
    return button;
}

QWidget* strip(QWidget* parent)
{
    auto* accent = new QWidget(parent);
    accent->setFixedWidth(4);
    // Asks Qt to draw the style sheet background on a plain QWidget; the strip's colour comes only
    // from paintStrip.
    accent->setAttribute(Qt::WA_StyledBackground);
    return accent;
}

void paintStrip(QWidget* accent, bool on)
{
    accent->setStyleSheet(QStringLiteral("background: rgba(255,255,255,%1); border-radius: 2px;").arg(on ? 0.75 : 0.30));
}

QWidget* bar(const QString& name, const QString& fill, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector with the object name limits the fill and the rounding to the box itself.
    // Without it the labels and buttons inside would inherit them. The name must match the one set
    // above.
    box->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: 10px; }").arg(name, fill));
    return box;
}

void toEndOfDay()
{
    fw::spawn(NavHandlingUtils::goToEndOfBusinessDay(), QStringLiteral("businessDayBar.end"));
}

} // namespace

BusinessDayTopAlertBar::BusinessDayTopAlertBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("businessDayTopAlertBar"));
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);
    m_gate = fw::Registry::instance().find<BusinessDayGateService>();
    // Without the gate service no child widgets are made, so m_warning and m_warningRow stay null
    // and later code checks them before use.
    if (!m_gate) {
        hide();
        return;
    }

    m_lock = bar(QStringLiteral("pendingEodLockBar"), QStringLiteral("#DC2626"), this);
    auto* lockRow = new QHBoxLayout(m_lock);
    lockRow->setContentsMargins(8, 10, 12, 10);
    m_lockStrip = strip(m_lock);
    lockRow->addWidget(m_lockStrip);
    lockRow->addWidget(warningBadge(m_lock, QStringLiteral("lockBarIcon")));
    auto* lockText = new QVBoxLayout();
    lockText->addWidget(barLabel(QStringLiteral("Complete end of day required"), 15, QFont::Bold, m_lock));
    auto* lockLine =
        barLabel(QStringLiteral("Scheduled auto end of day has passed. Enter closing amount to unlock POS and start of day."), 13,
                 QFont::Normal, m_lock);
    lockLine->setWordWrap(true);
    lockText->addWidget(lockLine);
    lockRow->addLayout(lockText, 1);
    auto* complete =
        barButton(QStringLiteral("Complete EOD"), QStringLiteral("completeEodButton"), QStringLiteral("#991B1B"), m_lock);
    connect(complete, &QPushButton::clicked, this, &toEndOfDay);
    lockRow->addWidget(complete);
    column->addWidget(m_lock);

    m_warning = bar(QStringLiteral("autoEodWarningBar"), QStringLiteral("#D97706"), this);
    // A QBoxLayout rather than a QHBoxLayout, because applyWidth turns its direction when the bar
    // gets narrow.
    m_warningRow = new QBoxLayout(QBoxLayout::LeftToRight, m_warning);
    m_warningRow->setContentsMargins(8, 10, 12, 10);
    m_warningStrip = strip(m_warning);
    m_warningRow->addWidget(m_warningStrip);
    m_warningRow->addWidget(warningBadge(m_warning, QStringLiteral("warningBarIcon")));
    auto* message = new QVBoxLayout();
    auto* head = new QHBoxLayout();
    m_autoLine = barLabel(QString(), 12, QFont::Bold, m_warning, QStringLiteral("autoEodLine"));
    head->addWidget(m_autoLine);
    m_countdown = barLabel(QString(), 14, QFont::DemiBold, m_warning, QStringLiteral("eodCountdownLabel"));
    head->addWidget(m_countdown, 1);
    m_pill = barLabel(QString(), 13, QFont::Bold, m_warning, QStringLiteral("eodCountdownPill"));
    m_pill->setStyleSheet(QStringLiteral("color: white; background: rgba(0,0,0,0.18); border-radius: 8px; padding: 2px 8px;"));
    head->addWidget(m_pill);
    message->addLayout(head);
    m_message = barLabel(QString(), 13, QFont::Normal, m_warning, QStringLiteral("eodWarningMessage"));
    m_message->setWordWrap(true);
    message->addWidget(m_message);
    m_warningRow->addLayout(message, 1);
    auto* actions = new QHBoxLayout();
    auto* details = barButton(QStringLiteral("Details"), QStringLiteral("eodWarningDetails"), QString(), m_warning);
    connect(details, &QPushButton::clicked, this,
            [] { fw::spawn(NavHandlingUtils::goToManageBusinessDay(), QStringLiteral("businessDayBar.manage")); });
    actions->addWidget(details);
    auto* endNow =
        barButton(QStringLiteral("End day now"), QStringLiteral("eodWarningEndNow"), QStringLiteral("#B45309"), m_warning);
    connect(endNow, &QPushButton::clicked, this, &toEndOfDay);
    actions->addWidget(endNow);
    m_warningRow->addLayout(actions);
    column->addWidget(m_warning);

    // Generic, because the followed values have different types. The value passed in is ignored:
    // follow reads all three again, so the order in which they change does not matter for the
    // final state.
    const auto refollow = [this](const auto&) { follow(); };
    m_subscriptions.push_back(m_gate->pendingEodCompletion.subscribe(refollow));
    m_subscriptions.push_back(m_gate->showEodWarning.subscribe(refollow));
    m_subscriptions.push_back(m_gate->eodWarningAt.subscribe(refollow));
    // Sets the first state from the gate's current values and hides the bars that do not apply.
    follow();
}

BusinessDayTopAlertBar::~BusinessDayTopAlertBar()
{
    m_tick.cancel();
    m_pulse.cancel();
}

// Minutes and seconds with at least two digits each, rounded down to whole seconds. 125000 ms
// gives "02:05". Minutes do not roll over into hours, so 3660000 ms gives "61:00", and a negative
// rest gives "00:00".
QString BusinessDayTopAlertBar::timerText(fw::Millis remaining)
{
    const qint64 seconds = remaining.count() > 0 ? remaining.count() / 1000 : 0;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BusinessDayTopAlertBar::countdownText(fw::Millis remaining)
{
    // Whole seconds: under one second left reads as none left, as the timer shows "00:00".
    return QStringLiteral("Business day ")
           + (remaining.count() >= 1000 ? QStringLiteral("locks in ") + timerText(remaining) : QStringLiteral("locking now"));
}

bool BusinessDayTopAlertBar::warningShown() const
{
    // isHidden asks about the amber bar's own state, so the answer holds even while the
    // surrounding window is not on screen.
    return m_warning && !m_warning->isHidden();
}

// Brings bars, texts and timers in line with the gate. It can be called any number of times: a
// timer already running is left alone, so repeated changes neither restart the countdown nor
// disturb the pulse.
void BusinessDayTopAlertBar::follow()
{
    const bool lock = m_gate->pendingEodCompletion();
    const std::optional<QDateTime> at = m_gate->eodWarningAt();
    // The overdue lock takes precedence, so the two bars never show together. The warning also
    // needs a time, since the countdown has nothing to count to without one.
    const bool warning = !lock && m_gate->showEodWarning() && at.has_value();
    m_lock->setVisible(lock);
    m_warning->setVisible(warning);
    setVisible(lock || warning);
    if (warning) {
        m_scheduledAt = at;
        const QString scheduled = BusinessDateTime::formatTime(*at);
        // Kept on the label so that applyWidth can rebuild the line on a later resize without
        // asking the gate again. It must be set before the applyWidth call below.
        m_autoLine->setProperty("scheduled", scheduled);
        m_message->setText(QStringLiteral("Finish open orders and cash-up before the day locks at ") + scheduled
                           + QLatin1Char('.'));
        // Fills in the countdown at once, instead of leaving empty or old text until the timer
        // first fires. It reads m_scheduledAt, so that has to be set first.
        tick();
        if (!m_tick.active())
            m_tick = fw::Clock::instance().every(kTickEvery, this, [this] { tick(); });
        applyWidth();
    } else {
        m_tick.cancel();
        // With no time stored, tick returns without touching the labels.
        m_scheduledAt.reset();
    }
    // The pulse runs only while a bar shows.
    if ((lock || warning) && !m_pulse.active()) {
        // Starts in the bright phase, whatever phase the last pulse ended in.
        m_pulseOn = true;
        m_pulse = fw::Clock::instance().every(kPulseEvery, this, [this] {
            m_pulseOn = !m_pulseOn;
            paintStrip(m_lockStrip, m_pulseOn);
            paintStrip(m_warningStrip, m_pulseOn);
        });
    } else if (!lock && !warning) {
        m_pulse.cancel();
    }
    // Paints the current phase right away, as the timer would do so only after its first interval.
    paintStrip(m_lockStrip, m_pulseOn);
    paintStrip(m_warningStrip, m_pulseOn);
}

void BusinessDayTopAlertBar::tick()
{
    if (!m_scheduledAt)
        return;
    // The rest is worked out from the clock on each tick rather than counted down, so late or
    // missed ticks do not add up to an error. Once the time has passed it stays at 0, which reads
    // "locking now" and "00:00".
    const qint64 left = fw::Clock::instance().now().msecsTo(*m_scheduledAt);
    const fw::Millis remaining(left > 0 ? left : 0);
    m_countdown->setText(countdownText(remaining));
    m_pill->setText(timerText(remaining));
}

void BusinessDayTopAlertBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Wide: one row with the "AUTO EOD" pill before the countdown; narrow: the rows stack and the
// message names the scheduled time instead.
void BusinessDayTopAlertBar::applyWidth()
{
    // A resize can also reach a bar that was built without the gate service, where there is no row
    // to arrange.
    if (!m_warningRow)
        return;
    const bool wide = width() >= kWideFrom;
    m_warningRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const QString scheduled = m_autoLine->property("scheduled").toString();
    // The time is joined to the narrow text only, because + binds more tightly than the
    // conditional: wide gives "AUTO EOD", narrow gives "AUTO EOD · scheduled " followed by the
    // time.
    m_autoLine->setText(wide ? QStringLiteral("AUTO EOD") : QStringLiteral("AUTO EOD \u00b7 scheduled ") + scheduled);
    m_autoLine->setStyleSheet(wide ? QStringLiteral("color: white; background: rgba(255,255,255,0.22); border-radius: 8px; "
                                                    "padding: 1px 7px;")
                                   : QStringLiteral("color: white; background: transparent;"));
}
