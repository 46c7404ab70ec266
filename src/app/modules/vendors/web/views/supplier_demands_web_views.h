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

using ManageSupplierDemandsWebView = fw::ScreenView<ManageSupplierDemandsWebController>;
void buildScreen(ManageSupplierDemandsWebView& view);

using CreateSupplierDemandWebView = fw::ScreenView<CreateSupplierDemandWebController>;
void buildScreen(CreateSupplierDemandWebView& view, std::function<void()> back);
