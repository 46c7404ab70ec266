#include "app/modules/base/double_back_press.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"

bool DoubleBackPress::press()
{
    if (pressedOnce()) {
        cancel();
        return true;
    }
    pressedOnce.set(true);
    SnackBarHelper::info(QStringLiteral("Press back again to exit"), QStringLiteral("Confirmation"));
    m_timer.cancel();
    m_timer = fw::Clock::instance().singleShot(kWindow, nullptr, [this] { pressedOnce.set(false); });
    return false;
}

void DoubleBackPress::cancel()
{
    m_timer.cancel();
    pressedOnce.set(false);
}

