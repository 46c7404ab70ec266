// The phone's supplier form page and supplier picker page.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CreateUpdateVendorMobController;
class SelectVendorMobController;

class CreateUpdateVendorMobView : public fw::ControllerView<CreateUpdateVendorMobController> {
public:
    CreateUpdateVendorMobView(std::shared_ptr<CreateUpdateVendorMobController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);
};

class SelectVendorMobView : public fw::ControllerView<SelectVendorMobController> {
public:
    SelectVendorMobView(std::shared_ptr<SelectVendorMobController> controller, std::function<void()> onBack,
                        QWidget* parent = nullptr);
};
