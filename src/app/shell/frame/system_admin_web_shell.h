// Which shell a page is shown in. The route table records a WebShellKind per entry (its frame
// slot name, webShellSlotName); the page frame asks resolveWebShell each time the page comes to
// the top, so the answer follows the signed-in user and the large-screen flag of that moment.
//
//   none                 no shell: the page alone
//   business             the business shell (WebAppMainLayout)
//   console              wrapSystemAdminPage: the console shell on large screens, else none
//   roleAware            wrapRoleAwareWebShell: on large screens a platform-team user gets the
//                        console shell, everybody else the business shell
//   businessWhenProfile  the business shell while the signed-in user works in a business profile
//                        (so the sidebar stays around the not-found page), else none
#pragma once

#include <QtCore/QString>

// businessUnlessRoleShell: as businessWhenProfile, except for a role whose phone dashboard stands
// in its own frame (top bar, drawer, profile menu), which shows no shell.
// businessOnLargeScreens: as businessWhenProfile on large screens; none on a phone, for a page
// whose own header band carries the drawer, so that no shell bar stands above that band.
enum class WebShellKind {
    none,
    business,
    console,
    roleAware,
    businessWhenProfile,
    businessUnlessRoleShell,
    businessOnLargeScreens
};

// The name a route entry carries for the kind ("" for none), and back (unknown names: none).
QString webShellSlotName(WebShellKind kind);
WebShellKind webShellKindFromSlotName(const QString& name);

// console on large screens, none otherwise.
WebShellKind wrapSystemAdminPage();
// wrapSystemAdminPage() for a platform-team user on large screens, business otherwise.
WebShellKind wrapRoleAwareWebShell();
// The roles whose phone dashboard stands in the role shell (the staff's and the business's
// runners'): exact, case-sensitive codes.
bool usesRoleDashboardShell(const QString& role);
// Whether a user is signed in with a business profile and its business.
bool signedInWithBusinessProfile();
// The shell to show now for a requested kind: none, business or console.
WebShellKind resolveWebShell(WebShellKind requested);
