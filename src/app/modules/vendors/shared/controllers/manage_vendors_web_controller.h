// ManageVendorsWebController: the business's suppliers, a page at a time, searched by name, with
// a form to add or change one and a delete that asks first. Each action checks its supplier task
// ("VENDORS_CREATE", "VENDORS_UPDATE", "VENDORS_DELETE") before it sends anything; the back end
// checks them again.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/business.h"
#include "app/models/vendor_info.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"

#include <functional>
#include <memory>
#include <optional>

class ControllerDialogs;

// The supplier form: one field per input; Save creates or updates and keeps the stored record.
class VendorFormController : public fw::Controller {
public:
    // `create`: the form's mode as its opener says it; none: a new supplier unless `existing`
    // carries an id.
    VendorFormController(Business business, std::optional<VendorInfo> existing, std::optional<bool> create = std::nullopt);

    const bool isCreate;
    fw::FormField name;
    fw::FormField contactPersonName;
    fw::FormField phoneNo;
    fw::FormField email;
    fw::FormField address;
    fw::FormField notes;
    fw::FormGroup form;

    // The id of the supplier being edited; empty for a new one.
    const QString& recordId() const { return m_record.id; }
    // The sheet's primary action: the stored supplier, or none when refused or failed.
    QCoro::Task<std::optional<VendorInfo>> submit();

private:
    QCoro::Task<fw::SaveResult> post();

    Business m_business;
    VendorInfo m_record;
    VendorInfo m_saved;
};

// Shows the form (a sheet on the desktop) and answers the stored supplier, or none.
using VendorFormOpener = std::function<QCoro::Task<std::optional<VendorInfo>>(std::shared_ptr<VendorFormController>)>;

class ManageVendorsWebController : public fw::Controller, public Refreshable {
public:
    // `openDetail`: opens a supplier's account and answers whether it changed or removed the
    // supplier there (none: the rows offer no View).
    using DetailOpener = std::function<QCoro::Task<bool>(VendorInfo)>;
    ManageVendorsWebController(std::shared_ptr<ControllerDialogs> dialogs, VendorFormOpener openForm, Business business,
                               DetailOpener openDetail = {});

    fw::Listing<VendorInfo> vendors;
    // How the list is shown: "LIST" (a row per supplier) or "GRID" (cards).
    fw::Rx<QString> displayMode{QStringLiteral("LIST")};
    void handleChangeDisplayMode();

    // Without a form opener the form sits beside the list: a new supplier, or the one opened from
    // a row, saved in place.
    bool formBeside() const { return !m_openForm; }
    fw::Rx<std::shared_ptr<VendorFormController>> sideForm;
    fw::Rx<bool> isSaving{false};
    // The form beside the list back to a new, empty supplier.
    void clearVendorData();
    // The form beside the list on `vendor`, read whole by its id (the list's rows may lack parts
    // of it; a failed read keeps the row). The search box is emptied, the rows shown stay as they
    // are until the next search or load. A read answering after the form moved on is dropped.
    QCoro::Task<void> updateVendor(VendorInfo vendor);
    // Saves the form beside the list; a stored supplier empties it and loads the list again.
    QCoro::Task<void> saveSideForm();

    bool canCreate() const;
    bool canUpdate() const;
    bool canDelete() const;

    QCoro::Task<void> addVendor();
    QCoro::Task<void> editVendor(VendorInfo vendor);
    QCoro::Task<void> deleteVendor(VendorInfo vendor);
    bool canOpenDetail() const { return bool(m_openDetail); }
    // The list loads again when the account reports a change.
    QCoro::Task<void> openDetail(VendorInfo vendor);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return vendors.reload(); }

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<VendorInfo>> fetch(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> openForm(std::optional<VendorInfo> existing);
    bool allowed(const QString& task) const;

    std::shared_ptr<ControllerDialogs> m_dialogs;
    VendorFormOpener m_openForm;
    Business m_business;
    DetailOpener m_openDetail;
    // Raised by each change of the form beside the list, so a late read knows it is stale.
    int m_formTurn = 0;
};
