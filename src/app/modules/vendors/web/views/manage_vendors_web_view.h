// The desktop supplier list: search, pager, a row per supplier with Edit and Delete where the
// role may, and "Add Supplier", whose form opens in a sheet.
#pragma once

#include "app/models/vendor_info.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class ManageVendorsWebController;
class VendorFormController;

class ManageVendorsWebView : public QWidget {
public:
    // `onBack`: the back arrow of a page shown without the business shell's menu (the phone's).
    explicit ManageVendorsWebView(std::shared_ptr<ManageVendorsWebController> controller, std::function<void()> onBack = {},
                                  QWidget* parent = nullptr);

private:
    std::shared_ptr<ManageVendorsWebController> m_controller;
};

// The supplier form in a centred sheet; the stored supplier, or none when it was closed.
QCoro::Task<std::optional<VendorInfo>> openVendorFormSheet(std::shared_ptr<VendorFormController> form);
