// The phone's supplier form page.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CreateUpdateVendorMobController;

class CreateUpdateVendorMobView : public QWidget {
public:
    CreateUpdateVendorMobView(std::shared_ptr<CreateUpdateVendorMobController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);

private:
    std::shared_ptr<CreateUpdateVendorMobController> m_controller;
};
