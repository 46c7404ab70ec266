#include "app/modules/login_flow/login_flow_feature.h"

#include "app/core/session/login_finalize.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"

using AppPages::Access;
using AppPages::PageRow;
using AppPages::Wrap;

Feature loginFlowFeature()
{
    Feature feature;
    feature.name = QStringLiteral("sign-in flow");
    feature.services = wireLoginFlowServices;
    feature.ports = {fw::Port::of<LoginUsersApi>(), fw::Port::of<DesktopUpdateGate>(), fw::Port::of<BusinessDayBootstrap>()};
    return feature;
}
