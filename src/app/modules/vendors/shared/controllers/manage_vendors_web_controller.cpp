/*
 * Runs the supplier desk: a paged and searchable list, the form that creates or updates a
 * supplier, and a delete that asks first. The form lives in one of two places, depending on
 * whether an opener was given: behind that opener, or beside the list in sideForm. In both cases
 * submit() saves through the form group, which calls post(), and a stored supplier makes the list
 * load again. A turn counter drops a read that answers after the side form has moved on.
 */
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/listing_reply.h"
#include "app/modules/vendors/shared/controllers/vendor_desk_common.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QRegularExpression>

using vendor_desk::refusalOf;

// ---- the form ---------------------------------------------------------------------------------

VendorFormController::VendorFormController(Business business, std::optional<VendorInfo> existing, std::optional<bool> create)
    : isCreate(create.value_or(!existing || existing->id.trimmed().isEmpty())),
      m_business(std::move(business)),
      m_record(existing.value_or(VendorInfo::empty()))
{
    // The record is the empty one when no supplier was handed in, so the same lines fill the form
    // in both modes.
    name.text.set(m_record.name);
    contactPersonName.text.set(m_record.contactPersonName);
    // The input shows the national number after the dial code; records keep the international form.
    phoneNo.text.set(PhoneNumberUtils::stripDialCode(m_record.phoneNo));
    email.text.set(m_record.email);
    address.text.set(m_record.address);
    notes.text.set(m_record.notes);
    name.setRequired(true, QStringLiteral("This field is required"));
    // The name stops at 120 characters and the notes at 1000; the other fields get no length limit
    // here.
    name.addFormatter(fw::formatters::maxLength(120));
    contactPersonName.setRequired(true, QStringLiteral("This field is required"));
    phoneNo.setRequired(true, QStringLiteral("This field is required"));
    notes.addFormatter(fw::formatters::maxLength(1000));
    // A field missing from this list would not belong to the group that submit() saves through.
    for (fw::FormField* f : {&name, &contactPersonName, &phoneNo, &email, &address, &notes})
        form.add(*f);
    // This is how submit() reaches post(): it saves the group, and the group runs this handler.
    form.setOnSave([this] { return post(); });
}

// A blank name skips the e-mail test, but the group is still asked to save so that the fields can
// mark themselves; the general toast follows. That toast is kept to unfilled required fields
// because post() tells its own refusals, and a second message would hide the reason.
QCoro::Task<std::optional<VendorInfo>> VendorFormController::submit()
{
    // Judged before the form is: the fields' own errors show after the frame, the toast at once.
    const bool requiredFilled = name.isValid() && contactPersonName.isValid() && phoneNo.isValid();
    // The e-mail address is looked at once the required fields are filled: an address that is
    // not one is marked under its field and said, and nothing is sent.
    const QString typedEmail = email.text.value().trimmed();
    if (requiredFilled && !typedEmail.isEmpty() && !AppUtils::isValidEmail(typedEmail)) {
        const QString invalid = QStringLiteral("Invalid email address");
        email.error.set(invalid);
        fw::toastError(invalid);
        co_return std::nullopt;
    }
    // On success post() leaves the stored supplier in m_saved, which is handed over here along
    // with the form.
    auto saving = vendor_desk::savedRecord(form, m_saved);
    std::optional<VendorInfo> saved = co_await std::move(saving);
    if (!saved && !requiredFilled)
        fw::toastError(QStringLiteral("Please input and then proceed"));
    co_return saved;
}

// The checks run from the cheapest to the request itself: phone number, permission, id. A refusal
// at any of them returns before something is sent, with a failed result that carries its message.
QCoro::Task<fw::SaveResult> VendorFormController::post()
{
    // Checked and put in its international form for the configured country before anything is
    // sent; an invalid number has had its toast and nothing is saved.
    const QString phone = AppUtils::getFormattedPhoneNumberUsingPrefix(phoneNo);
    if (phone.isEmpty())
        co_return fw::SaveResult::failed(TranslationKeys::textInvalidPhoneNumberEntered());
    // Creating and updating are separate tasks, so a user may be allowed one and refused the
    // other.
    const QString task = isCreate ? QStringLiteral("VENDORS_CREATE") : QStringLiteral("VENDORS_UPDATE");
    if (!RoleBasedPermissions::hasTaskPermission(task, m_business)) {
        const QString refusal = refusalOf(task, m_business);
        fw::toastError(refusal);
        co_return fw::SaveResult::failed(refusal);
    }
    // An update names the supplier it changes: one opened for a change without its id is never
    // sent, and never stored as a new supplier instead.
    if (!isCreate && m_record.id.trimmed().isEmpty()) {
        const QString missing = QStringLiteral("Supplier id is missing.");
        fw::toastError(missing);
        co_return fw::SaveResult::failed(missing);
    }
    // Every edited field is sent, an emptied one too, so a cleared e-mail is cleared.
    VendorInfo record = m_record;
    // The record began as a copy of the opened one, so whatever the form has no field for goes
    // back unchanged.
    record.name = name.text.value().trimmed();
    record.contactPersonName = contactPersonName.text.value().trimmed();
    record.phoneNo = phone;
    record.email = email.text.value().trimmed();
    record.address = address.text.value().trimmed();
    record.notes = notes.text.value().trimmed();
    auto request = isCreate ? VendorApi::create(record, m_business.id) : VendorApi::update(record.id, record, m_business.id);
    // The wait is bound to the controller's life token, since the lines after it write to a
    // member.
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // The back end's version is preferred, as it may hold values the form does not know. Without
    // one the record is kept as sent, with the id it was opened with.
    m_saved = reply.data() ? *reply.data() : record;
    co_return fw::SaveResult::saved();
}

// ---- the list ---------------------------------------------------------------------------------

ManageVendorsWebController::ManageVendorsWebController(std::shared_ptr<ControllerDialogs> dialogs, VendorFormOpener openForm,
                                                       Business business, DetailOpener openDetail)
    : vendors(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
              // Beside the form the desktop's table starts at 10 rows a page.
              {.pageSize = openForm ? 20 : 10, .tag = QStringLiteral("vendors.load")}),
      m_dialogs(std::move(dialogs)),
      m_openForm(std::move(openForm)),
      m_business(std::move(business)),
      m_openDetail(std::move(openDetail))
{}

// The list loads again only when the opener answers true, so merely looking at an account costs no
// request. Without an opener or an id nothing happens.
QCoro::Task<void> ManageVendorsWebController::openDetail(VendorInfo vendor)
{
    if (!m_openDetail || vendor.id.trimmed().isEmpty())
        co_return;
    auto opened = m_openDetail(std::move(vendor));
    const bool changed = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!changed)
        co_return;
    auto reload = vendors.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

void ManageVendorsWebController::onReady()
{
    // The form beside the list has to exist before the user first types; with an opener, openForm
    // makes one for each opening instead.
    if (formBeside())
        clearVendorData();
    fw::spawn(vendors.reload(), QStringLiteral("vendors.load"));
}

void ManageVendorsWebController::handleChangeDisplayMode()
{
    // Whatever is not "LIST" becomes "LIST", so an unexpected value is put right by the first
    // press.
    displayMode.set(displayMode.value() == QStringLiteral("LIST") ? QStringLiteral("GRID") : QStringLiteral("LIST"));
}

void ManageVendorsWebController::clearVendorData()
{
    // Raised even though nothing is read here: a read that updateVendor started earlier then finds
    // its turn outdated and leaves the empty form alone.
    ++m_formTurn;
    // A new controller instead of emptied fields, so errors and mode go with the old one, and
    // saveSideForm can tell by the pointer that the form was changed.
    sideForm.set(std::make_shared<VendorFormController>(m_business, std::nullopt));
}

QCoro::Task<void> ManageVendorsWebController::updateVendor(VendorInfo vendor)
{
    // Say one supplier is opened as turn 5 and another as turn 6. If the first read answers last,
    // 5 is no longer the current turn and its record is dropped, so the second supplier stays in
    // the form whatever the order of the replies.
    const int turn = ++m_formTurn;
    // Only the box is emptied: no load, so the rows found stay in sight; the next load lists all.
    vendors.search.set(QString());
    auto reading = ListingDetailHydrator::ensureFullVendor(std::move(vendor));
    VendorInfo full = co_await fw::guarded(lifeToken(), std::move(reading));
    if (turn != m_formTurn)
        co_return; // cleared, saved or another supplier opened meanwhile
    sideForm.set(std::make_shared<VendorFormController>(m_business, std::move(full)));
}

QCoro::Task<void> ManageVendorsWebController::saveSideForm()
{
    // Held for the whole save: it keeps this form alive and is compared with the one on show
    // afterwards.
    const std::shared_ptr<VendorFormController> form = sideForm.value();
    if (!form || isSaving.value())
        co_return;
    // Raised before the first wait, so that a second press returns above instead of sending the
    // supplier twice.
    isSaving.set(true);
    auto saving = form->submit();
    const std::optional<VendorInfo> saved = co_await fw::guarded(lifeToken(), std::move(saving));
    // Lowered before the outcome is looked at, so a failed save can be tried again.
    isSaving.set(false);
    if (!saved)
        co_return; // the form keeps what was typed, its errors shown
    if (m_dialogs) {
        // The message is awaited, so the form is emptied and the list loaded only after it.
        auto told = m_dialogs->success(QStringLiteral("Success"),
                                       form->isCreate ? QStringLiteral("New supplier created successfully")
                                                      : QStringLiteral("Supplier has been updated successfully"),
                                       QStringLiteral("Continue"));
        co_await fw::guarded(lifeToken(), std::move(told));
    }
    // Another supplier may have been opened during the save or the message; that form is left as
    // it is, while the list is loaded in either case.
    if (sideForm.value() == form)
        clearVendorData();
    auto reload = vendors.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

bool ManageVendorsWebController::allowed(const QString& task) const
{
    return RoleBasedPermissions::hasTaskPermission(task, m_business);
}

bool ManageVendorsWebController::canCreate() const
{
    return allowed(QStringLiteral("VENDORS_CREATE"));
}

bool ManageVendorsWebController::canUpdate() const
{
    return allowed(QStringLiteral("VENDORS_UPDATE"));
}

bool ManageVendorsWebController::canDelete() const
{
    return allowed(QStringLiteral("VENDORS_DELETE"));
}

QCoro::Task<fw::ListingPage<VendorInfo>> ManageVendorsWebController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    // The listing counts pages from 0 and the request from 1, so page 0 asks for page 1.
    auto request = VendorApi::list(m_business.id, query.page + 1, query.pageSize, query.search.trimmed(), {}, token);
    auto reply = co_await std::move(request);
    co_return listing_reply::pageOf<VendorInfo>(reply, token);
}

// To be called only when an opener was given: calling an empty std::function throws, which is why
// addVendor and editVendor turn off for the side form first. A form closed without a stored
// supplier leaves the list unloaded.
QCoro::Task<void> ManageVendorsWebController::openForm(std::optional<VendorInfo> existing)
{
    auto form = std::make_shared<VendorFormController>(m_business, std::move(existing));
    auto opened = m_openForm(form);
    const std::optional<VendorInfo> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return;
    auto reload = vendors.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QCoro::Task<void> ManageVendorsWebController::addVendor()
{
    if (!canCreate()) {
        fw::toastError(refusalOf(QStringLiteral("VENDORS_CREATE"), m_business));
        co_return;
    }
    if (formBeside()) {
        // Adding beside the list just starts an empty form; text typed there and not saved is
        // dropped.
        clearVendorData();
        co_return;
    }
    co_await openForm(std::nullopt);
}

QCoro::Task<void> ManageVendorsWebController::editVendor(VendorInfo vendor)
{
    if (!canUpdate()) {
        fw::toastError(refusalOf(QStringLiteral("VENDORS_UPDATE"), m_business));
        co_return;
    }
    if (formBeside()) {
        auto opening = updateVendor(std::move(vendor));
        co_await fw::guarded(lifeToken(), std::move(opening));
        co_return;
    }
    co_await openForm(std::move(vendor));
}

QCoro::Task<void> ManageVendorsWebController::deleteVendor(VendorInfo vendor)
{
    // The permission, the id and the question all come before the request, so a no to one of them
    // leaves the list and the form untouched.
    if (!canDelete()) {
        fw::toastError(refusalOf(QStringLiteral("VENDORS_DELETE"), m_business));
        co_return;
    }
    if (vendor.id.trimmed().isEmpty())
        co_return;
    auto question = m_dialogs->confirm(QStringLiteral("Confirmation"),
                                       QStringLiteral("Are you sure you want to delete this Supplier?"),
                                       QStringLiteral("Yes, Delete"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(question));
    if (!yes)
        co_return;
    auto request = VendorApi::remove(vendor.id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (vendor_desk::toldFailure(reply))
        co_return;
    // The form no longer edits a supplier that is gone; what is typed for another one stays.
    if (const auto& form = sideForm.value(); form && form->recordId() == vendor.id)
        clearVendorData();
    auto reload = vendors.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}
