// The phone's customer screens: the business's customers a page at a time with the search on the
// server and the import, and one customer's phone number, address and orders. Both sit on the
// large-screen screens' controllers.
#pragma once

#include "app/models/customer_info.h"
#include "framework/page_fwd.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageCustomersWebController;
class CustomerDetailWebController;

class ManageCustomerView : public fw::ControllerView<ManageCustomersWebController> {
public:
    explicit ManageCustomerView(std::shared_ptr<ManageCustomersWebController> controller, QWidget* parent = nullptr);
    ~ManageCustomerView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    // The page the pagination bar shows, from 0: it follows the list's, and a page chosen on the
    // bar is loaded.
    fw::Rx<int> m_page{0};
};

// The customer form as its own route: a new customer, or the one the detail edits.
using CreateUpdateCustomerView = fw::ScreenView<ManageCustomersWebController>;
void buildScreen(CreateUpdateCustomerView& view);

class CustomerDetailView : public fw::ControllerView<CustomerDetailWebController> {
public:
    CustomerDetailView(std::shared_ptr<CustomerDetailWebController> controller, CustomerInfo listed, QWidget* parent = nullptr);
    ~CustomerDetailView() override;
    static QWidget* page(const fw::RouteContext& ctx);
};
