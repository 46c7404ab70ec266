// The business form's routes (the owner's form on a large screen and on the phone, the system
// administrator's): a page for anyone signed in whose back requests go to the form first, and a
// controller made with the program's form environment and the route's arguments.
#pragma once

#include "app/modules/business_onboarding/shared/controllers/business_form_back_guard.h"
#include "app/modules/business_onboarding/shared/services/business_form_services.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <any>
#include <memory>

namespace business_form_route {

// When the route's controller is made: with the route, or when its page first asks for it. The
// screen is known by its view's name.
enum class Made { withRoute, onFirstUse };

// `shell`: the frame the page stands in (the owner's large-screen form sits in the business shell,
// its side menu beside it).
template <typename View, typename Controller>
AppPages::PageRow row(QString path, QString title, QString backTag, Made made, WebShellKind shell = WebShellKind::none)
{
    return AppPages::screenRow<View>(std::move(path), std::move(title),
                                     {.access = AppPages::Access::signedIn,
                                      .shell = shell,
                                      .page = [backTag](const fw::RouteContext& ctx) -> QWidget* {
                                          auto controller = ctx.find<Controller>();
                                          auto* view = new View(controller);
                                          sendBackRequestsToForm(ctx, controller, backTag);
                                          return view;
                                      },
                                      .bindings = {[made](const fw::RouteContext& ctx) {
                                          auto environment = std::make_shared<AppBusinessFormEnvironment>(ctx.navigator());
                                          if (made == Made::withRoute) {
                                              ctx.registry().put(std::make_shared<Controller>(environment, ctx.arguments));
                                              return;
                                          }
                                          std::any arguments = ctx.arguments;
                                          ctx.registry().lazyPut<Controller>([environment, arguments] {
                                              return std::make_shared<Controller>(environment, arguments);
                                          });
                                      }}});
}

} // namespace business_form_route
