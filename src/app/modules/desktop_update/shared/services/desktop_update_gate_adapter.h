// The sign-in flow's and the splash's update gate, answered by the update service.
#pragma once

#include "app/core/offline/desktop_update_service.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"

#include <memory>

class DesktopUpdateGateAdapter final : public DesktopUpdateGate {
public:
    explicit DesktopUpdateGateAdapter(std::shared_ptr<DesktopUpdateService> service) : m_service(std::move(service)) {}
    QCoro::Task<bool> enforceUpToDate(jsonio::Object appConfig) override
    {
        return m_service->enforceUpToDate(std::move(appConfig));
    }

private:
    std::shared_ptr<DesktopUpdateService> m_service;
};
