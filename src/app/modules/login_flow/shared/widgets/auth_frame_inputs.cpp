#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"

#include "app/core/navigation/notification_controller.h"
#include "app/core/utils/app_settings.h"
#include "framework/async.h"

AuthFrameInputs authFrameInputs()
{
    return {AppSettings::isDarkMode(),
            [] { fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("auth.language.unlockAudio")); }};
}

AuthScreenTheme authScreenTheme()
{
    return AuthScreenTheme{AppSettings::isDarkMode().value()};
}
