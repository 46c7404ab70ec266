// The platform-wide app configuration: the published version and desktop-update settings, the
// revision used to detect changes, the two dashboard access templates, notification rules and
// texts, own-order tabs, reason and category lists, units, form-field settings, onboarding slides
// and images.
//
// Every section that a document lacks (absent or null) takes the built-in value; a present but
// empty section stays empty; a value of the wrong kind fails the whole parse. toMap writes every
// key that fromMap reads, so a record written and read back is equal.
#pragma once

#include "app/models/config/access_config.h"
#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"

#include <QtCore/QString>

#include <cstdint>

struct AppConfig {
    // Every field at its built-in value; the same as empty().
    AppConfig();
    static AppConfig empty() { return AppConfig(); }

    QString appVersion = QStringLiteral("0.0.1");
    QString desktopUpdateUrl;
    QString minDesktopVersion;
    bool forceDesktopUpdate = true;
    QString desktopReleaseNotes;
    // The revision of the built-in configuration, which a program that has none cached asks to sync from.
    static constexpr int64_t kBuiltInRevision = 1;
    int64_t configRevision = kBuiltInRevision;
    bool forceLogoutOnConfigSync = false;
    jsonio::JsonMap customerDashboardSideMenus;
    BusinessDashboardAccessConfig::Ptr businessDashboardAccess;
    SystemAdminDashboardAccessConfig::Ptr systemAdminDashboardAccess;
    jsonio::JsonMap senderReceiverOrderNotifications;
    jsonio::JsonMap orderNotificationMessagesByRecipient;
    jsonio::JsonMap senderReceiverReservationNotifications;
    jsonio::JsonMap myOrderStatusMap;
    jsonio::JsonMap formFieldsConfig;
    jsonio::JsonList expenseCategories;
    jsonio::JsonList orderRejectionReasons;
    jsonio::JsonList orderRefundReasons;
    jsonio::JsonList productWasteReasons;
    jsonio::JsonList appUnits;
    jsonio::JsonList leaveTypes;
    jsonio::JsonList leaveStatuses;
    jsonio::JsonList payrollStatuses;
    jsonio::JsonMap appImagesData;
    jsonio::JsonMap oneTimePasswordConfig;
    jsonio::JsonList onBoardingData;
    jsonio::JsonMap appTranslations;
    jsonio::JsonList appCategories;
    jsonio::JsonMap productCategories;

    // The record from a decoded document; a value of the wrong kind fails (status).
    static AppConfig fromMap(const jsonio::Object& document, jsonio::ReadStatus& status);
    // The revision as an integer of at least 1 from any value (nullptr: absent).
    static int64_t parseConfigRevision(const jsonio::Value* value);

    // The 29 keys in their fixed order.
    jsonio::Object toMap() const;
    QString toString() const;

    friend bool operator==(const AppConfig& a, const AppConfig& b);

private:
    struct Blank {};
    explicit AppConfig(Blank);
};
