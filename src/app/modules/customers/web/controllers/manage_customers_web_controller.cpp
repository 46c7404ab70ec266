#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/fields/field_validation.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/customers/shared/customer_management_logic.h"
#include "app/modules/customers/shared/upload_bulk_customers_controller.h"
#include "app/modules/base/listing_reply.h"
#include "data/remote/v1/customers/customer_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

namespace manage_customers_rules {
namespace {

const QString kOn = QStringLiteral("true");

bool isOn(const fw::FormField& field)
{
    return field.text.value() == kOn;
}

} // namespace
} // namespace manage_customers_rules

namespace {

// A listed customer as the back end has it now, read by id behind the loader; the listed record
// when its id is blank or the read fails (the hydrator then says so).
QCoro::Task<CustomerInfo> fullCustomerRecord(CustomerInfo listed)
{
    auto reading = ListingDetailHydrator::ensureFullCustomer(listed.toMap());
    const jsonio::Object map = co_await std::move(reading);
    jsonio::ReadStatus status;
    CustomerInfo full = CustomerInfo::fromMap(map, status);
    co_return status.ok() ? full : listed;
}

} // namespace

ManageCustomersWebController::ManageCustomersWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                                                           Business business, QString formView)
    : m_nameInput(formInput(formView, QStringLiteral("nameField"))),
      m_phoneInput(formInput(formView, QStringLiteral("phoneNumberField"))),
      customers(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
                {.pageSize = 10, .clearOnFailure = true, .tag = QStringLiteral("customers.load")}),
      nameField(*m_nameInput),
      phoneNumberField(*m_phoneInput),
      nameInput(nameField),
      phoneInput(phoneNumberField),
      addresses(lifeToken(),
                [](ReceiverInfo receiver, ShippingAddress prepared, CustomerShippingAddresses::Keep keep) {
                    return ReceiverAddressPicker::editForCustomer(std::move(receiver), std::move(prepared), std::move(keep));
                }),
      m_dialogs(std::move(dialogs)),
      m_navigator(navigator),
      m_business(std::move(business))
{
    nameField.setRequired(true, QStringLiteral("This field is required"));
    phoneNumberField.setRequired(true, QStringLiteral("This field is required"));
    // A registered input keeps its formatters for the whole run: they are given once, by its
    // first form, and read the country's length as they shape each edit.
    if (formView.isEmpty() || m_registered.isNew(formView + QStringLiteral("phoneNumberField"))) {
        phoneNumberField.addFormatter(fw::formatters::digitsOnly());
        phoneNumberField.addFormatter(
            [](const QString& typed) { return typed.left(PhoneNumberUtils::getPhoneNumberLength()); });
    }
    form.add(nameField);
    form.add(phoneNumberField);
    m_upload = std::make_shared<UploadBulkCustomersController>(m_dialogs, m_navigator, m_business);
    // A successful import leaves the import and shows the list with what it brought.
    m_upload->onCompleted = [this] { handleBackFromUpload(); };
}

ManageCustomersWebController::~ManageCustomersWebController() = default;

std::shared_ptr<fw::FormField> ManageCustomersWebController::formInput(const QString& formView, const QString& field)
{
    if (formView.isEmpty())
        return std::make_shared<fw::FormField>();
    return m_registered.sharedField(formView + field, RegisteredFormFields::Rules::kept);
}

void ManageCustomersWebController::onReady()
{
    // The form beside the picker's list sits in a pop-up over a screen that did the screen's own
    // ready work (the sign-in check, the order listener) already.
    if (!onEmbeddedSaved)
        BaseController::onReady();
    fw::spawn(start(), QStringLiteral("customers.start"));
}

QCoro::Task<void> ManageCustomersWebController::start()
{
    if (formOnly) {
        // The form's ready work runs once it is on screen, and a quick hand may press Clear or
        // choose a customer first: that choice stands. Loading the selection over it would have
        // the next Save change the customer the form opened on (the walk-in customer, say).
        if (m_formLoad != 0)
            co_return;
        // The save asks for the right to create or to update; the form itself lists nobody.
        if (formRecord && !formRecord->id.trimmed().isEmpty()) {
            auto loading = updateCustomer(*formRecord);
            co_await fw::guarded(lifeToken(), std::move(loading));
        } else {
            clearCustomerData();
        }
        co_return;
    }
    if (!canPerformCustomerTask(QStringLiteral("CUSTOMERS_VIEW"))) {
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    clearCustomerData();
    auto loading = customers.reload();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

bool ManageCustomersWebController::canPerformCustomerTask(const QString& task) const
{
    return canPerformCustomerTask(task, m_business);
}

bool ManageCustomersWebController::canPerformCustomerTask(const QString& task, const Business& business)
{
    if (RoleBasedPermissions::hasTaskPermission(task, business))
        return true;
    const QString configured = RoleBasedPermissions::getTaskErrorMessage(task, business).value_or(QString());
    fw::toastError(configured.trimmed().isEmpty() ? QStringLiteral("Operation not allowed") : configured);
    return false;
}

void ManageCustomersWebController::onSearchChanged(const QString& text)
{
    m_typedSearch = text;
    m_searchDebounce.run([this] { customers.setSearch(m_typedSearch); });
}

QCoro::Task<fw::ListingPage<CustomerInfo>> ManageCustomersWebController::page(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<CustomerInfo> out;
    if (m_business.id.trimmed().isEmpty()) {
        out.error = QStringLiteral("Please select a business first.");
        fw::toastError(out.error);
        co_return out;
    }
    for (;;) {
        // The listing's token: a newer load or the screen's closing cancels this request on the wire.
        auto request = CustomerApi::list(m_business.id, query.pageSize, query.page + 1, QStringLiteral("createdDate"),
                                         QStringLiteral("desc"), {}, query.search, QStringLiteral("summary"), token);
        const auto reply = co_await std::move(request);
        if (!listing_reply::usable(reply, token, out))
            co_return out;
        const remote::ApiPagination paging = reply.data()->pagination.value_or(remote::ApiPagination::emptyPaging());
        // A page left past the end (its last customer deleted, or fewer matches than before) is
        // asked again as the last page there is, within the same load: the list never shows an
        // empty page while customers remain before it.
        if (reply.data()->items.isEmpty() && query.page > 0 && paging.totalPages > 0 && query.page + 1 > paging.totalPages) {
            query.page = paging.totalPages - 1;
            customers.page.set(query.page);
            continue;
        }
        out.rows.assign(reply.data()->items.begin(), reply.data()->items.end());
        out.total = paging.total > 0 ? paging.total : int(out.rows.size());
        out.hasMore = paging.hasNext;
        co_return out;
    }
}

void ManageCustomersWebController::clearCustomerData()
{
    ++m_formLoad;
    addresses.clear();
    m_customer = CustomerInfo{};
    isCreate.set(true);
    selectedId.set(QString());
    setValues();
}

void ManageCustomersWebController::setValues()
{
    kit::FieldValidation::clearFields({&nameInput, &phoneInput});
    nameField.text.set(m_customer.name);
    phoneNumberField.text.set(PhoneNumberUtils::stripDialCode(m_customer.phoneNo.trimmed()));
    walkIn.text.set(m_customer.walkInCounterCustomer ? manage_customers_rules::kOn : QString());
    defaultWalkIn.text.set(m_customer.defaultWalkInCounterCustomer ? manage_customers_rules::kOn : QString());
    phoneNumberField.setRequired(!m_customer.walkInCounterCustomer, QStringLiteral("This field is required"));
    onPhoneChanged(phoneNumberField.text.value());
}

void ManageCustomersWebController::onPhoneChanged(const QString& text)
{
    isPhoneComplete.set(text.trimmed().size() == PhoneNumberUtils::getPhoneNumberLength());
}

void ManageCustomersWebController::setWalkIn(bool on)
{
    walkIn.text.set(on ? manage_customers_rules::kOn : QString());
    if (!on)
        defaultWalkIn.text.set(QString());
    phoneNumberField.setRequired(!on, QStringLiteral("This field is required"));
    if (on) {
        phoneNumberField.clearError();
        // A walk-in customer has no delivery addresses: those waiting for a new one are dropped.
        addresses.pending.set({});
    }
}

QCoro::Task<void> ManageCustomersWebController::updateCustomer(CustomerInfo record)
{
    const uint64_t load = ++m_formLoad;
    auto reading = fullCustomerRecord(std::move(record));
    const CustomerInfo full = co_await fw::guarded(lifeToken(), std::move(reading));
    if (load != m_formLoad)
        co_return; // cleared or given another customer meanwhile
    addresses.clear();
    m_customer = full;
    isCreate.set(false);
    selectedId.set(full.id);
    setValues();
    if (!full.walkInCounterCustomer) {
        auto reading = addresses.fetch(full.id);
        co_await fw::guarded(lifeToken(), std::move(reading));
    }
}

std::optional<QString> ManageCustomersWebController::formattedPhone() const
{
    if (manage_customers_rules::isOn(walkIn) && phoneNumberField.text.value().trimmed().isEmpty())
        return QString();
    const QString formatted = AppUtils::getFormattedPhoneNumberUsingPrefix(phoneNumberField);
    if (formatted.isEmpty())
        return std::nullopt;
    return formatted;
}

QCoro::Task<void> ManageCustomersWebController::checkFromCollection()
{
    if (isSaving.value())
        co_return;
    CustomerManagementLogic::applyWalkInFlags(m_customer, manage_customers_rules::isOn(defaultWalkIn),
                                              manage_customers_rules::isOn(walkIn));
    phoneNumberField.setRequired(!m_customer.walkInCounterCustomer, QStringLiteral("This field is required"));
    if (!form.validateAll()) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        co_return;
    }
    // A number that is typed but wrong is refused even for a walk-in customer, so a customer is
    // never saved without the number the cashier meant to give.
    const std::optional<QString> phone = formattedPhone();
    if (!phone)
        co_return;
    CustomerInfo record = m_customer;
    record.name = nameField.text.value().trimmed();
    record.phoneNo = *phone;
    const bool creating = isCreate.value();
    if (!canPerformCustomerTask(creating ? QStringLiteral("CUSTOMERS_CREATE") : QStringLiteral("CUSTOMERS_UPDATE")))
        co_return;
    isSaving.set(true);
    std::optional<remote::ApiError> failure;
    QString savedId = record.id;
    if (creating) {
        auto saving = CustomerApi::create(record, m_business.id);
        const auto reply = co_await fw::guarded(lifeToken(), std::move(saving));
        if (reply.isFailure())
            failure = *reply.error();
        else
            savedId = reply.data()->id;
    } else {
        auto saving = CustomerApi::update(record.id, record, m_business.id);
        const auto reply = co_await fw::guarded(lifeToken(), std::move(saving));
        if (reply.isFailure())
            failure = *reply.error();
    }
    if (failure) {
        isSaving.set(false);
        fw::toastError(failure->userMessage());
        co_return;
    }
    // The addresses entered before the customer existed (or left over from a failed attempt).
    bool addressesSaved = true;
    if (!record.walkInCounterCustomer && !addresses.pending.value().empty()) {
        auto persisting = addresses.persistPending(savedId);
        addressesSaved = co_await fw::guarded(lifeToken(), std::move(persisting));
    }
    isSaving.set(false);
    auto told = m_dialogs->success(QStringLiteral("Success"),
                                   creating ? QStringLiteral("New customer added successfully")
                                            : QStringLiteral("Customer details updated successfully"),
                                   QStringLiteral("Continue"));
    co_await fw::guarded(lifeToken(), std::move(told));
    if (formOnly && !onEmbeddedSaved) {
        if (m_navigator)
            m_navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
        co_return;
    }
    if (creating)
        customers.page.set(0);
    record.id = savedId;
    if (onEmbeddedSaved) {
        // The form goes on with the saved customer, as it is now on the back end; addresses that
        // could not be created stay waiting for the next Save.
        if (addressesSaved) {
            auto reading = updateCustomer(record);
            co_await fw::guarded(lifeToken(), std::move(reading));
        } else {
            m_customer = record;
            isCreate.set(false);
            selectedId.set(savedId);
            setValues();
        }
        onEmbeddedSaved(m_customer);
        co_return;
    }
    if (addressesSaved) {
        clearCustomerData();
    } else {
        // The customer exists now: the form edits it, and keeps the addresses not yet created,
        // so the next Save sends them again instead of creating the customer twice.
        m_customer = record;
        isCreate.set(false);
        selectedId.set(savedId);
        setValues();
        auto reading = addresses.fetch(savedId);
        co_await fw::guarded(lifeToken(), std::move(reading));
    }
    auto loading = customers.reload();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

bool ManageCustomersWebController::validateContactForShippingAddress()
{
    phoneNumberField.setRequired(true, QStringLiteral("This field is required"));
    const bool nameFilled = nameField.validate();
    const bool phoneFilled = phoneNumberField.validate();
    const bool filled = nameFilled && phoneFilled;
    phoneNumberField.setRequired(!manage_customers_rules::isOn(walkIn), QStringLiteral("This field is required"));
    if (filled) {
        if (nameField.text.value().trimmed().isEmpty()) {
            nameField.error.set(QStringLiteral("Name is required"));
        } else {
            const PhoneValidationResult checked =
                PhoneNumberUtils::validateAndFormat(PhoneNumberUtils::getDialCode() + phoneNumberField.text.value().trimmed());
            if (!checked.isValid)
                fw::toastError(QStringLiteral("Invalid phone number entered"));
            else if (checked.formatted.isEmpty())
                phoneNumberField.error.set(QStringLiteral("Phone number is required"));
            else
                return true;
        }
    }
    fw::toastError(QStringLiteral("Name and phone number are required before adding a shipping address."));
    return false;
}

ReceiverInfo ManageCustomersWebController::receiverForShippingAddress() const
{
    ReceiverInfo receiver;
    receiver.id = m_customer.id;
    const QString typed = nameField.text.value().trimmed();
    receiver.name = typed.isEmpty() ? m_customer.name.trimmed() : typed;
    const PhoneValidationResult checked =
        PhoneNumberUtils::validateAndFormat(PhoneNumberUtils::getDialCode() + phoneNumberField.text.value().trimmed());
    receiver.phoneNo = checked.isValid && !checked.formatted.isEmpty() ? checked.formatted : m_customer.phoneNo.trimmed();
    receiver.imageUrl = m_customer.imageUrl;
    return receiver;
}

QCoro::Task<void> ManageCustomersWebController::openShippingAddressForm(std::optional<ShippingAddress> existing)
{
    if (manage_customers_rules::isOn(walkIn) || !validateContactForShippingAddress())
        co_return;
    auto opening = addresses.open(m_customer, receiverForShippingAddress(), std::move(existing));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QCoro::Task<bool> ManageCustomersWebController::confirmAndDeleteCustomer(std::shared_ptr<ControllerDialogs> dialogs,
                                                                         Business business, CustomerInfo record)
{
    if (!dialogs || !canPerformCustomerTask(QStringLiteral("CUSTOMERS_DELETE"), business))
        co_return false;
    auto asking =
        dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this Customer ?"),
                         QStringLiteral("Yes, Delete"));
    const bool yes = co_await std::move(asking);
    if (!yes)
        co_return false;
    if (record.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Customer id is missing."));
        co_return false;
    }
    auto deleting = CustomerApi::remove(record.id, business.id);
    const auto reply = co_await std::move(deleting);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> ManageCustomersWebController::deleteCustomerInfo(CustomerInfo record)
{
    if (m_deleting)
        co_return;
    m_deleting = true;
    auto deleting = confirmAndDeleteCustomer(m_dialogs, m_business, std::move(record));
    const bool deleted = co_await fw::guarded(lifeToken(), std::move(deleting));
    m_deleting = false;
    if (!deleted)
        co_return;
    clearCustomerData();
    auto loading = customers.reload();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

void ManageCustomersWebController::openCustomerDetail(const CustomerInfo& record)
{
    if (record.id.trimmed().isEmpty() || !m_navigator)
        return;
    fw::spawn(openDetail(record), QStringLiteral("customers.detail"));
}

QCoro::Task<void> ManageCustomersWebController::openDetail(CustomerInfo record)
{
    // The phone's detail opens on the customer as the back end has it now; the large screen's
    // detail reads its own record by id.
    if (detailRoute == Routes::CUSTOMER_DETAIL) {
        auto reading = fullCustomerRecord(std::move(record));
        record = co_await fw::guarded(lifeToken(), std::move(reading));
    }
    fw::ArgMap args;
    args[QStringLiteral("customerId")] = record.id;
    args[QStringLiteral("name")] = record.name;
    args[QStringLiteral("customer")] = record;
    // The phone's detail answers {"result": true} after an edit or a delete.
    auto opening = openThenReload(detailRoute.isEmpty() ? Routes::CUSTOMER_DETAIL_WEB : detailRoute, std::any(args));
    co_await std::move(opening);
}

QCoro::Task<void> ManageCustomersWebController::openThenReload(QString route, std::any args)
{
    auto opened = m_navigator->toNamed(route, std::move(args));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    if (const auto changed = fw::argValue<bool>(result, QStringLiteral("result")); changed && *changed) {
        auto loading = customers.reload();
        co_await fw::guarded(lifeToken(), std::move(loading));
    }
}

QCoro::Task<void> ManageCustomersWebController::addNewCustomer()
{
    if (!m_navigator || !canPerformCustomerTask(QStringLiteral("CUSTOMERS_CREATE")))
        co_return;
    auto opening = openThenReload(Routes::CREATE_UPDATE_CUSTOMER);
    co_await std::move(opening);
}

QCoro::Task<void> ManageCustomersWebController::openBulkImport()
{
    if (!m_navigator)
        co_return;
    auto opening = openThenReload(Routes::UPLOAD_BULK_CUSTOMERS);
    co_await std::move(opening);
}

QCoro::Task<void> ManageCustomersWebController::fetchCustomerByPhone()
{
    if (isPhoneLookupRunning.value())
        co_return;
    const QString phone = AppUtils::getFormattedPhoneNumberUsingPrefix(phoneNumberField);
    if (phone.isEmpty())
        co_return;
    isPhoneLookupRunning.set(true);
    // The number in the international form the records keep, looked up exactly.
    auto looking = CustomerApi::findByPhones(m_business.id, {phone});
    const auto reply = co_await fw::guarded(lifeToken(), std::move(looking));
    isPhoneLookupRunning.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    if (reply.data()->isEmpty()) {
        fw::toastError(QStringLiteral("Record not found"));
        co_return;
    }
    nameField.text.set(reply.data()->constFirst().name);
}

void ManageCustomersWebController::handleChangeDisplayMode()
{
    displayMode.set(displayMode.value() == QStringLiteral("LIST") ? QStringLiteral("GRID") : QStringLiteral("LIST"));
}

void ManageCustomersWebController::handleImportCustomersClick()
{
    if (!canPerformCustomerTask(QStringLiteral("CUSTOMERS_IMPORT_BULK")))
        return;
    isUploadMode.set(true);
}

void ManageCustomersWebController::handleBackFromUpload()
{
    isUploadMode.set(false);
    fw::spawn(customers.reload(), QStringLiteral("customers.load"));
}
