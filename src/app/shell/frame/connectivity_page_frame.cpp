#include "app/shell/frame/connectivity_page_frame.h"

#include "app/custom_widgets/bars/custom_status_bar_wrapper.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/ports.h"
#include "framework/registry.h"
#include "app/shell/frame/connectivity_banner_view.h"
#include "app/custom_widgets/layout/web_viewport_resize_redirect.h"

#include <QtWidgets/QVBoxLayout>

fw::PageFrame connectivityPageFrame()
{
    auto* shell = new QWidget;
    shell->setObjectName(QStringLiteral("connectivityFrame"));
    auto* column = kit::flatLayout<QVBoxLayout>(shell, 0);
    auto* slot = new QWidget;
    slot->setObjectName(QStringLiteral("pageSlot"));
    column->addWidget(new CustomStatusBarWrapper(new WebViewportResizeRedirect(slot), shell), 1);
    // Only the desktop build keeps an offline write queue to report on; a run that wired none
    // (no database, no write queue) shows the bar without counts.
    std::shared_ptr<OfflineQueueStatus> queue =
        AppPlateform::isDesktopPlateform ? fw::Registry::instance().find<OfflineQueueStatus>() : nullptr;
    column->addWidget(new DesktopSyncStatusBar(std::move(queue), shell));
    column->addWidget(new ConnectivityBanner(shell));
    new NoInternetOverlay(shell);
    return {shell, slot};
}
