// DrawerData: the slide-in navigation drawer of the mobile business dashboard. It lists the
// drawer entries prepared from the configured menus, adds Settings and Logout when the
// configuration lacks them, and turns a tap into a screen change, a theme switch, the browser
// page of the privacy policy or the sign-out.
//
// A tap closes the drawer first (through the dashboard that holds it, when that screen is
// shown), waits 300 ms for the drawer to slide away and then acts. The action never touches the
// drawer itself, so it runs to the end even when the drawer is gone by then.
#pragma once

#include "app/models/dashboard_menu.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

#include <qcoro/qcorotask.h>

// What the drawer needs of the mobile business dashboard that places it in its drawer slot. The
// dashboard's controller registers it in the service registry (fw::Registry); while none is
// registered, closing is skipped and the logout entry only logs that nobody can sign out.
class BusinessDashboardDrawerOwner {
public:
    virtual ~BusinessDashboardDrawerOwner() = default;
    // Closes the dashboard's drawer; does nothing when the dashboard screen is not shown.
    virtual void closeDrawer() = 0;
    // Asks for confirmation, then signs out.
    virtual void handleLogout() = 0;
};

class DrawerData : public QWidget {
public:
    static inline const QString kSettingsId = QStringLiteral("ID_BDSM_SETTINGS");
    static inline const QString kLogoutId = QStringLiteral("ID_BDSM_LOGOUT");

    // The entries of the current profile kind (NavigationItemsContent).
    explicit DrawerData(QWidget* parent = nullptr);
    // The given prepared entries, as they would come from the configuration.
    explicit DrawerData(std::vector<DrawerItem> prepared, QWidget* parent = nullptr);

    // `prepared` with Settings appended when no entry is "ID_BDSM_SETTINGS", then Logout when no
    // entry of `prepared` (as given) is "ID_BDSM_LOGOUT"; both with an empty icon, shown at the
    // bottom. The order of `prepared` is kept.
    static std::vector<DrawerItem> withSettingsAndLogout(std::vector<DrawerItem> prepared);
    // The drawer's width on a screen of that width: 70 % of it, not scaled. The screen is the
    // widget the drawer is placed in (the window when it has no parent).
    static int drawerWidthFor(int screenWidth);
    // What a tap on the entry `id` does: close, wait, act. Touches no drawer.
    static QCoro::Task<void> onItemTap(QString id);

    const std::vector<DrawerItem>& entries() const { return m_entries; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void restyle();
    void followWindowWidth();

    std::vector<DrawerItem> m_entries;
    QPointer<QWidget> m_watchedWindow;
    fw::Subscription m_theme;
};
