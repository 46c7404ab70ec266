// Outside links: telephone calls, map directions, the browser and the in-app web view. Every
// operation answers its failure text (nothing on success) for the caller to report. Addresses
// that come from records open only with the schemes the app trusts: https, http to this
// machine, tel and mailto.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

class QUrl;

// The platform's link handler; tests install a fake.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool canOpen(const QUrl& url) = 0;
    virtual bool open(const QUrl& url) = 0;
    // The in-app web view; the desktop build has no embedded browser, so its default hands the
    // page to the system browser.
    virtual bool openInWebView(const QUrl& url) = 0;
};

class UrlUtils {
public:
    static std::optional<QString> makePhoneCall(const QString& phoneNumber);
    // The number to dial: `text` without spaces, dashes and brackets when what is left is an
    // optional "+" and 3 to 15 digits; empty otherwise, so no call button is offered for it.
    static QString dialableNumber(const QString& text);
    static std::optional<QString> launchURLInBrowser(const QString& address);
    static std::optional<QString> launchInWebView(const QString& address);
    static std::optional<QString> openMap(double latitude, double longitude);
    // The privacy-policy page of the configured site address; empty when no site is configured.
    static QString privacyPolicyAddress();

    // The two directions links of `openMap`, in the order they are tried.
    static QUrl googleMapsDirections(double latitude, double longitude);
    static QUrl appleMapsDirections(double latitude, double longitude);
    static bool isAllowedLink(const QUrl& url);

private:
    friend struct UrlUtilsProbe; // puts a recording launcher in place of the system one
    // What opens links: the system's handlers.
    static std::shared_ptr<UrlLauncher>& launcherSlot();
    static UrlLauncher& launcher();
};
