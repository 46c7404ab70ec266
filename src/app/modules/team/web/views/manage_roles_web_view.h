// The large-screen team screen: the staff list (role tabs, search, a table with each member's
// actions or a grid of cards, pages) beside the member form; a narrow window shows the form alone
// while a member is open.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "framework/rx.h"
#include "framework/controller_view.h"

class ManageRolesWebController;
namespace fw {
template <typename T>
class ListModel;
}
struct User;

class ManageRolesWebView : public fw::ControllerView<ManageRolesWebController> {
public:
    explicit ManageRolesWebView(std::shared_ptr<ManageRolesWebController> controller, QWidget* parent = nullptr);
    ~ManageRolesWebView() override;

private:
    QWidget* listPanel();
    QWidget* formPanel(QWidget* parent);

    std::unique_ptr<fw::ListModel<User>> m_cards;
    std::vector<fw::Subscription> m_bindings;
};
