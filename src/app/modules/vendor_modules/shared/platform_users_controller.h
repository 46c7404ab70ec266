// The platform's users for its administrator: every user of the platform a page at a time, in
// four tabs by role (all, customers, business owners, the other staff roles), searched by text,
// each with the name of their home business, resolved in one request per page and kept. From a
// row the administrator deletes a customer or staff user (asked first), or opens the businesses a
// business owner may access in the default-business picker.
//
// Beside the list, a form adds a user to the administrator's default business or changes a listed
// one: name, phone, role, status and shift. A new user's phone is checked first, so a phone that
// already signs someone in is refused before anything is sent; without a default business the form
// says so and offers the picker instead of sending.
#pragma once

#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/models/user.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ControllerDialogs;

class PlatformUsersController : public BaseController {
public:
    // Shows the businesses in the default-business picker; completes when it closes.
    using BusinessPicker = std::function<QCoro::Task<void>(std::vector<Business>)>;

    // `defaultBusiness`: the business new users join (the signed-in administrator's default; an
    // empty business when none is chosen).
    PlatformUsersController(std::shared_ptr<ControllerDialogs> dialogs, BusinessPicker showBusinesses,
                            std::function<Business()> defaultBusiness = {});

    fw::Listing<User> users{this,
                            [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
                            {.pageSize = 10, .tab = QStringLiteral("ALL_USERS")}};

    // The search box's text. What it holds is asked for 300 ms after the last keystroke; another
    // tab empties it and drops the pending search, and a user opened in the form empties it
    // without reading the list again.
    fw::Rx<QString> searchText;
    void onSearchChanged(const QString& text);
    void onTabChosen(const QString& code);

    // The tabs' codes and labels, in order.
    static const std::vector<std::pair<QString, QString>>& tabs();
    // The "role" filter a tab sends; none for all users.
    static std::optional<QString> roleFilterForTab(const QString& code);
    // The label of a role code; empty for a code the table does not know.
    static QString roleLabel(const QString& code);
    // The name of the user's home business; empty while it is not known.
    QString linkedBusiness(const User& user) const;

    // What a row offers: a business owner's businesses, or deleting the user. Neither the
    // signed-in administrator nor another administrator is deleted from here.
    bool offersBusinesses(const User& user) const;
    bool offersDelete(const User& user) const;
    // Asks, then deletes the user, empties the form and reloads the page.
    QCoro::Task<void> deleteUserInfo(User user);
    // Reads every business the user may access and shows those that came back in the picker.
    QCoro::Task<void> viewAllBusinesses(User user);

    // ---- the add and update form ----
    static inline const QString kRolesMenu = QStringLiteral("ID_BD_MANAGE_ROLES");
    fw::FormField nameField;
    fw::FormField phoneField; // the number without its dialling code
    fw::FormField roleField;
    fw::FormField statusField;
    fw::FormField shiftField;
    // The five fields as the kit's fields over the same models the form's rows show: Clear and a
    // user opened empty them and take their errors through these.
    kit::CustomInputFieldCustom nameInput{nameField};
    kit::CustomInputFieldCustom phoneInput{phoneField};
    kit::CustomInputFieldCustom roleInput{roleField};
    kit::CustomInputFieldCustom statusInput{statusField};
    kit::CustomInputFieldCustom shiftInput{shiftField};
    fw::FormGroup form;
    // Creating (the phone is typed) or changing a listed user (the phone stays as it is).
    fw::Rx<bool> isCreateMode{true};
    fw::Rx<bool> isSaveEnabled{true};
    const User& selectedUser() const { return m_selected; }
    // The roles the signed-in user may give, in the role table's order.
    static std::vector<fw::FormField::Choice> roleChoicesFor(const QString& signedInRole);
    // An empty form for a new user.
    void clearUserData();
    // The form shows the listed user, to change; the search box is emptied.
    void updateUser(const User& user);
    // Save: checks the form and the phone, then adds or changes the user; true when the back end
    // took it.
    QCoro::Task<bool> checkFromCollection();

protected:
    void onReady() override;

private:
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(300)};
    QCoro::Task<fw::ListingPage<User>> fetch(fw::ListingQuery query, fw::CancelToken token);
    void setValues();
    QCoro::Task<bool> create(Business business);
    QCoro::Task<bool> change();

    // Sends a new or changed user: refused, the form can be sent again and the back end's words
    // (else `fallback`) are shown; accepted, `saved` is told and the list loads again.
    QCoro::Task<bool> writeUser(QCoro::Task<remote::ApiResult<boost::json::object>> writing, QString fallback, QString saved);
    QCoro::Task<void> afterSaved(QString message);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    BusinessPicker m_showBusinesses;
    std::function<Business()> m_defaultBusiness;
    User m_selected = User::empty();
    // Names already resolved, kept while the screen is open.
    std::map<QString, QString> m_businessNames;
};
