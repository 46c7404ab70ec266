// The supplier list: search, pager, a row per supplier that opens its details on the phone,
// and "Add New Supplier". Beside the form, the rows are a table whose row opens the supplier in the form
// and whose menu holds View Details and Delete. On the desktop the list switches between rows and a grid of cards, and the
// form sits beside it; on the phone the form is a page of its own.
#pragma once

#include "app/models/vendor_info.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class ManageVendorsWebController;
class VendorFormController;

class ManageVendorsWebView : public fw::ControllerView<ManageVendorsWebController> {
public:
    // `onBack`: the back arrow of a page shown without the business shell's menu (the phone's).
    explicit ManageVendorsWebView(std::shared_ptr<ManageVendorsWebController> controller, std::function<void()> onBack = {},
                                  QWidget* parent = nullptr);

private:
    // The page the pager shows, from 0, kept with the listing's.
    fw::Rx<int> m_page{0};
};
