// The side panels beside the open profile menu on large screens: switching the default profile
// and managing businesses. Each lists profiles, searches them by name (lower-cased "contains"),
// and acts on the tapped one; both close with the menu, and each replaces an earlier panel of
// its own kind. The lists come from sources registered in the service registry by the parts
// that own profile switching and business editing.
#pragma once

#include "app/shell/frame/profile_popup_menu.h"
#include "framework/rx.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>

#include <memory>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

struct Business;

// One row of a side panel: a business (with its address) or the user's personal profile (with
// e-mail and phone).
struct SidePanelProfile {
    QString id;
    QString name;
    QString subtitle;
    QString imageUrl;
    bool isBusiness = true;
    bool inactive = false;
    QString phone; // the business list's line under the address
    // The business the row stands for (its head-office or branch pill); null for a person.
    std::shared_ptr<const Business> business;
};

class SwitchProfileSource {
public:
    virtual ~SwitchProfileSource() = default;
    // The profiles the user may switch to, newest first; throws on failure.
    virtual QCoro::Task<std::vector<SidePanelProfile>> loadProfiles() = 0;
    // The id of the current default profile.
    virtual QString selectedId() const = 0;
    // Makes the profile the default one and reloads the dashboard.
    virtual QCoro::Task<void> switchTo(SidePanelProfile profile) = 0;
};

// A side panel's load that failed and has already told the user why: the panel keeps the rows it
// showed and shows no message of its own.
struct SidePanelLoadTold : std::runtime_error {
    SidePanelLoadTold() : std::runtime_error("the load failed and said so") {}
};

class ManageBusinessSource {
public:
    virtual ~ManageBusinessSource() = default;
    // The businesses, newest first; throws on failure (SidePanelLoadTold when already told).
    virtual QCoro::Task<std::vector<SidePanelProfile>> loadBusinesses() = 0;
    virtual bool isSystemAdmin() const = 0;
    // Opens the business in the editor (called after every profile pop-up has closed).
    virtual QCoro::Task<void> openForEdit(SidePanelProfile business) = 0;
    virtual QCoro::Task<void> startCreate() = 0;
    // The busy flag of the controller the last loaded list came from: set while one of its
    // businesses is opened for editing or created. None when the source keeps no such flag.
    virtual std::shared_ptr<const fw::Rx<bool>> busy() { return {}; }
};

// Which filter rows a search text keeps: those whose lower-cased name contains it, in order.
std::vector<SidePanelProfile> filterProfiles(const std::vector<SidePanelProfile>& all, const QString& text);
// The outer boxes of the placeholder rows a side panel shows while its list loads, at a width.
std::vector<QRectF> sidePanelPlaceholderRows(qreal width);

class ProfileSidePanelsOverlay final : public ProfileMenuSidePanels {
public:
    void openSwitchProfile(QWidget* menuEntry, const popup_menus::MenuGeometry& menu, std::function<void()> closeMenu) override;
    void openManageBusiness(QWidget* menuEntry, const popup_menus::MenuGeometry& menu) override;
    void closeAll() override;
    bool contains(const QWidget* widget) const override;

    QWidget* switchProfilePanel() const { return m_switch; }
    QWidget* manageBusinessPanel() const { return m_manage; }
    void closeSwitchProfile();
    void closeManageBusiness();

private:
    QPointer<QWidget> m_switch;
    QPointer<QWidget> m_manage;
};
