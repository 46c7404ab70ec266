// The switch of the active business: the businesses the signed-in user may use (every business
// for a system administrator), newest first, filtered by name; choosing one makes it the default
// profile here and at the back end and moves on to its dashboard, reloaded in place when it is
// the current route. Drives the switch-profile screen and the side panel of the pop-up menu.
//
// One fetch and one switch at a time: a second one while one runs is ignored.
#pragma once

#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class ControllerDialogs;

class ChangeUserProfileController : public BaseController {
public:
    static inline const QString kBusinessDashboard = Routes::BUSINESS_DASHBOARD_WEB;
    static inline const QString kAdminDashboardMobile = Routes::DASHBOARD_ADMIN_MOB;

    explicit ChangeUserProfileController(std::shared_ptr<ControllerDialogs> dialogs);

    fw::RxList<Business> profiles;      // every business fetched, newest first
    fw::RxList<Business> shownProfiles; // the part of `profiles` the search lets through
    fw::Rx<QString> selectedProfileId;
    fw::FormField searchController;
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isSwitching{false};

    // Loads the list. A failure is an error toast (none for a cancelled request) and the lists
    // keep what they held.
    QCoro::Task<void> fetchDataFromServer();
    // Selects the stored default profile and shows the whole list.
    void proceed(std::vector<Business> list);
    // Case-insensitive "contains" on the name; an empty text shows every entry.
    void filterList(const QString& text);
    // Selects the entry and clears the search text (the shown list stays as it is).
    void updateRecord(const Business& entry);
    // Whether a tap on the entry's row does anything: never for an inactive business, and not on
    // the large-screen layout while a switch runs.
    bool canTapItem(const Business& entry, bool largeScreen) const;
    // A tap on a row: selects the entry; on the large-screen layout it also switches at once,
    // without the success dialog. Ignored where canTapItem says no.
    QCoro::Task<void> tapItem(Business entry, bool largeScreen);
    // The mobile "Set as default": switches to the selected entry with the success dialog.
    QCoro::Task<void> handleDefaultSelection();
    // Makes the entry the default. With the success dialog the dialog's "Continue" moves on;
    // without it the loader covers the save and the move.
    QCoro::Task<void> switchProfileFromItem(Business entry, bool showSuccessPopup = true);
    // After a switch: the business dashboard reloaded in place when it is the current route,
    // else opened with every earlier route removed. `beforeMoving` runs just before either.
    static QCoro::Task<void> routeAfterBusinessSwitch(std::function<void()> beforeMoving = {});

protected:
    void onReady() override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    bool m_fetchRunning = false;
    bool m_switchClaimed = false; // from a switch's first step until it ends
    fw::RequestGuard m_guard{this};
};
