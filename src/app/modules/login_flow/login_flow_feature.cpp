/*
 * Describes the sign-in flow as a Feature record: wireLoginFlowServices sets up its services, and
 * LoginUsersApi, DesktopUpdateGate and BusinessDayBootstrap are the ports it names.
 */
#include "app/modules/login_flow/login_flow_feature.h"

#include "app/core/session/login_finalize.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/shell/feature.h"

Feature loginFlowFeature()
{
    return {.name = QStringLiteral("sign-in flow"),
            .services = wireLoginFlowServices,
            .ports = {fw::Port::of<LoginUsersApi>(), fw::Port::of<DesktopUpdateGate>(), fw::Port::of<BusinessDayBootstrap>()}};
}
