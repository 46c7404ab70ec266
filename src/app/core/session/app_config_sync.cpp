#include "app/core/session/app_config_sync.h"

#include "app/core/session/app_config_store.h"
#include "data/remote/record_defaults.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/registry.h"

#include <memory>

void AppConfigSync::install()
{
    AppConfigSession::setSessionSink([](const AppConfig& config) { adopt(config); });
    // The REST layer's business decoders take the defaults of the configuration in force.
    struct StoreDefaults final : BusinessDefaultsSource {
        const BusinessConfigDefaults& businessDefaults() const override { return AppConfigStore::businessDefaults(); }
    };
    fw::Registry::PutOptions options;
    options.permanent = true;
    fw::Registry::instance().put<BusinessDefaultsSource>(std::make_shared<StoreDefaults>(), options);
}

void AppConfigSync::adopt(const AppConfig& config)
{
    AppConfigStore::instance().publish(config);
}

void AppConfigSync::useBuiltInDefaults()
{
    AppConfigStore::instance().publish(AppConfig());
    AppConfigSession::appConfigOnServer().set(false);
}
