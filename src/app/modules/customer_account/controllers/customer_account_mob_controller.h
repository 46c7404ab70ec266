// The customer's account hub: who is signed in, the way to their profile, their orders and
// favourites, the app's theme, the account's deletion, the privacy policy and signing out. Opened
// as the account tab of the customer's tabs bar it is a top-level screen: its close button goes
// to the restaurants, and the system back leaves only when pressed twice in a row.
#pragma once

#include "app/models/drop_down.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/double_back_press.h"
#include "app/modules/customer_account/controllers/customer_links_controller.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

// Pushes `path` with no arguments and waits for it to close; the account and the settings open
// their support, help and address screens so.
namespace customer_account_routes {
QCoro::Task<void> openAndWait(fw::LifeToken life, QString path);
}

// The app theme's two choices and what picking one does; shared by the account and the settings.
namespace customer_theme {
inline const QString kLight = QStringLiteral("LIGHT_MODE");
inline const QString kDark = QStringLiteral("DARK_MODE");
std::vector<DropDown> choices();
// Picking the theme already in force says so and changes nothing (false: the picker stays
// open); the other one is stored and applied (true: the picker closes).
bool pick(const QString& id);
// Opens the picker at the foot of the screen.
void showPicker();
} // namespace customer_theme

class CustomerAccountMobController : public CustomerLinksController {
public:
    explicit CustomerAccountMobController(bool fromBottomNav = false) : fromBottomNav(fromBottomNav) {}

    const bool fromBottomNav;
    fw::Rx<QString> userName;
    fw::Rx<QString> userImageUrl;

    void refreshFromSession();
    // The header's name: `userName`, or while that is empty the signed-in user's.
    QString shownName() const;
    // The close button or back arrow: from the tabs bar to the restaurants, else one step back.
    QCoro::Task<void> onBack();
    // The system back: true when the screen may close.
    bool handleDoubleBackPress();
    // The profile; its name or picture, once saved there, shows here on return.
    QCoro::Task<void> openProfile();
    QCoro::Task<void> openOrders();
    QCoro::Task<void> openFavourites();
    void showThemePicker() { customer_theme::showPicker(); }
    static void showLogoutDialog();
    // The account screen's release line.
    static QString versionText();
    // The settings screen writes it with a colon.
    static QString settingsVersionText();

protected:
    void onReady() override;
    void onClose() override;

private:
    DoubleBackPress m_backPress;
};
