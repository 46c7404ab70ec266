/*
 * Lists the pages on which users manage their own account: creating a PIN, changing it and
 * deleting the account. Each row goes through `guardedEntry`, which turns the path, access level,
 * shell, page function and bindings into one route entry. The three rows share the same access and
 * shell and differ only in their path, texts, page and bindings.
 */
#include "app/core/navigation/routes.h"
#include "app/modules/delete_user_account/shared/bindings/delete_user_account_binding.h"
#include "app/modules/delete_user_account/shared/views/delete_user_account_view.h"
#include "app/modules/settings/change_pin_code/shared/bindings/change_pin_code_binding.h"
#include "app/modules/settings/change_pin_code/shared/views/change_pin_code_view.h"
#include "app/modules/settings/create_pin_code/shared/bindings/create_pin_code_binding.h"
#include "app/modules/settings/create_pin_code/shared/views/create_pin_code_view.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

std::vector<fw::RouteEntry> accountPages()
{
    // The signed-in user's own account: sign-in required, no business profile. A user working in
    // a business keeps the business shell (and its side menu) around these pages.
    std::vector<fw::RouteEntry> entries;
    // `page` and `dependencies` are passed as functions and not called, so filling the list builds
    // no screen. The named fields have to stay in the order in which the row type declares them,
    // as C++ requires of designated initializers.
    entries.push_back(guardedEntry({.path = Routes::PATH_USER_CREATE_PIN,
                                    .title = QStringLiteral("Create PIN Code"),
                                    .screenName = QStringLiteral("CreatePinCodeView"),
                                    .access = Access::signedIn,
                                    .shell = WebShellKind::businessWhenProfile,
                                    .page = CreatePinCodeView::page,
                                    .bindings = {CreatePinCodeBinding::dependencies}}));
    // Changing a PIN has its own path, view and bindings, apart from creating one.
    entries.push_back(guardedEntry({.path = Routes::PATH_USER_CHANGE_PIN,
                                    .title = QStringLiteral("Change PIN Code"),
                                    .screenName = QStringLiteral("ChangePinCodeView"),
                                    .access = Access::signedIn,
                                    .shell = WebShellKind::businessWhenProfile,
                                    .page = ChangePinCodeView::page,
                                    .bindings = {ChangePinCodeBinding::dependencies}}));
    // Deleting the account asks for the same access level as the PIN pages; the row itself sets no
    // stricter one.
    entries.push_back(guardedEntry({.path = Routes::DELETE_USER_ACCOUNT,
                                    .title = QStringLiteral("Delete User Account"),
                                    .screenName = QStringLiteral("DeleteUserAccountView"),
                                    .access = Access::signedIn,
                                    .shell = WebShellKind::businessWhenProfile,
                                    .page = DeleteUserAccountView::page,
                                    .bindings = {DeleteUserAccountBinding::dependencies}}));
    return entries;
}

} // namespace AppPages
