// The phone layout's team screens: the staff list (on the kit's listing page), the member form
// and a member's detail.
#pragma once

#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class ManageTeamController;
class CreateUpdateTeamController;
class DetailTeamController;
class QVBoxLayout;
struct User;
namespace fw {
template <typename T>
class ListModel;
}

class ManageTeamMobView : public QWidget {
public:
    explicit ManageTeamMobView(std::shared_ptr<ManageTeamController> controller, QWidget* parent = nullptr);
    ~ManageTeamMobView() override;

private:
    std::shared_ptr<ManageTeamController> m_controller;
    std::unique_ptr<fw::ListModel<User>> m_model;
    std::vector<fw::Subscription> m_bindings;
};

class CreateUpdateTeamMobView : public QWidget {
public:
    explicit CreateUpdateTeamMobView(std::shared_ptr<CreateUpdateTeamController> controller, QWidget* parent = nullptr);
    ~CreateUpdateTeamMobView() override;

private:
    std::shared_ptr<CreateUpdateTeamController> m_controller;
    std::vector<fw::Subscription> m_bindings;
};

class DetailTeamMobView : public QWidget {
public:
    explicit DetailTeamMobView(std::shared_ptr<DetailTeamController> controller, QWidget* parent = nullptr);
    ~DetailTeamMobView() override;

private:
    void showMember();

    std::shared_ptr<DetailTeamController> m_controller;
    std::vector<fw::Subscription> m_bindings;
    QVBoxLayout* m_cards = nullptr;
};
