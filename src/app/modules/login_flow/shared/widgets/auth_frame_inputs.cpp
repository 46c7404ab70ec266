/*
 * Supplies the sign-in and sign-up pages with their frame inputs, palette and page layout.
 */
#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"

#include "app/core/navigation/notification_controller.h"
#include "app/core/utils/app_settings.h"
#include "framework/async.h"

#include <QtWidgets/QVBoxLayout>

AuthFrameInputs authFrameInputs()
{
    // Passes the setting itself on, whereas authScreenTheme reads its value once.
    return {AppSettings::isDarkMode(),
            [] { fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("auth.language.unlockAudio")); }};
}

AuthScreenTheme authScreenTheme()
{
    return AuthScreenTheme{AppSettings::isDarkMode().value()};
}

void fillWithAuthFrame(QWidget* page, std::function<QWidget*()> frame)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each call of the builder calls `frame` again, so `frame` has to make a new widget every time
    // and not hand out one it keeps.
    const LayoutPageBuilder build = [frame = std::move(frame)](double) {
        return authScreenTemplateLayout(frame(), authFrameInputs());
    };
    layout->addWidget(customLayoutBuilder(build, build, build));
}
