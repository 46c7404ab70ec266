// What this feature gives the rest of the program: the create flow, and the source of the
// large-screen business side panel, which loads, opens and adds through a ManageBusinessController
// of its own (made at each load, never the one of an open "/business/manage").
#pragma once

#include "app/shell/frame/profile_side_panels.h"

#include <memory>

class ManageBusinessController;
class BusinessCreateFlow;

class ManageBusinessSideSource final : public ManageBusinessSource {
public:
    explicit ManageBusinessSideSource(std::shared_ptr<BusinessCreateFlow> createFlow);

    QCoro::Task<std::vector<SidePanelProfile>> loadBusinesses() override;
    bool isSystemAdmin() const override;
    QCoro::Task<void> openForEdit(SidePanelProfile business) override;
    QCoro::Task<void> startCreate() override;
    std::shared_ptr<const fw::Rx<bool>> busy() override;

private:
    std::shared_ptr<ManageBusinessController> controller();

    std::shared_ptr<BusinessCreateFlow> m_createFlow;
    std::shared_ptr<ManageBusinessController> m_controller;
};

namespace fw {
class Registry;
}

// Into the program's registry unless another is given (a test's).
void wireManageBusinessServices(fw::Registry* registry = nullptr);
