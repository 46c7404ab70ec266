// The large-screen customer screen: the business's customers a page at a time with a search on
// the server, beside the form that creates a customer or edits the one picked from the list; the
// list side also holds the bulk import. A listed customer opens in the customer detail.
#pragma once

#include "app/core/constants/registered_form_field.h"
#include "app/core/navigation/refreshable.h"
#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/models/business.h"
#include "app/models/customer_info.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/customers/shared/customer_shipping_addresses.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"

#include <any>
#include <functional>
#include <memory>

class ControllerDialogs;
class UploadBulkCustomersController;
namespace fw {
class Navigator;
}

class ManageCustomersWebController : public BaseController, public Refreshable {
    // The form's two inputs: from the form-field registry under the name of the view that shows
    // the form, so a rebuilt form keeps what was typed; the controller's own when no view of it
    // shows the form (the phone's list). Declared first: the references below bind to them.
    RegisteredFormFields m_registered;
    std::shared_ptr<fw::FormField> m_nameInput;
    std::shared_ptr<fw::FormField> m_phoneInput;

public:
    // `formView`: the class name of the view showing the form ("ManageCustomersWebView" beside
    // the list, "CreateUpdateCustomerView" on its own or beside the picker); the inputs are
    // registered as that name followed by "nameField" and "phoneNumberField". Empty: unregistered.
    ManageCustomersWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator, Business business,
                                 QString formView = {});
    ~ManageCustomersWebController() override;

    fw::Listing<CustomerInfo> customers;
    // The typed search reaches the list once typing pauses for 350 ms, from its first page.
    void onSearchChanged(const QString& text);

    // The form.
    fw::FormField& nameField;
    fw::FormField& phoneNumberField; // the national number; the dial code is its fixed prefix
    fw::FormField walkIn;           // "true" when on
    fw::FormField defaultWalkIn;
    // The two inputs as the kit's fields over the same models the form's rows show: Clear and a
    // customer opened empty them and take their errors through these.
    kit::CustomInputFieldCustom nameInput;
    kit::CustomInputFieldCustom phoneInput;
    fw::FormGroup form;
    fw::Rx<bool> isCreate{true};
    fw::Rx<QString> selectedId; // the id of the customer in the form; empty in create mode
    fw::Rx<bool> isSaving{false};
    fw::Rx<bool> isPhoneComplete{false};
    fw::Rx<bool> isPhoneLookupRunning{false};
    fw::Rx<bool> isUploadMode{false};
    // "LIST" shows the page of customers as a table, "GRID" as cards; held for this screen only.
    fw::Rx<QString> displayMode{QStringLiteral("LIST")};
    void handleChangeDisplayMode();

    // The delivery addresses of the customer in the form (none for a walk-in customer).
    CustomerShippingAddresses addresses;

    const CustomerInfo& customer() const { return m_customer; }
    const std::shared_ptr<UploadBulkCustomersController>& upload() const { return m_upload; }

    // Resets the form to create mode.
    void clearCustomerData();
    // Loads a listed customer in full into the form, in edit mode.
    QCoro::Task<void> updateCustomer(CustomerInfo record);
    // The Save action: the walk-in rule, the inputs, the phone, then create or update.
    QCoro::Task<void> checkFromCollection();
    // Asks, deletes, resets the form and loads the same page again.
    QCoro::Task<void> deleteCustomerInfo(CustomerInfo record);
    // The customer detail screen, over this one; nothing is reloaded on return.
    void openCustomerDetail(const CustomerInfo& record);
    // Where a listed customer opens: the large-screen detail, or the phone's.
    QString detailRoute;
    // The phone's form route: no list of its own; it opens on `formRecord` (none: a new customer)
    // and a save closes it with {"result": true}.
    bool formOnly = false;
    std::optional<CustomerInfo> formRecord;
    // The form beside the customer picker's list (with formOnly): a save keeps the saved customer
    // in the form and hands it to this instead of closing a route.
    std::function<void(CustomerInfo saved)> onEmbeddedSaved;
    // The phone list's Add Customer: the form route, then the page again when it saved.
    QCoro::Task<void> addNewCustomer();
    // The phone list's Import Customers: the import's route, then the page again when it answers
    // {"result": true} (as it does on every way out), so imported customers show.
    QCoro::Task<void> openBulkImport();
    // Finds the name of the business's customer with the typed phone.
    QCoro::Task<void> fetchCustomerByPhone();
    void onPhoneChanged(const QString& text);
    void setWalkIn(bool on);
    // Add (no `existing`) or update a delivery address of the customer in the form; the name and
    // a valid phone are asked for first.
    QCoro::Task<void> openShippingAddressForm(std::optional<ShippingAddress> existing);
    // The list side switches to the import when the role may import.
    void handleImportCustomersClick();
    // Back to the list, loaded again so imported customers show.
    void handleBackFromUpload();

    // Whether the signed-in role may do `task` in the business; on refusal the task's message
    // (or "Operation not allowed") is shown.
    bool canPerformCustomerTask(const QString& task) const;
    static bool canPerformCustomerTask(const QString& task, const Business& business);
    // The right, the question, then the delete; true when the back end deleted the customer (a
    // failure is shown).
    static QCoro::Task<bool> confirmAndDeleteCustomer(std::shared_ptr<ControllerDialogs> dialogs, Business business,
                                                      CustomerInfo record);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return customers.reload(); }

protected:
    void onReady() override;

private:
    fw::Debouncer m_searchDebounce{fw::Millis(350)};
    QString m_typedSearch;
    std::shared_ptr<fw::FormField> formInput(const QString& formView, const QString& field);
    QCoro::Task<fw::ListingPage<CustomerInfo>> page(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> start();
    QCoro::Task<void> openDetail(CustomerInfo record);
    // Opens a page and reloads the list when the page answers {"result": true} (a save, an
    // edit, a delete, an import).
    QCoro::Task<void> openThenReload(QString route, std::any args = {});
    void setValues();
    // The phone to store: dial code and national number, or nothing after the toast.
    std::optional<QString> formattedPhone() const;
    // The name and phone an address needs, with the inputs' errors and the toast when missing.
    bool validateContactForShippingAddress();
    ReceiverInfo receiverForShippingAddress() const;

    std::shared_ptr<ControllerDialogs> m_dialogs;
    fw::Navigator* m_navigator = nullptr;
    Business m_business;
    CustomerInfo m_customer;
    std::shared_ptr<UploadBulkCustomersController> m_upload;
    bool m_deleting = false;
    // Counts the form's loads and resets: a customer's full record that arrives after the form
    // was cleared or given another customer is dropped, never put over what the user now edits.
    uint64_t m_formLoad = 0;
};
