#include "app/modules/login/mobile/bindings/login_options_mob_binding.h"

#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login/shared/bindings/login_options_binding.h"

void LoginOptionsMobBinding::dependencies(const fw::RouteContext& ctx)
{
    putLoginOptionsController<LoginOptionsMobController>(ctx);
}
