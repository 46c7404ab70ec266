// The two screens that edit, per platform-team role, the console's access block
// ("systemAdminDashboardAccess" of the app configuration): which sidebar menus the role may open
// (allocations) and which console tasks it may perform (permissions).
//
// Each keeps its edits until "Save", which writes the block through the app-configuration API.
// The configuration in force changes only once the back end has accepted the block (to the
// configuration it answers), so a refused save leaves no unsaved right in force. A save starts
// from the block in force and lays only its own kind of edit over it (allocation lists, or task
// role lists), so saving one screen never undoes what the other saved meanwhile.
#pragma once

#include "app/base/json/json_map.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace sa_role_access {

// The roles these screens edit: the platform-team roles without the system administrator, who
// opens every menu and holds every task regardless.
const QStringList& platformRoles();

// A role added at the end of `roles`, or taken out when it is there.
QStringList toggled(QStringList roles, const QString& role);

} // namespace sa_role_access

class SaRoleAllocationsController : public fw::Controller {
public:
    SaRoleAllocationsController();

    fw::Rx<QString> selectedRole{QStringLiteral("SA_CTO")};
    fw::Rx<bool> saving{false};
    // Raised with every change of the sections, so the screen redraws.
    fw::Rx<int> revision{0};

    struct Entry {
        QString id;
        QString title;
        bool allocated = false;
    };
    // Section keys by "showOrder" (a missing one counts as 0).
    QStringList sectionKeys() const;
    QString sectionTitle(const QString& key) const;
    bool sectionAllocated(const QString& key) const;
    std::vector<Entry> items(const QString& key) const;

    void toggleAllocation(const QString& sectionKey, const std::optional<QString>& itemId = std::nullopt);
    QCoro::Task<void> init();
    QCoro::Task<void> save();

    // The edited sections; for tests.
    const jsonio::JsonMap& sections() const { return m_sections; }

protected:
    void onReady() override;

private:
    jsonio::JsonMap m_sections;
};

class SaRolePermissionsController : public fw::Controller {
public:
    fw::Rx<QString> selectedRole{QStringLiteral("SA_CTO")};
    fw::Rx<bool> saving{false};
    fw::Rx<int> revision{0};

    struct Task {
        QString optionName;
        QString description;
        bool allowed = false;
    };
    int featureCount() const;
    QString featureName(int feature) const;
    std::vector<Task> tasks(int feature) const;

    void toggleTask(int feature, int task);
    QCoro::Task<void> init();
    QCoro::Task<void> save();

    // The feature list as the screen edits it ({featureId, featureName, featureDescription,
    // tasks}); for tests.
    const jsonio::JsonList& features() const { return m_features; }

protected:
    void onReady() override;

private:
    void reloadFeatures();

    jsonio::JsonList m_features;
};
