// Which roles see each dashboard menu ("primary options") or each entry of the business side
// menu ("secondary options"), edited on the business the screen was handed. A role chip shows
// selected while the entry's list holds that role's code; a chip adds or removes its own code
// only, so any other value of a list ("ALL_ROLES", "CUSTOMER") stays in it. A save is confirmed
// first, sent as one patch of the business and told in the success dialog.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

class MenuAllocationsController {
public:
    enum class Kind { primary, secondary };
    // `busy`: a save was still being asked or answered; nothing was sent. `cancelled`: the
    // confirmation was declined; the edits stay in the business held.
    enum class SaveOutcome { saved, failed, busy, cancelled };
    using StoreSaved = std::function<void(const Business&)>;

    struct Row {
        QString id;
        QString title;
    };
    struct Section {
        QString title;
        std::vector<Row> rows;
    };

    // `business`: the business to edit (a route's "business" argument, or the session's business
    // for a pop-up); none stands for an empty business, which starts from the configuration's
    // menus and whose save fails for want of an id.
    MenuAllocationsController(Kind kind, std::shared_ptr<ControllerDialogs> dialogs, std::optional<Business> business,
                              StoreSaved storeSaved = {});

    // Lists the menus of the business held and takes their role lists as the selections.
    void load();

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
    const Business& business() const { return m_business; }

private:
    Kind m_kind;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    StoreSaved m_storeSaved;
    Business m_business;
    jsonio::JsonMap m_menus; // primary: section key → section; secondary: {"business": merged area}
    std::map<QString, QStringList> m_selected;
    bool m_loaded = false;
    bool m_saving = false;
};
