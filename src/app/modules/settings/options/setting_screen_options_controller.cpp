/*
 * Decides what the settings hub offers and carries out what its rows ask for. `categories` builds
 * the list from the signed-in user, the routes that exist, the role and the offline service, and
 * ties each row that can be tapped to a method here. Most of those methods go through `openRoute`,
 * which raises `revision` when the opened page reports a change. The photo takes a longer path:
 * pick, save on the server, then store in the session and publish through `profileImageUrl`. Page
 * work runs as spawned coroutines, tied to this object by its life token.
 */
#include "app/modules/settings/options/setting_screen_options_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/core/utils/url_utils.h"
#include "app/theme/material_icon.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/settings/options/desktop_sync_center_dialog.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/route_context.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <boost/json.hpp>

namespace settings_hub_rows {

// `SettingsRow` and `SettingsCategory` keep an icon as a bare character; the drawing code turns it
// back into a `MaterialIcon`.
char16_t glyph(MaterialIcon icon)
{
    return char16_t(icon);
}

// The value travels in `subtitle`, which `rowWidget` draws at the right end for this kind. No
// action is set, as such a row can't be tapped.
SettingsRow info(QString name, MaterialIcon icon, QString title, QString value)
{
    return {.kind = SettingsRow::Kind::info, .name = std::move(name), .icon = glyph(icon), .title = std::move(title),
            .subtitle = std::move(value)};
}

} // namespace settings_hub_rows

// The photo and phone are filled here already, so that a list or card built before `onReady` has
// something to show. `offline` may be null, and `categories` then leaves the System category out.
SettingScreenOptionsController::SettingScreenOptionsController(std::shared_ptr<ControllerDialogs> dialogs,
                                                               RouteExists routeExists,
                                                               std::shared_ptr<OfflineRuntimeService> offline)
    : m_dialogs(std::move(dialogs)),
      m_routeExists(std::move(routeExists)),
      m_offline(std::move(offline))
{
    const User user = Session::getLoggedInUser();
    profileImageUrl.set(user.imageUrl);
    profilePhoneNumber.set(user.phoneNo);
}

void SettingScreenOptionsController::onReady()
{
    BaseController::onReady();
    // Read a second time, so that a user stored since the construction is the one shown.
    const User user = Session::getLoggedInUser();
    profileImageUrl.set(user.imageUrl);
    profilePhoneNumber.set(user.phoneNo);
}

// Builds a new list at each call from the state of that moment; nothing is cached, so a changed
// role or user shows only after another call. The order of the pushes is the order of the
// categories. Most actions hold a plain `this`, so the rows may be used only while the controller
// lives.
std::vector<SettingsCategory> SettingScreenOptionsController::categories()
{
    using Kind = SettingsRow::Kind;
    // Without a route check no path counts as present, and the optional entries that need one stay
    // out. Testing the function first also matters because calling an empty `std::function`
    // throws.
    const auto has = [this](const QString& path) { return m_routeExists && m_routeExists(path); };
    const User user = Session::getLoggedInUser();
    std::vector<SettingsCategory> list;

    // The card row carries just the name and the action, as the photo and phone are read live from
    // the controller when it is drawn. The phone in "Account Details", by contrast, is a copy
    // taken now and stays as it is until the list is built again.
    list.push_back({.id = QStringLiteral("profile"),
                    .title = QStringLiteral("Profile"),
                    .subtitle = QStringLiteral("Personal information"),
                    .icon = settings_hub_rows::glyph(MaterialIcon::personOutline),
                    .pageTitle = QStringLiteral("Profile"),
                    .pageDescription = QStringLiteral("Your name and phone as they appear across Morvessa. Change your photo "
                                                      "from the action below."),
                    .sections = {{.rows = {{.kind = Kind::profileCard,
                                            .name = QStringLiteral("settingsProfileCard"),
                                            .title = user.name,
                                            .action = [this] { handleImageCapture(); }}},
                                  .highlighted = true},
                                 {.label = QStringLiteral("Account Details"),
                                  .rows = {settings_hub_rows::info(QStringLiteral("settingsFullName"), MaterialIcon::person, QStringLiteral("Full Name"),
                                                user.name),
                                           settings_hub_rows::info(QStringLiteral("settingsPhoneNumber"), MaterialIcon::phone,
                                                QStringLiteral("Phone Number"), profilePhoneNumber.value())}}}});

    // The theme row needs neither title nor action: its two cards have their own labels and call
    // `chooseTheme` themselves. The rows under "Display" are fixed words, not settings that are
    // read from somewhere.
    list.push_back({.id = QStringLiteral("appearance"),
                    .title = QStringLiteral("Appearance"),
                    .subtitle = QStringLiteral("Theme & display"),
                    .icon = settings_hub_rows::glyph(MaterialIcon::palette),
                    .pageTitle = QStringLiteral("Appearance"),
                    .pageDescription = QStringLiteral("Customize how Morvessa looks for you"),
                    .sections = {{.label = QStringLiteral("Color Theme"),
                                  .rows = {{.kind = Kind::themeCards, .name = QStringLiteral("settingsThemeCards")}}},
                                 {.label = QStringLiteral("Display"),
                                  .rows = {settings_hub_rows::info(QStringLiteral("settingsInterfaceScale"), MaterialIcon::viewList,
                                                QStringLiteral("Interface Scale"), QStringLiteral("Default")),
                                           settings_hub_rows::info(QStringLiteral("settingsLanguage"), MaterialIcon::message, QStringLiteral("Language"),
                                                QStringLiteral("English"))}}}});

    // The desktop has no fingerprint reader service: the row says so and reacts to nothing.
    list.push_back({.id = QStringLiteral("security"),
                    .title = QStringLiteral("Security"),
                    .subtitle = QStringLiteral("Authentication"),
                    .icon = settings_hub_rows::glyph(MaterialIcon::security),
                    .pageTitle = QStringLiteral("Security"),
                    .pageDescription = QStringLiteral("Manage authentication and access security"),
                    .sections = {{.label = QStringLiteral("Biometric Authentication"),
                                  .rows = {{.kind = Kind::unavailable,
                                            .name = QStringLiteral("settingsFingerprint"),
                                            .icon = settings_hub_rows::glyph(MaterialIcon::fingerprint),
                                            .title = QStringLiteral("Fingerprint Authentication"),
                                            .subtitle = QStringLiteral("Biometrics not supported on this device")}}},
                                 {.label = QStringLiteral("Session"),
                                  .rows = {settings_hub_rows::info(QStringLiteral("settingsAutoLock"), MaterialIcon::schedule, QStringLiteral("Auto Lock"),
                                                QStringLiteral("On App Close"))}}}});
    // The PIN a signed-in person signs in with: given one here, or replaced after the old one.
    if (has(Routes::PATH_USER_CREATE_PIN) && has(Routes::PATH_USER_CHANGE_PIN) && !user.id.trimmed().isEmpty()) {
        // `back()` is the Security category only because its push comes right before this block,
        // so nothing may be pushed in between. The reference holds until the next push, which can
        // move the list's elements. Both PIN routes have to exist, as the two rows are added
        // together, and an id of blanks counts as no user.
        SettingsCategory& security = list.back();
        // Position 1 lies between the two sections already there: Biometric Authentication and
        // Session become Biometric Authentication, PIN Code and Session. Were the first section
        // ever made optional, this offset would have to change with it.
        security.sections.insert(security.sections.begin() + 1,
                                 {.label = QStringLiteral("PIN Code"),
                                  .rows = {{.kind = Kind::action,
                                            .name = QStringLiteral("settingsCreatePin"),
                                            .icon = settings_hub_rows::glyph(MaterialIcon::lockOutline),
                                            .title = QStringLiteral("Create PIN Code"),
                                            .action = [this] { fw::spawn(navigateToCreatePin(), QStringLiteral("settings create pin")); }},
                                           {.kind = Kind::action,
                                            .name = QStringLiteral("settingsChangePin"),
                                            .icon = settings_hub_rows::glyph(MaterialIcon::lockOutline),
                                            .title = QStringLiteral("Change PIN Code"),
                                            .action = [this] { fw::spawn(navigateToChangePin(), QStringLiteral("settings change pin")); }}}});
    }

    // Two separate conditions: the page must exist in this build, and the role must be one that
    // keeps addresses.
    if (has(Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE) && RoleBasedPermissions::keepsProfileAddresses())
        list.push_back({.id = QStringLiteral("addresses"),
                        .title = QStringLiteral("Addresses"),
                        .subtitle = QStringLiteral("Shipping locations"),
                        .icon = settings_hub_rows::glyph(MaterialIcon::locationOn),
                        .pageTitle = QStringLiteral("Addresses"),
                        .pageDescription = QStringLiteral("Manage your delivery and shipping addresses"),
                        .sections = {{.label = QStringLiteral("Shipping"),
                                      .rows = {{.kind = Kind::action,
                                                .name = QStringLiteral("settingsShippingAddresses"),
                                                .icon = settings_hub_rows::glyph(MaterialIcon::locationOn),
                                                .title = QStringLiteral("Manage Shipping Addresses"),
                                                .subtitle = QStringLiteral("Add, edit or remove your saved delivery addresses"),
                                                .action = [this] {
                                                    fw::spawn(navigateToShippingAddress(), QStringLiteral("settings addresses"));
                                                }}}}}});

    // A customer's bookings: the booking's success message sends the customer to Settings for them.
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser && has(Routes::MY_BOOKINGS_LIST_MOB))
        list.push_back({.id = QStringLiteral("bookings"),
                        .title = QStringLiteral("My Bookings"),
                        .subtitle = QStringLiteral("Your reservations"),
                        .icon = settings_hub_rows::glyph(MaterialIcon::calendarToday),
                        .pageTitle = QStringLiteral("My Bookings"),
                        .sections = {{.label = QStringLiteral("Reservations"),
                                      .rows = {{.kind = Kind::action,
                                                .name = QStringLiteral("settingsMyBookings"),
                                                .icon = settings_hub_rows::glyph(MaterialIcon::calendarToday),
                                                .title = QStringLiteral("My Bookings"),
                                                .action = [] {
                                                    // Goes through the shared navigation helper instead
                                                    // of `openRoute`, so coming back from the bookings
                                                    // doesn't touch `revision`. It needs nothing of this
                                                    // object and so captures nothing.
                                                    fw::spawn(NavHandlingUtils::goToMyBookings(),
                                                              QStringLiteral("settings bookings"));
                                                }}}}}});

    // Put together aside from the list, because each of its sections depends on a condition of its
    // own and the category may turn out empty.
    SettingsCategory support{.id = QStringLiteral("support"),
                             .title = QStringLiteral("Support & Help"),
                             .subtitle = QStringLiteral("Get assistance"),
                             .icon = settings_hub_rows::glyph(MaterialIcon::headsetMic),
                             .pageTitle = QStringLiteral("Support & Help"),
                             .pageDescription = QStringLiteral("Get help, read guides, and share your feedback")};
    // The rows are gathered before the section is added. With only the FAQ page present, "Get
    // Help" holds one row; with neither page, there is no heading standing over nothing. These
    // rows name no kind and take the default that `SettingsRow` gives.
    SettingsSection help{.label = QStringLiteral("Get Help")};
    if (has(Routes::CUSTOMER_SUPPORT))
        help.rows.push_back({.name = QStringLiteral("settingsCustomerSupport"),
                             .icon = settings_hub_rows::glyph(MaterialIcon::chat),
                             .title = QStringLiteral("Customer Support"),
                             .subtitle = QStringLiteral("Connect with our support team"),
                             .action = [this] { fw::spawn(navigateToSupportScreen(), QStringLiteral("settings support")); }});
    if (has(Routes::FAQS))
        help.rows.push_back({.name = QStringLiteral("settingsFaqs"),
                             .icon = settings_hub_rows::glyph(MaterialIcon::infoOutline),
                             .title = QStringLiteral("Frequently Asked Questions"),
                             .subtitle = QStringLiteral("Find answers to common questions"),
                             .action = [this] { fw::spawn(navigateToFaqs(), QStringLiteral("settings faqs")); }});
    // `help` is moved from here and mustn't be read afterwards.
    if (!help.rows.empty())
        support.sections.push_back(std::move(help));
    if (has(Routes::COMPLAINT_AND_SUGGESTIONS))
        support.sections.push_back(
            {.label = QStringLiteral("Feedback"),
             .rows = {{.name = QStringLiteral("settingsFeedback"),
                       .icon = settings_hub_rows::glyph(MaterialIcon::message),
                       .title = QStringLiteral("Complaints & Suggestions"),
                       .subtitle = QStringLiteral("Share feedback to help us improve Morvessa"),
                       .action = [this] { fw::spawn(navigateToComplaintSuggestionScreen(), QStringLiteral("settings feedback")); }}}});
    // Depends on an address being configured, not on a route like the other support rows.
    if (!UrlUtils::privacyPolicyAddress().isEmpty())
        support.sections.push_back({.label = QStringLiteral("Legal"),
                                    .rows = {{.name = QStringLiteral("settingsTerms"),
                                              .icon = settings_hub_rows::glyph(MaterialIcon::description),
                                              .title = QStringLiteral("Terms & Conditions"),
                                              .subtitle = QStringLiteral("Read our terms of service and privacy policies"),
                                              .action = [this] { navigateToTermConditions(); }}}});
    // A category with no section would open a blank page, so it is dropped when none of the
    // conditions above held.
    if (!support.sections.empty())
        list.push_back(std::move(support));

    // The offline queue runs on the desktop build only; without it there is nothing to show.
    if (m_offline)
        list.push_back({.id = QStringLiteral("system"),
                        .title = QStringLiteral("System"),
                        .subtitle = QStringLiteral("Sync & diagnostics"),
                        .icon = settings_hub_rows::glyph(MaterialIcon::sync),
                        .pageTitle = QStringLiteral("System"),
                        .pageDescription = QStringLiteral("Desktop sync center and diagnostics"),
                        .sections = {{.label = QStringLiteral("Offline Sync"),
                                      .rows = {{.name = QStringLiteral("settingsSyncCenter"),
                                                .icon = settings_hub_rows::glyph(MaterialIcon::sync),
                                                .title = QStringLiteral("Desktop Sync Center"),
                                                .subtitle = QStringLiteral("Monitor, retry, and manage offline data synchronisation"),
                                                .action = [this] {
                                                    // The row exists only along with `m_offline`, so the
                                                    // centre it opens has a service to show.
                                                    fw::spawn(openDesktopSyncCenter(), QStringLiteral("settings sync centre"));
                                                }}}},
                                     {.label = QStringLiteral("About"),
                                      .rows = {settings_hub_rows::info(QStringLiteral("settingsPlatform"), MaterialIcon::business,
                                                    QStringLiteral("Platform"), QStringLiteral("Linux Desktop")),
                                               settings_hub_rows::info(QStringLiteral("settingsAppVersion"), MaterialIcon::infoOutline,
                                                    QStringLiteral("App Version"), remote::switches().appVersion)}}}});

    // Not bound to any condition: signing out is offered to everyone, whatever routes this build
    // has.
    SettingsCategory account{.id = QStringLiteral("account"),
                             .title = QStringLiteral("Account"),
                             .subtitle = QStringLiteral("Account management"),
                             .icon = settings_hub_rows::glyph(MaterialIcon::manageAccounts),
                             .pageTitle = QStringLiteral("Account"),
                             .pageDescription = QStringLiteral("Manage your account and current session"),
                             .sections = {{.label = QStringLiteral("Session"),
                                           .rows = {{.kind = Kind::destructive,
                                                     .name = QStringLiteral("settingsSignOut"),
                                                     .icon = settings_hub_rows::glyph(MaterialIcon::logout),
                                                     .title = QStringLiteral("Sign Out"),
                                                     .subtitle = QStringLiteral("Log out of your current session"),
                                                     .action = [this] { handleLogout(); }}}}}};
    // `danger` makes `sectionCard` draw the red border and the warning strip, while `destructive`
    // colours the row itself. The two are independent: "Sign Out" above is a destructive row in an
    // ordinary section.
    if (has(Routes::DELETE_USER_ACCOUNT))
        account.sections.push_back(
            {.label = QStringLiteral("Danger Zone"),
             .rows = {{.kind = Kind::destructive,
                       .name = QStringLiteral("settingsDeleteAccount"),
                       .icon = settings_hub_rows::glyph(MaterialIcon::personRemove),
                       .title = QStringLiteral("Delete Account"),
                       .subtitle = QStringLiteral("Permanently remove your account and all associated data. This cannot be undone."),
                       .action = [this] { fw::spawn(navigateToDeleteAccount(), QStringLiteral("settings delete account")); }}},
             .danger = true});
    // Pushed after all the optional categories, which keeps signing out and deletion at the end of
    // the list however many of the others are present.
    list.push_back(std::move(account));
    return list;
}

// The common way to a page from here: opens it, waits for it to close and notes whether it changed
// something. The path is taken by value because the coroutine outlasts the caller's expression.
QCoro::Task<void> SettingScreenOptionsController::openRoute(QString path)
{
    // With no root navigator there is nowhere to open a page, and the task ends without a message.
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // A named value: g++ 12 destroys a braced temporary inside a co_await expression twice.
    const fw::ArgMap noArguments;
    const std::any result = co_await fw::guarded(lifeToken(), navigator->toNamed(path, noArguments));
    // A page reports a change by returning true under "result". A missing value counts as false,
    // so simply going back leaves `revision` alone. The number has no meaning beyond being
    // different: 3 becomes 4, and whoever watches it sees a new value.
    if (fw::argValue<bool>(result, QStringLiteral("result")).value_or(false))
        revision.set(revision.value() + 1);
}

// This method and its siblings below only choose the path; waiting, the life token and `revision`
// are handled in `openRoute`, so a change there reaches them all.
QCoro::Task<void> SettingScreenOptionsController::navigateToShippingAddress()
{
    co_await openRoute(Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE);
}

// Its row appears only when the change page exists as well, since `categories` tests both routes
// at once.
QCoro::Task<void> SettingScreenOptionsController::navigateToCreatePin()
{
    co_await openRoute(Routes::PATH_USER_CREATE_PIN);
}

QCoro::Task<void> SettingScreenOptionsController::navigateToChangePin()
{
    co_await openRoute(Routes::PATH_USER_CHANGE_PIN);
}

QCoro::Task<void> SettingScreenOptionsController::navigateToSupportScreen()
{
    co_await openRoute(Routes::CUSTOMER_SUPPORT);
}

QCoro::Task<void> SettingScreenOptionsController::navigateToFaqs()
{
    co_await openRoute(Routes::FAQS);
}

QCoro::Task<void> SettingScreenOptionsController::navigateToComplaintSuggestionScreen()
{
    co_await openRoute(Routes::COMPLAINT_AND_SUGGESTIONS);
}

QCoro::Task<void> SettingScreenOptionsController::navigateToDeleteAccount()
{
    co_await openRoute(Routes::DELETE_USER_ACCOUNT);
}

// Tests the service again although the row is left out without it, so that a call from elsewhere
// can't hand the dialog a null pointer. The dialog receives its own share of the service.
QCoro::Task<void> SettingScreenOptionsController::openDesktopSyncCenter()
{
    if (!m_offline)
        co_return;
    co_await fw::guarded(lifeToken(), DesktopSyncCenterDialog::show(m_offline));
}

// Signs nobody out by itself: the question, and what follows from the answer, belong to the
// registered prompt. It is looked up at each call, and nothing happens when none is registered.
void SettingScreenOptionsController::handleLogout()
{
    if (const auto prompt = fw::Registry::instance().find<ConsoleLogoutPrompt>())
        prompt->confirmLogout();
}

// `changeTheme` isn't told which mode is wanted, so the request has to be compared with the
// current mode first. If dark is on and the dark card is tapped, the method stops at a message; if
// the light card is tapped, the change goes ahead. The theme cards redraw by watching the mode, so
// nothing is refreshed here.
void SettingScreenOptionsController::chooseTheme(bool dark)
{
    if (AppSettings::isDarkMode().value() == dark) {
        fw::toastError(dark ? QStringLiteral("Dark mode is already active") : QStringLiteral("Light mode is already active"));
        return;
    }
    AppSettings::changeTheme();
}

void SettingScreenOptionsController::handleImageCapture()
{
    // The folder is derived from the user's id. When none can be made the picker isn't opened at
    // all, so no picture is chosen that would have nowhere to go.
    const std::optional<QString> folder = ObjectStoragePaths::consumerUserProfileImage(Session::getLoggedInUser().id);
    if (!folder) {
        fw::toastError(QStringLiteral("User id is required before uploading profile image."));
        return;
    }
    // The picker answers through a callback with the picture's address; an empty one ends the
    // matter with nothing saved. The callback is no coroutine, so the saving is spawned from it.
    showImagePickerBottomSheet(*folder, [this, life = lifeToken()](const QString& url) {
        if (life && !url.isEmpty())
            fw::spawn(saveProfileImage(url), QStringLiteral("settings profile photo"));
    });
}

// Saves the chosen picture's address, server first: the session and the shown photo change only
// after the server has accepted it, so a failure leaves the old photo everywhere.
QCoro::Task<void> SettingScreenOptionsController::saveProfileImage(QString url)
{
    // One token serves both waits below, the request and the message.
    auto life = lifeToken();
    const User user = Session::getLoggedInUser();
    // Built as a named task ahead of the `co_await`, because the call contains a braced temporary;
    // `openRoute` gives the reason. Only the image address is sent, not the whole user.
    auto saving = UsersApi::updateUser(boost::json::object{{"imageUrl", url.toStdString()}}, user.id);
    const auto reply = co_await fw::guarded(life, std::move(saving));
    // Shows the server's own words if there are any, and a general text if not, so that the toast
    // is never blank. Returning here skips every local change.
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Error While requesting") : message);
        co_return;
    }
    // The steps after this wait until the message is closed, so the new photo appears behind it
    // only then.
    co_await fw::guarded(life, m_dialogs->success(QStringLiteral("Success"),
                                                  QStringLiteral("Profile picture has been updated successfully"),
                                                  QStringLiteral("OK")));
    // The user is read again and not taken from `user` above: the request and the message may have
    // lasted a while, and storing the old copy would undo whatever else changed in the session
    // meanwhile.
    User stored = Session::getLoggedInUser();
    stored.imageUrl = url;
    Session::storeLoggedInUser(stored);
    // The profile card's region watches this value, so setting it is what redraws the photo;
    // storing the user alone wouldn't.
    profileImageUrl.set(url);
}
