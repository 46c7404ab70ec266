// The large-screen team screen: the list panel (role tabs, search, table or cards, pages) beside
// the member form.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "framework/rx.h"

class ManageRolesWebController;
class TeamMemberTableSource;
class QListView;
class QStackedWidget;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace fw {
template <typename T>
class ListModel;
}
namespace grid {
class DataTableArea;
class QdPaginationBar;
} // namespace grid
struct User;

class ManageRolesWebView : public QWidget {
public:
    explicit ManageRolesWebView(std::shared_ptr<ManageRolesWebController> controller, QWidget* parent = nullptr);
    ~ManageRolesWebView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showList();
    void rebuildTabs();
    void placePanels();
    void fitColumns();

    std::shared_ptr<ManageRolesWebController> m_controller;
    std::unique_ptr<TeamMemberTableSource> m_source;
    std::unique_ptr<fw::ListModel<User>> m_cards;
    std::vector<fw::Subscription> m_bindings;
    fw::Rx<bool> m_tableLoading{false};
    QWidget* m_listPanel = nullptr;
    QWidget* m_formPanel = nullptr;
    QWidget* m_back = nullptr;
    QHBoxLayout* m_tabs = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_mode = nullptr;
    QStackedWidget* m_body = nullptr;
    grid::DataTableArea* m_table = nullptr;
    QListView* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_capNotice = nullptr;
    grid::QdPaginationBar* m_pager = nullptr;
};
