// Launchers to programs outside this one: a WhatsApp chat with a prefilled text for the
// customer-reach screens, the cost estimate of a message campaign, and an e-mail to the app's
// contact address for the support screen. Links go through the URL launcher, which opens only
// the schemes the app trusts (https, http to this machine, tel, mailto).
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <cstdint>
#include <optional>

class WhatsAppLauncherService {
public:
    // The chat link for a phone number (digits only are kept) and a message; none when the
    // number has no digit. Large-screen builds use the web client's send page, others the short
    // chat link.
    static std::optional<QUrl> chatLink(const QString& phoneNumber, const QString& message, bool largeScreen);
    // Whether the chat was opened; false without a digit in the number or when the launcher
    // refused it.
    static bool openChat(const QString& phoneNumber, const QString& message);
    // "~PKR " and the nearest whole number (halves away from zero) to n x 0.0473 x 280.
    static QString estimateCostPkr(int64_t messageCount);
};

class EmailLauncherService {
public:
    // A "mailto" link to the contact address; none when no address is configured.
    static std::optional<QUrl> composeLink(const QString& contactAddress);
    // Whether the e-mail program was reached; never fails outwards.
    static bool openEmailCompose();
};
