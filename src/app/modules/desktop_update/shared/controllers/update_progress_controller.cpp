/*
 * Turns a download fraction into a bar value and a status text, and refreshes both on each change.
 */
#include "app/modules/desktop_update/shared/controllers/update_progress_controller.h"

#include <algorithm>
#include <cmath>

UpdateProgressController::UpdateProgressController(const fw::Rx<double>& progress)
{
    auto follow = [this](double value) {
        barValue.set(barValueFor(value));
        status.set(statusFor(value));
    };
    // Applied once by hand, so both values are set before the first change arrives.
    follow(progress.value());
    m_follow = progress.subscribe(follow);
}

QString UpdateProgressController::statusFor(double progress)
{
    if (progress <= 0)
        return QStringLiteral("Preparing download…");
    return QStringLiteral("Downloading ") + QString::number(std::lround(std::clamp(progress, 0.0, 1.0) * 100))
        + QStringLiteral("%");
}

int UpdateProgressController::barValueFor(double progress)
{
    if (progress <= 0)
        return -1;
    // Works in thousandths: 0.256 gives 256 (the text says 26%), and 1.2 is clamped to 1000.
    return int(std::lround(std::clamp(progress, 0.0, 1.0) * 1000));
}
