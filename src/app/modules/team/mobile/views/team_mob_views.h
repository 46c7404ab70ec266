// The phone layout's team screens: the staff list (on the kit's listing page), the member form
// and a member's detail.
#pragma once

#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

// Declares three widgets, each built on fw::ControllerView around a shared controller that its
// constructor takes. The controllers and the model type are forward-declared, so including this
// header does not pull in their definitions. Each view holds its subscriptions as a member, so
// they go with the view when it is destroyed.
class ManageTeamController;
class CreateUpdateTeamController;
class DetailTeamController;
class QVBoxLayout;
struct User;
namespace fw {
template <typename T>
class ListModel;
}

class ManageTeamMobView : public fw::ControllerView<ManageTeamController> {
public:
    explicit ManageTeamMobView(std::shared_ptr<ManageTeamController> controller, QWidget* parent = nullptr);
    // Defined out of line because destroying m_model needs the complete ListModel type, which is
    // incomplete here.
    ~ManageTeamMobView() override;

private:
    std::unique_ptr<fw::ListModel<User>> m_model;
    std::vector<fw::Subscription> m_bindings;
};

class CreateUpdateTeamMobView : public fw::ControllerView<CreateUpdateTeamController> {
public:
    explicit CreateUpdateTeamMobView(std::shared_ptr<CreateUpdateTeamController> controller, QWidget* parent = nullptr);
    ~CreateUpdateTeamMobView() override;

private:
    std::vector<fw::Subscription> m_bindings;
};

class DetailTeamMobView : public fw::ControllerView<DetailTeamController> {
public:
    explicit DetailTeamMobView(std::shared_ptr<DetailTeamController> controller, QWidget* parent = nullptr);
    ~DetailTeamMobView() override;

private:
    void showMember();

    std::vector<fw::Subscription> m_bindings;
    QVBoxLayout* m_cards = nullptr;
};
