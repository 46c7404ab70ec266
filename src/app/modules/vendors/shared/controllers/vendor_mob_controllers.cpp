/*
 * Both controllers here end by handing a VendorInfo to a close callback: the form page after a
 * successful submit, the picker once a choice is confirmed. The picker keeps the full list in all
 * and the visible part in shown; a load fills both, and typing in the search narrows shown from
 * all. Adding a supplier goes through the form opener and then the same load, this time asking for
 * the first row to be selected. Each load takes a ticket from the request guard, so only the
 * latest one may write the lists and the loading flag.
 */
#include "app/modules/vendors/shared/controllers/vendor_mob_controllers.h"

#include "app/core/utils/phone_number_utils.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/vendor_desk_common.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

// ---- the form page ----------------------------------------------------------------------------

CreateUpdateVendorMobController::CreateUpdateVendorMobController(std::shared_ptr<VendorFormController> f,
                                                                 std::shared_ptr<ControllerDialogs> dialogs,
                                                                 Business business, std::function<void(VendorInfo)> close)
    : form(std::move(f)),
      m_dialogs(std::move(dialogs)),
      m_business(std::move(business)),
      m_close(std::move(close))
{
    // The phone takes digits (and dots) only, no more than the country's national number holds.
    form->phoneNo.addFormatter([](const QString& typed) {
        // Filtering comes before the cut, so dropped characters use up none of the length but dots
        // do: "03-12 5.6" is kept as "03125.6" and only then shortened.
        QString kept;
        for (const QChar ch : typed)
            if (ch.isDigit() || ch == u'.')
                kept += ch;
        return kept.left(PhoneNumberUtils::getPhoneNumberLength());
    });
    // The right is read once here to disable the fields, and nothing in this class enables them
    // again. The body goes through the member form because the parameter f has already been moved
    // from.
    if (!editable())
        for (fw::FormField* f : {&form->name, &form->contactPersonName, &form->phoneNo, &form->email, &form->address,
                                 &form->notes})
            f->enabled.set(false);
}

bool CreateUpdateVendorMobController::editable() const
{
    return RoleBasedPermissions::hasTaskPermission(
        form->isCreate ? QStringLiteral("VENDORS_CREATE") : QStringLiteral("VENDORS_UPDATE"), m_business);
}

QCoro::Task<void> CreateUpdateVendorMobController::save()
{
    if (isSaving->value())
        co_return; // one save at a time
    // Set before the first co_await, so a second tap that arrives while the request is pending
    // stops at the check above.
    isSaving->set(true);
    auto saving = form->submit();
    const std::optional<VendorInfo> saved = co_await fw::guarded(lifeToken(), std::move(saving));
    isSaving->set(false);
    if (!saved)
        co_return; // refused or failed: the form stays with what was typed
    if (m_dialogs) {
        auto told = m_dialogs->success(QStringLiteral("Success"),
                                       form->isCreate ? QStringLiteral("New supplier created successfully")
                                                      : QStringLiteral("Supplier has been updated successfully"),
                                       QStringLiteral("Continue"));
        co_await fw::guarded(lifeToken(), std::move(told));
    }
    // Reached only with a stored supplier, and after the success dialog has ended when there is
    // one; without dialogs the page closes at once.
    if (m_close)
        m_close(*saved);
}

// ---- the picker -------------------------------------------------------------------------------

SelectVendorMobController::SelectVendorMobController(Business business, VendorFormOpener openForm,
                                                     std::function<void(VendorInfo)> close)
    : selected(VendorInfo::empty()),
      m_business(std::move(business)),
      m_openForm(std::move(openForm)),
      m_close(std::move(close))
{
    m_bindings += search.text.subscribe([this](const QString& q) { filterList(q); });
}

void SelectVendorMobController::onReady()
{
    fw::spawn(fetchDataFromServer(), QStringLiteral("vendors.select.load"));
}

QCoro::Task<void> SelectVendorMobController::fetchDataFromServer(bool selectFirst)
{
    // The ticket is taken before the business check, so even a call that ends there makes an
    // earlier pending load stale and keeps it from refilling the lists just emptied.
    auto ticket = m_guard.next();
    isLoading.set(true);
    if (m_business.id.trimmed().isEmpty()) {
        isLoading.set(false);
        all.set({});
        shown.set({});
        fw::toastError(QStringLiteral("Please select a business first."));
        co_return;
    }
    auto request = VendorApi::listAll(m_business.id, false, ticket.token);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return; // superseded or closed: the newer request owns the state
    isLoading.set(false);
    if (reply.isFailure()) {
        // A cancelled request shows no error and leaves both lists as they were; any other failure
        // reports its message and empties them.
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        fw::toastError(reply.error()->userMessage());
        all.set({});
        shown.set({});
        co_return;
    }
    std::vector<VendorInfo> vendors;
    // A successful reply without data counts as an empty list.
    if (reply.data())
        vendors.assign(reply.data()->items.begin(), reply.data()->items.end());
    all.set(vendors);
    shown.set(vendors);
    if (selectFirst && !vendors.empty())
        selected.set(vendors.front());
}

std::vector<VendorInfo> SelectVendorMobController::filterVendorsByName(const std::vector<VendorInfo>& vendors,
                                                                       const QString& query)
{
    std::vector<VendorInfo> kept;
    for (const VendorInfo& v : vendors) {
        // The fields are joined into one text so that the words of a query can match in different
        // fields: "steel lahore" finds a supplier with "Steel" in its name and "Lahore" in its
        // address.
        const QString text =
            QStringList{v.name, v.contactPersonName, v.phoneNo, v.email, v.address, v.notes}.join(QLatin1Char(' '));
        if (BaseController::matchesSearchQuery(query, text))
            kept.push_back(v);
    }
    return kept;
}

void SelectVendorMobController::filterList(const QString& query)
{
    // Filtering starts from all, not from shown, so deleting a letter brings rows back.
    shown.set(filterVendorsByName(all.value(), query));
}

void SelectVendorMobController::toggleSelectedItem(const VendorInfo& vendor)
{
    selected.set(vendor);
}

bool SelectVendorMobController::isSelected(const VendorInfo& vendor) const
{
    // An empty id means no choice, so a row without an id must not match the initial empty
    // selection.
    return !vendor.id.isEmpty() && vendor.id == selected.value().id;
}

void SelectVendorMobController::handleVendorSelection()
{
    if (selected.value().id.isEmpty()) {
        fw::toastError(QStringLiteral("Please select an option and then proceed"));
        return;
    }
    if (m_close)
        m_close(selected.value());
}

QCoro::Task<void> SelectVendorMobController::addNewVendor()
{
    if (!vendor_desk::allowedTask(QStringLiteral("VENDORS_CREATE"), m_business))
        co_return;
    if (!m_openForm)
        co_return;
    auto opened = m_openForm(std::make_shared<VendorFormController>(m_business, std::nullopt));
    const std::optional<VendorInfo> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return;
    // The new supplier is the newest, so first in the list read again.
    auto reload = fetchDataFromServer(true);
    // If this reload fails, the earlier choice stays, as selected is written only after a
    // successful reply.
    co_await fw::guarded(lifeToken(), std::move(reload));
}
