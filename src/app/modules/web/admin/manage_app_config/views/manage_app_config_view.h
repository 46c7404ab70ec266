// The large-screen page of the app-configuration editor: the bar with the unsaved badge, reload,
// the sign-out switch and "Save All"; the sections at the left and the chosen section's panel.
#pragma once

#include "framework/page_fwd.h"

class ManageAppConfigController;
class QWidget;
struct AppConfigSectionDef;

// The page of the route "/admin/manage-app-config".
QWidget* manageAppConfigPage(const fw::RouteContext& ctx);

namespace manage_app_config_view {
// The panel of one section, whichever its kind (the sidebar offers only some of them).
QWidget* sectionPanel(ManageAppConfigController* c, const AppConfigSectionDef& section, QWidget* parent);
}
