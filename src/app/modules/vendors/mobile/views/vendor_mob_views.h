// The phone's supplier form page and supplier picker page.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CreateUpdateVendorMobController;
class SelectVendorMobController;

class CreateUpdateVendorMobView : public QWidget {
public:
    CreateUpdateVendorMobView(std::shared_ptr<CreateUpdateVendorMobController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);

private:
    std::shared_ptr<CreateUpdateVendorMobController> m_controller;
};

class SelectVendorMobView : public QWidget {
public:
    SelectVendorMobView(std::shared_ptr<SelectVendorMobController> controller, std::function<void()> onBack,
                        QWidget* parent = nullptr);

private:
    std::shared_ptr<SelectVendorMobController> m_controller;
};
