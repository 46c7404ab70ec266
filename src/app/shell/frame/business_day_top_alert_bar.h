// BusinessDayTopAlertBar: the two business-day bars at the top of every shell page, driven by the
// business-day gate. The red lock bar shows once an automatic end of day has passed and the day
// waits for its closing amount; the amber warning bar shows in the last half hour before a day in
// automatic mode ends, with a countdown to the scheduled moment on fw::Clock. The lock bar wins
// when both are due. The bars only show and link: the gate and the route guard do the locking.
// Without a gate registered the bar takes no space and starts no timer.
#pragma once

#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <optional>

class BusinessDayGateService;
class QLabel;
class QPushButton;
class QBoxLayout;

class BusinessDayTopAlertBar : public QWidget {
public:
    static constexpr fw::Millis kTickEvery{1000};
    static constexpr fw::Millis kPulseEvery{900};
    static constexpr int kWideFrom = 560;

    explicit BusinessDayTopAlertBar(QWidget* parent = nullptr);
    ~BusinessDayTopAlertBar() override;

    // "MM:SS" of what remains (minutes without an upper bound), "00:00" when nothing does.
    static QString timerText(fw::Millis remaining);
    // "Business day locks in MM:SS", or "Business day locking now" once nothing remains.
    static QString countdownText(fw::Millis remaining);

    bool warningShown() const;
    bool pulseOn() const { return m_pulseOn; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct BusinessDayTopAlertBarProbe; // tells which strip shows
    void follow();
    void tick();
    void applyWidth();

    std::shared_ptr<BusinessDayGateService> m_gate;
    QWidget* m_lock = nullptr;
    QWidget* m_warning = nullptr;
    QWidget* m_lockStrip = nullptr;
    QWidget* m_warningStrip = nullptr;
    QLabel* m_countdown = nullptr;
    QLabel* m_pill = nullptr;
    QLabel* m_autoLine = nullptr;
    QLabel* m_message = nullptr;
    QBoxLayout* m_warningRow = nullptr;
    std::optional<QDateTime> m_scheduledAt;
    fw::Timer m_tick;
    fw::Timer m_pulse;
    bool m_pulseOn = true;
    std::vector<fw::Subscription> m_subscriptions;
};
