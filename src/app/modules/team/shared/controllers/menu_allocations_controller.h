// Which roles see each dashboard menu ("primary options") or each entry of the business side
// menu ("secondary options"). A role chip shows selected while the entry's list holds that role's
// code; a chip adds or removes its own code only, so any other value of a list ("ALL_ROLES",
// "CUSTOMER") stays in it. A save is confirmed first and told in the success dialog. Saves carry
// the access document's version, shared with the permission screen: a save made from an older
// version is refused.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/modules/team/shared/controllers/access_document_support.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

class MenuAllocationsController {
public:
    enum class Kind { primary, secondary };
    // `busy`: a save was still being answered; nothing was sent. `cancelled`: the confirmation
    // was declined; the edits stay.
    enum class SaveOutcome { saved, refused, conflict, failed, busy, cancelled };
    using StoreSaved = std::function<void(const Business&)>;

    struct Row {
        QString id;
        QString title;
    };
    struct Section {
        QString title;
        std::vector<Row> rows;
    };

    MenuAllocationsController(Kind kind, std::shared_ptr<ControllerDialogs> dialogs, StoreSaved storeSaved = {});

    QCoro::Task<bool> load();

    // Primary: the sections in show order, each with its own row (actionable and dynamic only)
    // and one row per item; sections with no row are left out.
    std::vector<Section> sections() const;
    // Secondary: one row per dynamic entry of the business side menu (the only entries a save
    // keeps in that area; the others come from the configuration).
    std::vector<Row> sideMenuRows() const;

    bool isChipSelected(const QString& menuId, const QString& role) const;
    void toggleAllocation(const QString& menuId, const QString& role);
    const std::map<QString, QStringList>& selectedAllocations() const { return m_selected; }

    QCoro::Task<SaveOutcome> save();
    const Business& business() const { return m_access.business; }

private:
    // The part of the business's access settings the screen edits.
    team_access::AccessPart part() const
    {
        return m_kind == Kind::primary ? team_access::AccessPart::dashboardAccess : team_access::AccessPart::sideMenus;
    }
    Kind m_kind;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    StoreSaved m_storeSaved;
    team_access::StoredAccess m_access;
    jsonio::JsonMap m_menus; // primary: section key → section; secondary: {"business": merged area}
    std::map<QString, QStringList> m_selected;
    bool m_loaded = false;
    bool m_saving = false;
};
