// The phone's supplier form and supplier picker. The form is a page of its own over the shared
// supplier form; it closes with the stored supplier after its success dialog. The picker lists
// every supplier of the business, searched here, and closes with the one chosen; a supplier added
// from it becomes the choice.
#pragma once

#include "app/models/business.h"
#include "app/models/vendor_info.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

class CreateUpdateVendorMobController : public fw::Controller {
public:
    // `close`: leaves the page with the stored supplier.
    CreateUpdateVendorMobController(std::shared_ptr<VendorFormController> form, std::shared_ptr<ControllerDialogs> dialogs,
                                    Business business, std::function<void(VendorInfo)> close);

    const std::shared_ptr<VendorFormController> form;
    const std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);
    // Whether the user holds the task of the form's mode; without it the fields take no input.
    bool editable() const;

    // Save: the form's checks and request, then the success dialog, then the page closes.
    QCoro::Task<void> save();

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    Business m_business;
    std::function<void(VendorInfo)> m_close;
};

class SelectVendorMobController : public fw::Controller {
public:
    SelectVendorMobController(Business business, VendorFormOpener openForm, std::function<void(VendorInfo)> close);

    fw::Rx<bool> isLoading{false};
    fw::Rx<std::vector<VendorInfo>> all;
    fw::Rx<std::vector<VendorInfo>> shown;
    fw::Rx<VendorInfo> selected;
    fw::FormField search;

    // Loads every supplier; with `selectFirst` the first one (the newest) becomes the choice.
    QCoro::Task<void> fetchDataFromServer(bool selectFirst = false);
    void filterList(const QString& query);
    void toggleSelectedItem(const VendorInfo& vendor);
    bool isSelected(const VendorInfo& vendor) const;
    // "Select": closes with the choice, or says one is needed.
    void handleVendorSelection();
    // "Add New Supplier": the form, after the create right is checked; a saved one is chosen.
    QCoro::Task<void> addNewVendor();

    // The suppliers holding every word of the query in their name, contact, phone, e-mail,
    // address or notes, in their order.
    static std::vector<VendorInfo> filterVendorsByName(const std::vector<VendorInfo>& vendors, const QString& query);

protected:
    void onReady() override;

private:
    Business m_business;
    VendorFormOpener m_openForm;
    std::function<void(VendorInfo)> m_close;
    fw::RequestGuard m_guard{this};
    fw::SubscriptionBag m_bindings;
};
