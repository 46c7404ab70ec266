// One supplier's account: its name, the range chosen, the figures (purchases, paid, pending),
// the purchase days and the payments in two tabs, and "Add Payment", whose form opens in a sheet.
#pragma once

#include "app/models/vendor_info.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class VendorDetailWebController;
class VendorPaymentFormController;
class VendorPurchaseDetailController;

class VendorDetailWebView : public fw::ControllerView<VendorDetailWebController> {
public:
    // The controller's phone mode gives the phone its own screen; `phone` changes nothing more.
    VendorDetailWebView(std::shared_ptr<VendorDetailWebController> controller, std::function<void()> onBack, bool phone = false,
                        QWidget* parent = nullptr);
};

// The payment form in a centred sheet; the recorded payment, or none when it was closed.
QCoro::Task<std::optional<VendorPaymentRecord>> openVendorPaymentSheet(std::shared_ptr<VendorPaymentFormController> form);

// One purchase day's lines in a centred dialog, until it is closed.
QCoro::Task<void> openVendorPurchaseDay(std::shared_ptr<VendorPurchaseDetailController> day);
