// The phone's supplier form page and supplier picker page.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

// Forward declarations are enough here: the aliases name the controllers just as template
// arguments, and the source that builds the screens includes their full types.
class CreateUpdateVendorMobController;
class SelectVendorMobController;

using CreateUpdateVendorMobView = fw::ScreenView<CreateUpdateVendorMobController>;
void buildScreen(CreateUpdateVendorMobView& view, std::function<void()> onBack);

using SelectVendorMobView = fw::ScreenView<SelectVendorMobController>;
void buildScreen(SelectVendorMobView& view, std::function<void()> onBack);
