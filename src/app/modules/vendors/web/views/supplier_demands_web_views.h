// The desktop supplier demand desk (the list by status beside the chosen demand, Submit to
// Supplier and Cancel for a draft, New Demand) and the screen that composes a new demand (a
// supplier, then its restock suggestions ticked and counted).
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>

#include <memory>

class ManageSupplierDemandsWebController;
class CreateSupplierDemandWebController;

class ManageSupplierDemandsWebView : public fw::ControllerView<ManageSupplierDemandsWebController> {
public:
    explicit ManageSupplierDemandsWebView(std::shared_ptr<ManageSupplierDemandsWebController> controller,
                                          QWidget* parent = nullptr);
};

class CreateSupplierDemandWebView : public fw::ControllerView<CreateSupplierDemandWebController> {
public:
    CreateSupplierDemandWebView(std::shared_ptr<CreateSupplierDemandWebController> controller, std::function<void()> back,
                                QWidget* parent = nullptr);
};
