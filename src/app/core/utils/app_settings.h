// AppSettings: the environment settings the rest of the program reads as plain values (REST and
// socket roots, support contacts, layout switches, theme colours) and the observable dark mode.
// FormConstants: the form length limits. Both are applied once at start-up.
#pragma once

#include "app/theme/brand_colors.h"

#include "framework/rx.h"
#include "framework/signal.h"

#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtGui/QRgb>

// Lenient readers of environment-map entries.
namespace env_read {
// An integer above 0; another number above 0 truncated; a text that parses to an integer above 0.
int positiveInt(const QVariant& value, int fallback);
// The text trimmed; the fallback when missing or empty.
QString text(const QVariant& value, const QString& fallback);
// A bool itself; "true"/"1"/"yes" true, "false"/"0"/"no" false; anything else (missing too) true.
bool lenientBool(const QVariant& value);
// A bool itself; anything else the fallback.
bool plainBool(const QVariant& value, bool fallback);
} // namespace env_read

class AppSettings {
public:
    static inline QVariantMap enviromentSetupMap;
    static inline bool enableBusinessLevelRating = false;
    static inline bool useWebViewportResponsiveLayout = true;
    static inline bool forceDesktopWebLikeUi = true;
    static inline QString envType;
    static inline bool useMiddleware = true;
    static inline QString supportEmail;
    static inline QString supportWhatsapp;
    static inline bool apiAuthEnabled = true;
    static inline bool mobileBusinessMode = false;
    static inline bool webBusinessMode = false;
    static inline const QString imageStorageType = QStringLiteral("ImageStorageType.bucket");

    // The brand's colours, held by the theme that paints with them.
    using ThemeColors = BrandColors;
    static inline ThemeColors& colors = brandColors();

    // The REST root (no trailing "/"), empty while none is bound or when the configured one was
    // refused.
    static QString restRoot();
    // Announced with the new root each time the settings are applied; the HTTP clients rebind
    // their URL tables and rebuild themselves on it.
    static fw::Signal<const QString&>& restRootChanged();

    static fw::Rx<bool>& isDarkMode();
    // Announced by applyCurrentTheme with forceUpdate; the theme applier rebuilds the views.
    static fw::Signal<bool /*isDark*/, bool /*forceUpdate*/>& themeApplied();

    // Applies the environment map (see the .cpp for the order of steps).
    static void applyAppSettings(const QVariantMap& environment, const QVariantMap& formConstants = {});
    static QString resolveSocketBaseUrl();

    static void loadSavedThemeFromPrefs();
    static void changeTheme();
    static void applyCurrentTheme(bool forceUpdate = false);

    // The development host of mobile builds when the map names none.
    static inline const QString kDefaultMobileLanHost = QStringLiteral("192.168.1.10");
    // The switch that lets a development map name a plain-HTTP root on another machine.
    static inline const QString kAllowInsecureRootKey = QStringLiteral("allowInsecureDevelopmentRoots");
};

class FormConstants {
public:
    static inline int nameFieldMinLength = 5;
    static inline int nameFieldMaxLength = 50;
    static inline int addressFieldMinLength = 30;
    static inline int addressFieldMaxLength = 250;
    static inline QVariantMap formConstantsMap;

    // Takes "lengthConstants" -> "nameField"/"addressField" -> "minLength"/"maxLength"; a missing
    // member keeps the limit already held.
    static void applyAppSettings(const QVariantMap& formConstants);
};
