// The screens that decide what each role may do: the task permissions and menu of each feature
// for one role (large-screen and phone alike, the phone in one column), and the roles that see
// each dashboard menu or side-menu entry. The permission screen loads the access document when it
// opens and saves it with the version it loaded; the allocation screens edit the business they
// are handed and save it as it stands.
#pragma once

#include "app/models/business.h"
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class MenuAllocationsController;
class QComboBox;
class QLineEdit;
class QVBoxLayout;
class QLabel;
class QPushButton;
namespace fw {
class Navigator;
}
namespace kit {
class CustomSearchField;
class SelectorBox;
} // namespace kit
namespace kitcards {
class CustomExpansionTile;
struct ExpansionMemory;
struct ExpansionTileOptions;
} // namespace kitcards

class FeatureTasksPermissionView : public QWidget {
public:
    FeatureTasksPermissionView(std::shared_ptr<FeatureTasksPermissionAssignmentController> controller, fw::Navigator* navigator,
                               bool compact, QWidget* parent = nullptr);
    ~FeatureTasksPermissionView() override;

    void rebuild();

private:
    void start();
    // The phone's role sheet: one row per role, the current one checked; a row makes it the role.
    void openRoleSheet();
    // The large screen's role menu, under the role's box: one row per role, the current one checked.
    void openRoleMenu();
    QWidget* featureCard(const FeatureTasksPermissionAssignmentController::Feature& feature, const QString& sectionKey,
                         QWidget* parent);
    // The card's one expandable tile of `title` over `body`: it opens as it was last seen on this
    // screen under `key` (else as `openByDefault`), and is kept for the next rebuild to see.
    void holdInTile(QWidget* card, const QString& key, bool openByDefault, kitcards::ExpansionTileOptions options,
                    QWidget* title, QWidget* body);

    std::shared_ptr<FeatureTasksPermissionAssignmentController> m_controller;
    fw::Navigator* m_navigator;
    bool m_compact;
    bool m_loaded = false;
    std::shared_ptr<fw::Rx<bool>> m_saving;
    // Open states the user chose, and those of the tiles on screen, by tile key.
    std::shared_ptr<kitcards::ExpansionMemory> m_memory;
    QHash<QString, bool> m_seen;
    std::vector<std::pair<QString, QPointer<kitcards::CustomExpansionTile>>> m_tiles;
    QWidget* m_sideMenu = nullptr;
    QWidget* m_toolbar = nullptr;
    QWidget* m_info = nullptr;
    // The role's box: on a phone it opens the "Select role" sheet, on a large screen a menu.
    kit::SelectorBox* m_roleBox = nullptr;
    fw::FormField m_searchText;
    kit::CustomSearchField* m_search = nullptr;
    QVBoxLayout* m_rows = nullptr;
    std::vector<fw::Subscription> m_bindings;
};

// The side-menu allocation screen as a pop-up over the permission screen; done when it closes.
QCoro::Task<void> openSideMenuAllocationPopup(fw::Navigator* navigator);

class MenuAllocationsView : public QWidget {
public:
    // `navigator`: where the bar's back arrow closes the screen (none: the arrow does nothing).
    MenuAllocationsView(std::shared_ptr<MenuAllocationsController> controller, bool secondary,
                        fw::Navigator* navigator = nullptr, QWidget* parent = nullptr);
    ~MenuAllocationsView() override;

    void rebuild();

private:
    std::shared_ptr<MenuAllocationsController> m_controller;
    bool m_secondary;
    // Which rows are open, kept when the rows are built again (a change of look).
    std::shared_ptr<kitcards::ExpansionMemory> m_memory;
    QVBoxLayout* m_rows = nullptr;
    std::vector<fw::Subscription> m_bindings;
};

// The business the allocation hub works on: the one it was opened with (the session's default
// business otherwise), replaced by the one an allocation screen hands back after a save.
struct MenuAllocationsHub {
    explicit MenuAllocationsHub(std::optional<Business> opened);
    Business business;
};

// The side menu's activity allocation entry: the hub in a pop-up over the current screen.
QCoro::Task<void> showMenuAllocationsPopup(Business business);

// The hub of the two allocation screens: dashboard menus and side menus.
class MenuAllocationsHubView : public QWidget {
public:
    // `popup`: the hub is itself a pop-up and opens the two screens as pop-ups too.
    MenuAllocationsHubView(std::shared_ptr<MenuAllocationsHub> hub, fw::Navigator* navigator, bool popup = false,
                           QWidget* parent = nullptr);

private:
    std::shared_ptr<MenuAllocationsHub> m_hub;
};
