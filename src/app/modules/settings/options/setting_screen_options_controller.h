// The settings hub's controller: the categories and rows every layout of the hub draws, and the
// action behind each row. Rows whose screen this program does not have are left out, so no row
// leads to "Page not found".
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class ControllerDialogs;
class OfflineRuntimeService;

struct SettingsRow {
    enum class Kind { action, destructive, info, unavailable, themeCards, profileCard };
    Kind kind = Kind::action;
    QString name; // object name of the row
    char16_t icon = 0;
    QString title;
    QString subtitle; // the value of an information row
    std::function<void()> action;
};

struct SettingsSection {
    QString label; // empty: a card without a label
    std::vector<SettingsRow> rows;
    bool danger = false;
    bool highlighted = false;
};

struct SettingsCategory {
    QString id;
    QString title;
    QString subtitle;
    char16_t icon = 0;
    QString pageTitle;
    QString pageDescription;
    std::vector<SettingsSection> sections;
};

class SettingScreenOptionsController : public BaseController {
public:
    // Which screens exist: a path is asked before its row is offered.
    using RouteExists = std::function<bool(const QString& path)>;

    SettingScreenOptionsController(std::shared_ptr<ControllerDialogs> dialogs, RouteExists routeExists,
                                   std::shared_ptr<OfflineRuntimeService> offline);

    fw::Rx<QString> profileImageUrl;
    fw::Rx<QString> profilePhoneNumber;
    // Moves each time a row's screen hands back {"result": true}: the layouts rebuild.
    fw::Rx<int> revision{0};

    // The categories in their order; "System" only where the desktop offline queue runs.
    std::vector<SettingsCategory> categories();

    void handleImageCapture();
    QCoro::Task<void> navigateToShippingAddress();
    // The PIN screens of Security; each closes with {"result": true} once a PIN was saved.
    QCoro::Task<void> navigateToCreatePin();
    QCoro::Task<void> navigateToChangePin();
    QCoro::Task<void> navigateToSupportScreen();
    QCoro::Task<void> navigateToFaqs();
    QCoro::Task<void> navigateToComplaintSuggestionScreen();
    void navigateToTermConditions() { handlePrivacyPolicyClick(); }
    QCoro::Task<void> openDesktopSyncCenter();
    void handleLogout();
    QCoro::Task<void> navigateToDeleteAccount();
    // The theme cards: a tap on the active mode says so; the other switches the whole program.
    void chooseTheme(bool dark);

    // Finishes the photo change once its upload answered: saves it on the user, then the
    // success dialog; the session and the hub take the photo when its button is pressed.
    QCoro::Task<void> saveProfileImage(QString url);

protected:
    void onReady() override;

private:
    QCoro::Task<void> openRoute(QString path);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    RouteExists m_routeExists;
    std::shared_ptr<OfflineRuntimeService> m_offline;
};
