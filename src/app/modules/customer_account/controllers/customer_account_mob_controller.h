// The customer's account hub: who is signed in, the way to their profile, their orders and
// favourites, the account's deletion, the privacy policy and signing out.
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class CustomerAccountMobController : public BaseController {
public:
    fw::Rx<QString> userName;
    fw::Rx<QString> userImageUrl;

    void refreshFromSession();
    // The profile; its name or picture, once saved there, shows here on return.
    QCoro::Task<void> openProfile();
    QCoro::Task<void> openOrders();
    QCoro::Task<void> openFavourites();
    QCoro::Task<void> navigateToDeleteAccount();
    void showLogoutDialog();
    // The installed program's own version.
    static QString versionText();

protected:
    void onReady() override;
};
