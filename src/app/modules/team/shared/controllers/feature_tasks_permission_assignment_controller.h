// One role at a time: which tasks of each feature the role may perform and whether the feature's
// menu shows in its sidebar. Edits stay in working copies until Save, which sends the whole
// access document with the version it was loaded at: a save made from an older version than the
// back end holds is refused, so another manager's edits are never overwritten unseen. The
// document is read from the back end on opening, not from the session's cached business.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/modules/team/shared/controllers/access_document_support.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class FeatureTasksPermissionAssignmentController {
public:
    struct Task {
        QString optionId;
        QString optionName;
        QString description;
        QString errorMessage;
        QStringList permissionsByRoles;
    };
    struct Feature {
        QString featureId;
        QString featureName;
        QString featureDescription;
        std::vector<Task> tasks;
    };
    // A section of the screen: its rows are features (or menu entries without tasks).
    struct Section {
        QString sectionKey; // the document's key, or "_other_modules"
        QString title;
        std::vector<Feature> rows;
    };
    enum class SaveOutcome { saved, refused, conflict, failed };
    // What a saved business changes in the session; the program's own by default.
    using StoreSaved = std::function<void(const Business&)>;

    // `openedForRole`: the role the screen was opened for (a member's role); empty starts on the
    // first offered role.
    explicit FeatureTasksPermissionAssignmentController(QString openedForRole = QString(), StoreSaved storeSaved = {});

    // Reads the session's default business's access document; a failure is shown and answered.
    QCoro::Task<bool> load();

    // Owner and admin only: a role with no such right could otherwise grant itself every task.
    static bool mayEditPermissions();

    QString selectedRole;
    const QStringList& roleCodes() const { return m_roleCodes; }
    const std::vector<Feature>& features() const { return m_features; }
    const jsonio::Object& workingMenus() const { return m_menus.get(); }

    // The search box's text; matching is on trimmed, lower-cased text.
    void onSearchChanged(const QString& text);
    const QString& searchText() const { return m_search; }
    std::vector<Feature> filteredFeatureList() const;
    // The sections to show for the search: the menu sections in show order (the dashboard and
    // the hidden sections left out), then "Other modules" with every feature no row shows.
    std::vector<Section> groupedPermissionSections() const;

    bool isTaskSelected(const QString& optionId) const;
    void toggleTaskSelection(const QString& optionId);
    bool hasDashboardMenuForFeature(const QString& featureId) const;
    bool isFeatureMenuAllocatedForSelectedRole(const QString& featureId) const;
    void toggleFeatureMenuAllocation(const QString& featureId);
    // Something was toggled since the load or the last save.
    bool hasChanges() const { return m_dirty; }

    // The document Save sends: every working section with the features' edited tasks written in.
    jsonio::Object documentForSave() const;
    QCoro::Task<SaveOutcome> savePermissions();

    // The eight roles of a business a task or menu can be given to.
    static const QStringList& assignableRoles();

private:
    Task* findTask(const QString& optionId);
    const Task* findTask(const QString& optionId) const;

    QString m_openedForRole;
    QString m_search;
    StoreSaved m_storeSaved;
    team_access::StoredAccess m_access;
    QStringList m_roleCodes;
    std::vector<Feature> m_features;
    jsonio::JsonMap m_menus;
    bool m_loaded = false;
    bool m_dirty = false;
};
