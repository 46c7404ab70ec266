/*
 * Lowers one observable count from a repeating clock timer until zero, where the timer ends.
 */
#include "app/modules/base/resend_countdown.h"

#include <algorithm>

ResendCountdown::~ResendCountdown()
{
    m_timer.cancel();
}

void ResendCountdown::start(int seconds)
{
    m_timer.cancel();
    secondsLeft.set(seconds);
    m_timer = fw::Clock::instance().every(fw::Millis(1000), nullptr, [this] { tick(); });
}

void ResendCountdown::stop()
{
    m_timer.cancel();
}

void ResendCountdown::tick()
{
    const int left = std::max(0, secondsLeft.value() - 1);
    secondsLeft.set(left);
    if (left > 0)
        return;
    // Cancelled before the callback, so a start() made inside onEnd keeps the new timer it sets.
    m_timer.cancel();
    if (onEnd)
        onEnd();
}

QString ResendCountdown::text(int seconds)
{
    return QString::number(seconds / 60) + QStringLiteral(" : ") + QString::number(seconds % 60);
}
