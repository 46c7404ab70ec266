// The large-screen header: the top band of the desktop layouts.
//
// BaseCustomHeader lays out a leading element (the program's logo, or the menu button that opens
// and closes the sidebar), an optional centre part, an optional right part and an optional row
// end, either standalone (its own background, 70 high, optional bottom line, a 50 wide gap at the
// end) or embedded in the desktop shell's top band (no background, the band's height).
//
// CustomHeaderForLoggedInUser is a signed-in user's header: its row end holds the business quick
// options, an optional favourites button and the profile menu; with showLocation its centre
// holds the delivery location menu. SelectedLocationWithAuthOptionsHeader is a guest's
// storefront header: the logo, the location menu and a "Log in" button.
//
// The profile menu is built by its own component; the header asks for it through the builder
// registered in HeaderMenus (nothing is shown while none is registered). The location menu is the
// kit's location chip (LocationPopupMenu) unless another builder is registered for it.
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class TopBarMenuController;
struct AddressResult;

class QAbstractButton;
class CustomIcon;

// Builders of the menus a header shows, registered by the components that own them.
struct HeaderMenus {
    std::function<QWidget*(const QString& selectedLocation, std::function<void(const AddressResult&)> onSelected)> location;
    // The account menu; `compactTrigger`: the 40-high photo of a phone's header, else the ringed one.
    std::function<QWidget*(bool compactTrigger)> profile;
    // One set for the program: each menu's owner registers its builder once, every header reads it.
    static HeaderMenus& instance();
};

class BaseCustomHeader : public QWidget {
public:
    ~BaseCustomHeader() override;

    bool isEmbedded() const { return m_embedded; }
    bool showsBottomBorder() const { return m_showBottomBorder; }
    // The leading element: the logo tile or the sidebar menu button.
    QWidget* leading() const { return m_leading; }

protected:
    BaseCustomHeader(bool showBottomBorder, bool embedInWebShellTopBand, QWidget* parent);

    struct Parts {
        QWidget* centre = nullptr;
        QWidget* right = nullptr;
        QWidget* rowEnd = nullptr;
        bool sidebarMenuButton = false;
        std::function<void()> onSidebarMenuToggle; // empty: the button does nothing
    };
    void build(Parts parts);

    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* logoWidget();
    QWidget* sidebarMenuButton(std::function<void()> onToggle);

    bool m_showBottomBorder;
    bool m_embedded;
    QWidget* m_leading = nullptr;
    fw::Subscription m_themeSub;
};

struct LoggedInHeaderOptions {
    bool showBottomBorder = true;
    bool embedInWebShellTopBand = false;
    bool showLocation = false;
    QString selectedLocation;
    std::function<void(const AddressResult&)> onLocationSelected;
    std::function<void()> onFavouritesClick; // empty: no favourites button
    bool favouritesFilterApplied = false;
    bool showWebSidebarMenuButton = false;
    std::function<void()> onWebSidebarMenuToggle;
    // Accepted for callers that pass them; the header has no right part.
    std::optional<bool> showRegisterNewAccountContent;
    std::function<void()> onRegisterNewAccountClick;
    // The business sidebar's menus: the quick options show them, and the menu button toggles the
    // sidebar when no toggle of its own is given. None: no quick options.
    std::shared_ptr<TopBarMenuController> topBarMenu;
};

// The phone shell's header band: the header's surface, brand wash and bottom rule drawn once
// across the whole width, so the menu button and the header beside it stand on one band.
// Object name "phoneShellHeader".
class PhoneHeaderBand : public QWidget {
public:
    explicit PhoneHeaderBand(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};

class CustomHeaderForLoggedInUser : public BaseCustomHeader {
public:
    explicit CustomHeaderForLoggedInUser(LoggedInHeaderOptions options = {}, QWidget* parent = nullptr);
};

struct GuestHeaderOptions {
    std::function<void()> onLogIn;
    std::function<void()> onSignUp; // accepted, not used
    bool showSignUp = false;        // accepted, not used
    QString selectedLocation;
    bool showLocation = false;
    std::function<void(const AddressResult&)> onLocationSelected;
    bool showBottomBorder = true;
    bool embedInWebShellTopBand = false;
};

class SelectedLocationWithAuthOptionsHeader : public BaseCustomHeader {
public:
    explicit SelectedLocationWithAuthOptionsHeader(GuestHeaderOptions options, QWidget* parent = nullptr);
};

// The dark favourites pill of the signed-in header: fixed colours whatever the theme; a filled
// heart with a check badge while the favourites filter is applied.
class FavouritesButton : public QWidget {
public:
    FavouritesButton(bool filterApplied, std::function<void()> onTap, QWidget* parent = nullptr);
    bool filterApplied() const { return m_applied; }
    // The screen whose filter it is says when it turns on or off.
    void setFilterApplied(bool applied);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_applied;
    bool m_pressed = false;
    std::function<void()> m_onTap;
};
