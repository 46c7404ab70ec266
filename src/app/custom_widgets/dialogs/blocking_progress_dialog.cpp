/*
 * Opens a dialog whose whole page is one spinner, and leaves closing it to the holder of the
 * returned handle.
 */
#include "app/custom_widgets/dialogs/blocking_progress_dialog.h"

#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/navigator.h"

namespace kit {

fw::DialogHandle openBlockingProgress(fw::Navigator& navigator)
{
    fw::PopupOptions options;
    options.barrierDismissible = false;
    // 0.3 of 255 is 76.5, which rounds to an alpha of 77.
    options.barrierColor = QColor(0, 0, 0, qRound(0.3 * 255));
    options.name = QStringLiteral("/progress");
    // The page holds no control that could take the focus.
    options.focusFirstControl = false;
    return navigator.openDialog(
        [](const fw::RouteContext&) -> QWidget* {
            auto* spinner = new KitSpinner(customSizeScaler(36), customSizeScaler(3), AppColors::primary());
            spinner->setObjectName(QStringLiteral("blockingProgressSpinner"));
            // Lets the dimmed barrier show around the spinner's stroke.
            spinner->setAttribute(Qt::WA_TranslucentBackground);
            return spinner;
        },
        std::move(options));
}

} // namespace kit
