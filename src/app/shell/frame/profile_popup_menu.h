// ProfilePopupMenu: the account menu of the top bar. A round avatar of the signed-in user that
// opens a floating menu under it, with an arrow pointing at it, listing the profile entries the
// configuration allows for the current profile kind and role in an upper and a lower group.
// An entry opens a screen, opens settings or signs the user out.
//
// The menu floats above the current route on the main window. Everything that navigates from
// inside it closes it first, so the next page never shows a stale menu; the menu registers its
// closer with WebOverlayPopupCoordinator for that. A tap outside closes it without pressing the
// control beneath; Escape does not.
//
// A failure of an entry's action ends the tap's task and reaches the log of failures that
// escape; the menu is already closed by then.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/models/dashboard_menu.h"
#include "framework/life_token.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

struct AppConfig;

// The screens the menu opens, registered in the service registry (fw::Registry) by the program's
// start-up (profile_menu_destinations.h). Without one (a menu shown alone) the entries that need
// it close the menu and open nothing.
class ProfileMenuDestinations {
public:
    virtual ~ProfileMenuDestinations() = default;
    virtual QCoro::Task<void> goToMyOrders(QWidget* viewportContext) = 0;
    virtual QCoro::Task<void> goToOrdersHistory() = 0;
    virtual QCoro::Task<void> goToCreditBookListing() = 0;
    virtual QCoro::Task<void> goToManageTables() = 0;
    virtual QCoro::Task<void> goToSettingsScreen() = 0;
    virtual QCoro::Task<void> goToChangeProfile() = 0;
    virtual QCoro::Task<void> goToManageBusiness() = 0;
};

// The customer sign-in shown over the current page ("ID_CDSM_LOGIN"); the sign-in part
// provides it. `open` completes when the pop-up has closed.
class CustomerSignInPopup {
public:
    virtual ~CustomerSignInPopup() = default;
    virtual QCoro::Task<void> open() = 0;
};

// The side panels beside the open menu (switching profile, managing businesses), provided by
// their part; without one, those entries do nothing on large screens.
class ProfileMenuSidePanels {
public:
    virtual ~ProfileMenuSidePanels() = default;
    // `closeMenu` closes the menu that opens the panel (and the panel with it), once a switch ends.
    virtual void openSwitchProfile(QWidget* menuEntry, const popup_menus::MenuGeometry& menu, std::function<void()> closeMenu) = 0;
    virtual void openManageBusiness(QWidget* menuEntry, const popup_menus::MenuGeometry& menu) = 0;
    // Removes both panels; safe when none is open.
    virtual void closeAll() = 0;
    // Whether `widget` lies in one of the open panels (a tap there does not close the menu).
    virtual bool contains(const QWidget* widget) const = 0;
};

// What the menu opens beyond itself, handed in by whoever builds the menu. An empty one leaves its
// entries as described above.
struct ProfileMenuPorts {
    std::shared_ptr<ProfileMenuSidePanels> sidePanels;
    std::shared_ptr<CustomerSignInPopup> customerSignIn;
};

struct ProfileMenuItems {
    std::vector<DrawerItem> top;
    std::vector<DrawerItem> bottom;
};

// The entries of the current profile `kind` ("user" or "business") that `role` may see on this
// layout (for a business, only those of its type), split by group in configuration order;
// entries of any other group are left out.
ProfileMenuItems profileMenuItemsFor(const AppConfig& config, const QString& kind, const QString& role,
                                     const QString& businessType, bool web);

class CachedNetworkImageCustomer;
class QGraphicsDropShadowEffect;
class QVariantAnimation;

class ProfilePopupMenu : public kit::Tappable<kit::Hoverable<QWidget>> {
public:
    // Reads the entries and the photo of the signed-in session.
    explicit ProfilePopupMenu(bool compactTrigger, QWidget* parent = nullptr);
    ProfilePopupMenu(bool compactTrigger, ProfileMenuPorts ports, QWidget* parent = nullptr);
    // With given entries and no photo (previews and tests).
    ProfilePopupMenu(bool compactTrigger, ProfileMenuItems items, QWidget* parent = nullptr);
    ProfilePopupMenu(bool compactTrigger, ProfileMenuItems items, ProfileMenuPorts ports, QWidget* parent = nullptr);
    ~ProfilePopupMenu() override;

    const ProfileMenuItems& items() const { return m_items; }
    bool isMenuOpen() const { return m_menuEntry != nullptr; }
    QWidget* menuEntry() const { return m_menuEntry; }
    // The open menu's rectangle (window coordinates), written on every opening.
    const popup_menus::MenuGeometry& menuGeometry() const { return m_geometry; }

    void showMenu();
    // Closes the side panels and the menu; with `updateState` the trigger returns to its idle look.
    void closeMenu(bool updateState = true);
    // Runs the action of one entry after 100 ms; a failure ends the task (the menu is closed).
    QCoro::Task<void> drawerItemClickAction(DrawerItem item);
    // Asks for confirmation and signs out.
    void handleLogout();
    // Closes every profile pop-up, then opens settings: the desktop's settings screen; in a large
    // layout in a browser window, the customer's account from a storefront page, else the settings
    // options.
    QCoro::Task<void> showDialogForSettings();

    // The width the entries need on one line (widest row plus 16).
    qreal contentWidth() const;

    QSize sizeHint() const override;

    // The user's photo inside the trigger (null when the signed-in user has no picture address).
    CachedNetworkImageCustomer* photo() const { return m_photo; }
    // How far the large trigger has moved toward its lit look (pointer over it or menu open) and
    // toward its open ring, 0..1; both move over 200 ms.
    qreal litLevel() const { return m_lit; }
    qreal openLevel() const { return m_open; }
    // The glow or faint shadow under the large trigger (null on the compact trigger).
    QGraphicsDropShadowEffect* glow() const { return m_glow; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hoverChanged(bool hovered) override;

private:
    void init();
    void buildPhoto(const QString& address);
    // A trigger made from the session reads the entries and the photo of whoever is signed in
    // now: the header holding it outlives a sign-out, and the next user must not get the last
    // user's entries (a cashier offered the owner's business panel).
    void followSession();
    // Moves the lit and open levels toward the trigger's state now.
    void followState();
    void applyGlow();
    void rowTapped(const DrawerItem& item);
    QCoro::Task<void> openManageBusinessAfterFrame();
    bool insidePopups(QWidget* widget) const;

    bool m_compact;
    bool m_fromSession = false;
    QString m_sessionKey; // the signed-in user and profile the entries and photo were read for
    ProfileMenuItems m_items;
    ProfileMenuPorts m_ports;
    QPointer<QWidget> m_menuEntry;
    popup_menus::MenuGeometry m_geometry;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    fw::Subscription m_theme;
    CachedNetworkImageCustomer* m_photo = nullptr;
    QGraphicsDropShadowEffect* m_glow = nullptr;
    QVariantAnimation* m_litFade = nullptr;
    QVariantAnimation* m_openFade = nullptr;
    qreal m_lit = 0;
    qreal m_open = 0;
};
