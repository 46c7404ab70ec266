/*
 * Pages through the platform's users and runs the form that adds or changes one of them. Each list
 * load goes through fetch, which turns the tab into a role filter and fills the cache of business
 * names that linkedBusiness reads. The form works on m_selected: setValues copies it into the
 * fields, and a blank id there means a new user. A save runs from checkFromCollection through
 * create or change into writeUser and, once accepted, afterSaved, which empties the form and
 * reloads the list. isSaveEnabled stays false for that whole path and is set again on each refusal
 * handled here.
 */
#include "app/modules/vendor_modules/shared/platform_users_controller.h"

#include "app/custom_widgets/fields/field_validation.h"

#include "app/core/constants/app_enums.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/listing_reply.h"
#include "app/modules/team/team_feature.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QSet>

#include <boost/json.hpp>

namespace {

// Only the system administrator changes the platform's users (the back end holds to the same).
bool signedInAsSystemAdmin()
{
    // Trimmed first, so spaces around the stored role do not lock the administrator out; the
    // comparison itself is case-sensitive.
    return Session::getLoggedInUser().role.trimmed() == QLatin1String("SYSTEM_ADMIN");
}

} // namespace

PlatformUsersController::PlatformUsersController(std::shared_ptr<ControllerDialogs> dialogs, BusinessPicker showBusinesses,
                                                 std::function<Business()> defaultBusiness)
    : m_dialogs(std::move(dialogs)),
      m_showBusinesses(std::move(showBusinesses)),
      m_defaultBusiness(std::move(defaultBusiness))
{
    const QString required = QStringLiteral("This field is required");
    // Worked out once, from the role signed in when the controller is built; a later change of
    // session does not refresh the choices.
    roleField.setChoices(roleChoicesFor(Session::getLoggedInUser().role.trimmed()));
    // The two-digit code is what the record stores and what setValues matches against; the label
    // is for display.
    statusField.setChoices({{QStringLiteral("01"), QStringLiteral("Active")}, {QStringLiteral("02"), QStringLiteral("InActive")}});
    shiftField.setChoices({{QStringLiteral("01"), QStringLiteral("Morning")},
                           {QStringLiteral("02"), QStringLiteral("Evening")},
                           {QStringLiteral("03"), QStringLiteral("Night")}});
    nameField.addFormatter(fw::formatters::maxLength(100));
    // form.validateAll in checkFromCollection covers the fields added here, so a new field has to
    // join this list to be checked, and the list in setValues to be cleared.
    for (fw::FormField* f : {&nameField, &phoneField, &roleField, &statusField, &shiftField}) {
        f->setRequired(true, required);
        form.add(*f);
    }
}

// Intersects the role table with what the signed-in role may create. A role without an entry in
// the allocation gets an empty list and so no choices, and an allowed code that the table does not
// label is left out.
std::vector<fw::FormField::Choice> PlatformUsersController::roleChoicesFor(const QString& signedInRole)
{
    const QStringList allowed = AppEnums::roleCreationOptionsAllocation().value(signedInRole);
    std::vector<fw::FormField::Choice> out;
    for (const auto& [role, label] : teamRoleLabels())
        if (allowed.contains(role))
            out.push_back({role, label});
    return out;
}

// Loads m_selected into the form, so m_selected has to be assigned before this is called. It also
// decides between adding and changing.
void PlatformUsersController::setValues()
{
    // Clearing comes first because pick below writes nothing when no choice matches; without it
    // the previous user's role, status or shift could remain in the form.
    kit::FieldValidation::clearFields({&nameInput, &phoneInput, &roleInput, &statusInput, &shiftInput});
    nameField.text.set(m_selected.name);
    phoneField.text.set(PhoneNumberUtils::stripDialCode(m_selected.phoneNo));
    // Sets the field only to a value among its choices. A listed user whose role the signed-in
    // user may not give therefore leaves the role unpicked, and the required check asks for one
    // before saving.
    const auto pick = [](fw::FormField& field, const QString& value) {
        for (const auto& c : field.choices.value())
            if (c.value == value)
                field.text.set(value);
    };
    pick(roleField, m_selected.role);
    pick(statusField, m_selected.status);
    pick(shiftField, m_selected.shiftCode);
    // The mode follows from the id alone: an empty or blank id means a new user. User::empty() in
    // clearUserData relies on this to bring the form back to adding.
    isCreateMode.set(m_selected.id.trimmed().isEmpty());
    // The phone can be typed for a new user only; change() sends back the number the record
    // already holds.
    phoneField.enabled.set(isCreateMode.value());
}

// Also runs after a save and after a delete, so the form does not keep a user who has just been
// written or removed.
void PlatformUsersController::clearUserData()
{
    m_selected = User::empty();
    setValues();
}

void PlatformUsersController::updateUser(const User& user)
{
    // The box is emptied and the next load asks without the search; the page shown stays.
    searchText.set(QString());
    users.search.set(QString());
    m_selected = user;
    setValues();
}

// Runs the checks from cheapest to costliest: a save in progress, the fields, the phone, then the
// permission, and only then a request. Every early exit returns false and leaves the typed text in
// place.
QCoro::Task<bool> PlatformUsersController::checkFromCollection()
{
    // False from the moment create or change starts until its outcome is handled, so a second
    // press meanwhile sends nothing.
    if (!isSaveEnabled.value())
        co_return false;
    if (!form.validateAll()) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        co_return false;
    }
    const QString phone = AppUtils::formatPhoneNumber(phoneField.text.value(), true);
    if (phone.isEmpty())
        co_return false;
    // Without a callback an empty business stands in, and the permission checks below are asked
    // about that.
    const Business business = m_defaultBusiness ? m_defaultBusiness() : Business{};
    if (isCreateMode.value()) {
        if (!RoleBasedPermissions::canCreate(kRolesMenu, business)) {
            fw::toastError(QStringLiteral("Operation not allowed"));
            co_return false;
        }
        // create copies m_selected and looks up record.phoneNo, so the formatted number has to be
        // stored before it is called.
        m_selected.phoneNo = phone;
        auto creating = create(business);
        const bool made = co_await fw::guarded(lifeToken(), std::move(creating));
        co_return made;
    }
    if (!RoleBasedPermissions::canUpdate(kRolesMenu, business)) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return false;
    }
    auto changing = change();
    const bool changed = co_await fw::guarded(lifeToken(), std::move(changing));
    co_return changed;
}

// Builds the record from a copy of m_selected, asks whether the phone is taken, then hands the
// insert to writeUser. The business comes by value because the coroutine suspends while using it.
QCoro::Task<bool> PlatformUsersController::create(Business business)
{
    const fw::LifeToken life = lifeToken();
    User record = m_selected;
    // Create mode also covers an id made of spaces; clearing it sends the new record without one.
    record.id.clear();
    record.name = nameField.text.value().trimmed();
    record.role = roleField.text.value();
    record.status = statusField.text.value();
    record.shiftCode = shiftField.text.value();
    record.setHomeBusinessId(business.id);
    record.linkedBusinessName = business.name;
    record.createdBy = Session::getLoggedInUser().id;
    // Disabled before the lookup, not just before the insert, so the two requests count as one
    // save. The two refusals below enable it again themselves; after them writeUser and afterSaved
    // take over.
    isSaveEnabled.set(false);
    // A phone that already signs someone in is refused here; one only a business uses is not.
    auto checking = UsersApi::getUsersAndBusinessesByPhone(record.phoneNo, false);
    const auto known = co_await fw::guarded(life, std::move(checking));
    if (known.isFailure()) {
        isSaveEnabled.set(true);
        fw::toastError(known.error()->userMessage());
        co_return false;
    }
    // A reply with no "Users" entry, one that is not an array, or an empty array counts as a free
    // phone; a single entry is enough to refuse.
    if (const auto* list = known.data()->if_contains("Users"); list && list->is_array() && !list->as_array().empty()) {
        isSaveEnabled.set(true);
        fw::toastError(QStringLiteral("User already exist"));
        co_return false;
    }
    auto adding = writeUser(UsersApi::addUser(record.toMap()), QStringLiteral("Error creating user"),
                            QStringLiteral("New user has been added successfully"));
    co_return co_await fw::guarded(life, std::move(adding));
}

// Starts from the listed record, so what the form does not edit, such as the id, phone and home
// business, goes back as it was opened. Working on a copy leaves m_selected unchanged if the
// update is refused.
QCoro::Task<bool> PlatformUsersController::change()
{
    const fw::LifeToken life = lifeToken();
    User record = m_selected;
    record.name = nameField.text.value().trimmed();
    record.role = roleField.text.value();
    record.status = statusField.text.value();
    record.shiftCode = shiftField.text.value();
    isSaveEnabled.set(false);
    auto updating = writeUser(UsersApi::updateUser(record.toMap(), record.id), QStringLiteral("Error updating user"),
                              QStringLiteral("Employee Updated Successfully"));
    co_return co_await fw::guarded(life, std::move(updating));
}

// The shared end of create and change: they differ in the request and the texts passed in. The
// result is true only after the success dialog has closed and the list has been reloaded, because
// afterSaved is awaited before returning.
QCoro::Task<bool> PlatformUsersController::writeUser(QCoro::Task<remote::ApiResult<boost::json::object>> writing,
                                                     QString fallback, QString saved)
{
    const fw::LifeToken life = lifeToken();
    const auto written = co_await fw::guarded(life, std::move(writing));
    if (written.isFailure()) {
        isSaveEnabled.set(true);
        const QString message = written.error()->userMessage();
        fw::toastError(message.isEmpty() ? fallback : message);
        co_return false;
    }
    auto telling = afterSaved(std::move(saved));
    co_await fw::guarded(life, std::move(telling));
    co_return true;
}

// Saving stays disabled while the dialog is open, since the form still shows the user just
// written; sending it again would repeat the save. It is enabled just before the form is emptied.
QCoro::Task<void> PlatformUsersController::afterSaved(QString message)
{
    const fw::LifeToken life = lifeToken();
    auto telling = m_dialogs->success(QStringLiteral("Success"), message, QStringLiteral("Continue"));
    co_await fw::guarded(life, std::move(telling));
    isSaveEnabled.set(true);
    clearUserData();
    auto reloading = users.reload();
    co_await fw::guarded(life, std::move(reloading));
}

const std::vector<std::pair<QString, QString>>& PlatformUsersController::tabs()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The codes are the ones roleFilterForTab compares with.
    static const std::vector<std::pair<QString, QString>> list = {
        {QStringLiteral("ALL_USERS"), QStringLiteral("All Users")},
        {QStringLiteral("INDIVIDUAL_USERS"), QStringLiteral("Customers")},
        {QStringLiteral("BUSINESS_USERS"), QStringLiteral("Business Users")},
        {QStringLiteral("OTHER_USER_ROLES"), QStringLiteral("Other Roles")},
    };
    return list;
}

// A code not handled here, "ALL_USERS" among them, gives no filter and so lists everyone.
std::optional<QString> PlatformUsersController::roleFilterForTab(const QString& code)
{
    if (code == QLatin1String("INDIVIDUAL_USERS"))
        return QStringLiteral("CUSTOMER");
    if (code == QLatin1String("BUSINESS_USERS"))
        return QStringLiteral("SUPER_ADMIN");
    if (code == QLatin1String("OTHER_USER_ROLES")) {
        // Built from the role table, so a role added there appears in this tab without a change
        // here. With the roles A, CUSTOMER, B and SUPER_ADMIN in the table, the filter is "A,B".
        QStringList codes;
        for (const auto& [role, label] : teamRoleLabels())
            if (role != QLatin1String("CUSTOMER") && role != QLatin1String("SUPER_ADMIN"))
                codes << role;
        return codes.join(QLatin1Char(','));
    }
    return std::nullopt;
}

QString PlatformUsersController::roleLabel(const QString& code)
{
    for (const auto& [role, label] : teamRoleLabels())
        if (role == code)
            return label;
    return {};
}

void PlatformUsersController::onReady()
{
    BaseController::onReady();
    fw::spawn(users.reload(), QStringLiteral("platformUsers.load"));
}

QString PlatformUsersController::linkedBusiness(const User& user) const
{
    const auto found = m_businessNames.find(user.homeBusinessId());
    return found == m_businessNames.end() ? QString() : found->second;
}

// Loads one page for the listing, then resolves the business names its rows need. The token is
// checked after each await, so a load that was cancelled reports no error and adds no names.
QCoro::Task<fw::ListingPage<User>> PlatformUsersController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<User> page;
    boost::json::object filters;
    if (const std::optional<QString> role = roleFilterForTab(query.tab))
        filters["role"] = role->toStdString();
    // The listing counts pages from 0 and the request from 1: the first page, query.page 0, asks
    // for page 1.
    auto listing = UsersApi::list(token, std::move(filters), query.pageSize, query.page + 1, query.search);
    const auto reply = co_await std::move(listing);
    if (token.isCancelled())
        co_return page;
    if (reply.isFailure()) {
        page.error = reply.error()->userMessage();
        if (page.error.isEmpty())
            page.error = QStringLiteral("Error fetching users");
        co_return page;
    }
    listing_reply::fill(page, *reply.data());
    // The page's businesses whose names are not known yet, in one request; a failure leaves them
    // unnamed until the next load.
    QSet<QString> wanted;
    // The set removes repeats across rows: ten users of one business add its id once. The home id
    // goes in exactly as homeBusinessId() returns it, the form in which linkedBusiness looks it
    // up.
    for (const User& u : page.rows) {
        for (const QString& id : u.allowedBusinessIds)
            wanted.insert(id.trimmed());
        wanted.insert(u.homeBusinessId());
    }
    QStringList missing;
    // Names found by earlier pages are skipped, so going back to a page whose businesses are all
    // known sends no second request.
    for (const QString& id : wanted)
        if (!id.isEmpty() && !m_businessNames.count(id))
            missing << id;
    if (!missing.isEmpty()) {
        auto naming = BusinessApi::namesByIds(missing);
        const auto names = co_await std::move(naming);
        if (token.isCancelled())
            co_return page;
        if (names.isSuccess())
            for (auto it = names.data()->cbegin(); it != names.data()->cend(); ++it)
                m_businessNames[it.key()] = it.value();
    }
    co_return page;
}

bool PlatformUsersController::offersBusinesses(const User& user) const
{
    return user.role.trimmed() == QLatin1String("SUPER_ADMIN");
}

// Excludes both administrator roles and the signed-in user's own record, whatever its role.
// deleteUserInfo asks this again, so the rule does not depend on the row hiding its button.
bool PlatformUsersController::offersDelete(const User& user) const
{
    const QString role = user.role.trimmed();
    return role != QLatin1String("SUPER_ADMIN") && role != QLatin1String("SYSTEM_ADMIN")
        && user.id != Session::getLoggedInUser().id;
}

QCoro::Task<void> PlatformUsersController::deleteUserInfo(User user)
{
    if (!offersDelete(user) || user.id.trimmed().isEmpty())
        co_return;
    // Checked before the question is asked, so a user without the right is not asked to confirm
    // something that will be refused.
    if (!signedInAsSystemAdmin()) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    const fw::LifeToken life = lifeToken();
    auto asking = m_dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this?"),
                                     QStringLiteral("Yes, Delete"));
    if (!co_await fw::guarded(life, std::move(asking)))
        co_return;
    auto deleting = UsersApi::deleteUser(user.id);
    const auto reply = co_await fw::guarded(life, std::move(deleting));
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Error deleting user") : message);
        co_return;
    }
    // The form may hold the deleted user; emptying it prevents a later save from updating a record
    // that is gone.
    clearUserData();
    auto reloading = users.reload();
    co_await fw::guarded(life, std::move(reloading));
}

// Reads the businesses together and drops those that fail, so one unreadable business does not
// keep the others from being shown. Nothing opens when no id or no business is left.
QCoro::Task<void> PlatformUsersController::viewAllBusinesses(User user)
{
    // Blank ids are dropped and repeats compared after trimming: " 7", "7" and "" leave the single
    // id "7".
    QStringList ids;
    for (const QString& id : user.allowedBusinessIds)
        if (!id.trimmed().isEmpty() && !ids.contains(id.trimmed()))
            ids << id.trimmed();
    if (ids.isEmpty() || !m_showBusinesses)
        co_return;
    const fw::LifeToken life = lifeToken();
    std::vector<Business> found;
    {
        // The inner block ends the loader once the replies are in, before the picker opens and
        // waits for the user.
        fw::LoaderScope loader;
        std::vector<QCoro::Task<remote::ApiResult<Business>>> reads;
        for (const QString& id : ids)
            reads.push_back(BusinessApi::getById(id, false));
        auto all = fw::whenAll(std::move(reads));
        const auto replies = co_await fw::guarded(life, std::move(all));
        // In the order the user's record holds their ids.
        for (const auto& reply : replies)
            if (reply.isSuccess() && reply.data())
                found.push_back(*reply.data());
    }
    if (found.empty())
        co_return;
    auto showing = m_showBusinesses(std::move(found));
    co_await fw::guarded(life, std::move(showing));
}

void PlatformUsersController::onSearchChanged(const QString& text)
{
    searchText.set(text);
    // The box's text when the pause ends: an edit or a tab that emptied it meanwhile is heard.
    m_searchDebounce.run([life = lifeToken(), this] {
        if (life.alive())
            users.setSearch(searchText.value());
    });
}

void PlatformUsersController::onTabChosen(const QString& code)
{
    // Choosing the current tab again changes nothing, so the search text and a pending search
    // survive.
    if (code == users.tab.value())
        return;
    // A search still waiting would otherwise fire after the tab change and ask for the list a
    // second time.
    m_searchDebounce.cancel();
    searchText.set(QString());
    // One load: the new tab's first page, without the search.
    users.search.set(QString());
    users.setTab(code);
}
