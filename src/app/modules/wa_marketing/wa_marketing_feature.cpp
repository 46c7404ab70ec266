/*
 * Describes the WhatsApp marketing screen to the shell as one feature. Its routes pair a web and a
 * mobile path with the same screen and controller types, and bindController fills the route's
 * registry with a new controller each time it runs.
 */
#include "app/modules/wa_marketing/wa_marketing_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/one_screen_rows.h"
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "app/modules/wa_marketing/shared/views/wa_marketing_screen.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace wa_marketing_feature {

// One controller per opening of the route, closed with it.
void bindController(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<WhatsAppMarketingController>());
}

} // namespace wa_marketing_feature

Feature waMarketingFeature()
{
    // Captures nothing and is handed over as a callable, so the rows are built when it is called.
    auto routes = [] {
        return one_screen_rows::rows<WhatsAppMarketingScreen, WhatsAppMarketingController>(
            {QStringLiteral("WhatsApp Marketing"), Routes::WHATSAPP_MARKETING_WEB, QStringLiteral("WhatsAppMarketingWebView"),
             Routes::WHATSAPP_MARKETING, QStringLiteral("WhatsAppMarketingMobView")},
            &wa_marketing_feature::bindController);
    };
    return {.name = QStringLiteral("wa_marketing"), .routes = routes};
}
