// The desktop supplier demand desk (the list by status beside the chosen demand, Submit to
// Supplier and Cancel for a draft, New Demand) and the screen that composes a new demand (a
// supplier, then its restock suggestions ticked and counted).
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>

#include <memory>

class ManageSupplierDemandsWebController;
class CreateSupplierDemandWebController;

class ManageSupplierDemandsWebView : public QWidget {
public:
    explicit ManageSupplierDemandsWebView(std::shared_ptr<ManageSupplierDemandsWebController> controller,
                                          QWidget* parent = nullptr);

private:
    std::shared_ptr<ManageSupplierDemandsWebController> m_controller;
};

class CreateSupplierDemandWebView : public QWidget {
public:
    CreateSupplierDemandWebView(std::shared_ptr<CreateSupplierDemandWebController> controller, std::function<void()> back,
                                QWidget* parent = nullptr);

private:
    std::shared_ptr<CreateSupplierDemandWebController> m_controller;
    fw::SubscriptionBag m_bindings;
};
