// The screens that decide what each role may do: the task permissions and menu of each feature
// for one role (large-screen and phone alike, the phone in one column), and the roles that see
// each dashboard menu or side-menu entry. Both load the access document when they open and save
// it with the version they loaded.
#pragma once

#include "app/models/business.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class FeatureTasksPermissionAssignmentController;
class MenuAllocationsController;
class QComboBox;
class QLineEdit;
class QVBoxLayout;
class QLabel;
namespace fw {
class Navigator;
}

class FeatureTasksPermissionView : public QWidget {
public:
    FeatureTasksPermissionView(std::shared_ptr<FeatureTasksPermissionAssignmentController> controller, fw::Navigator* navigator,
                               bool compact, QWidget* parent = nullptr);
    ~FeatureTasksPermissionView() override;

    void rebuild();

private:
    void start();

    std::shared_ptr<FeatureTasksPermissionAssignmentController> m_controller;
    fw::Navigator* m_navigator;
    bool m_compact;
    std::shared_ptr<fw::Rx<bool>> m_saving;
    QComboBox* m_roles = nullptr;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_status = nullptr;
    std::vector<fw::Subscription> m_bindings;
};

class MenuAllocationsView : public QWidget {
public:
    MenuAllocationsView(std::shared_ptr<MenuAllocationsController> controller, bool secondary, QWidget* parent = nullptr);
    ~MenuAllocationsView() override;

    void rebuild();

private:
    std::shared_ptr<MenuAllocationsController> m_controller;
    bool m_secondary;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_status = nullptr;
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
