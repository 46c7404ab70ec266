#include "app/modules/dashboard/mobile/role_dashboard_mob_shell.h"

#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/models/business.h"
#include "app/modules/dashboard/shared/widgets/double_back_page.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/shell/theme/theme_state.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

void RoleDashboardMobShellController::onInit()
{
    syncBusinessHeader();
    // A switch of business shows the new one's name and address at once.
    m_businessSwitch =
        BusinessContext::instance().defaultBusinessStored().subscribe([this](const Business&) { syncBusinessHeader(); });
}

void RoleDashboardMobShellController::onClose()
{
    m_businessSwitch = {};
    m_backPress.cancel();
}

void RoleDashboardMobShellController::syncBusinessHeader()
{
    const Business* b = session_view::defaultBusiness();
    businessName.set(b ? b->name : QString());
    businessAddress.set(b ? b->addressInfo.address.trimmed() : QString());
}

namespace mob_dashboard {

QWidget* roleDashboardMobShell(std::shared_ptr<RoleDashboardMobShellController> controller, QWidget* body,
                               const fw::RouteContext& ctx)
{
    auto* frame = new dashboard::DoubleBackPage(QStringLiteral("RoleDashboardMobShell"), dashboard::DoubleBackPage::ruleOf(controller),
                                               ctx.navigator(), ctx.id);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The business line, built again when the name or the address changes.
    auto* line = new fw::Region(
        [controller](QVBoxLayout* into) {
            into->setContentsMargins(12, 8, 12, 6);
            into->setSpacing(2);
            auto* name = dashboard_ui::plainLabel(controller->businessName(), 15, QFont::Bold, QdChartTheme::textStrong());
            name->setObjectName(QStringLiteral("roleShellBusinessName"));
            // One line: a long name is cut at the phone's width, never widening the page.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            into->addWidget(name);
            if (!controller->businessAddress().isEmpty()) {
                auto* address =
                    dashboard_ui::plainLabel(controller->businessAddress(), 12, QFont::Normal, QdChartTheme::textMuted());
                address->setObjectName(QStringLiteral("roleShellBusinessAddress"));
                address->setWordWrap(true);
                address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
                into->addWidget(address);
            }
        },
        frame);
    // Drawn again in the other mode too: its texts take the mode's colours when built.
    line->watch(controller->businessName).watch(controller->businessAddress).watch(ThemeState::instance().isDark());
    column->addWidget(line);
    column->addWidget(body, 1);
    controller->attachView(frame);
    return frame;
}

} // namespace mob_dashboard
