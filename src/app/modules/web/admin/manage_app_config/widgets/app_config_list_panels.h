// The panels of the three list sections of the app-configuration editor: the lists of choices,
// the units with their sub-units and the category trees by business type. Each is a table of the
// UI kit whose cells write straight into the editor's working copy.
#pragma once

class ManageAppConfigController;
class QWidget;

namespace app_config_panels {

QWidget* dropdownOptionsPanel(ManageAppConfigController* c, QWidget* parent);
QWidget* unitsPanel(ManageAppConfigController* c, QWidget* parent);
QWidget* productCategoriesPanel(ManageAppConfigController* c, QWidget* parent);

} // namespace app_config_panels
