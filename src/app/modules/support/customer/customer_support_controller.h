// The customer support page's controller: the ways to reach the support team that this
// installation names (e-mail, web site, live chat, social pages), and opening each outside the
// program. Nothing is sent from here; a way that could not be opened says so once.
#pragma once

#include "app/modules/base/base_controller.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

class CustomerSupportController : public BaseController {
public:
    // The addresses the installation configures; an empty one is a way the page does not offer.
    struct Contacts {
        QString email;
        QString website;
        QString liveChat;
        QString instagram;
        QString facebook;
        QString youtube;
    };

    CustomerSupportController();
    explicit CustomerSupportController(Contacts contacts);

    // From the operator's settings: the support e-mail, the site, the live-chat page and the
    // social handles turned into their pages. Only https pages and a well-formed address are kept.
    static Contacts configuredContacts();
    // The page of a social handle ("@our.kitchen" or "our.kitchen") on a network's site; none for
    // a handle with anything but letters, digits, dots, dashes and underscores.
    static std::optional<QString> socialPage(const QString& network, const QString& handle);

    const Contacts& contacts() const { return m_contacts; }

    // The system browser; a refusal of the launcher shows the snackbar.
    void openUrl(const QString& address);
    // The live-chat page inside the program (the desktop hands it to the browser).
    void openInAppWebView();
    // A new message to the support address in the e-mail program.
    void openEmail();

private:
    void showOpenFailedSnackbar();

    Contacts m_contacts;
    QDateTime m_snackbarUntil;
};
