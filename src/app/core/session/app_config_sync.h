// AppConfigSync: the one writer of the configuration store. The back-end sync hands every
// configuration it applies to the store through the sink installed here; the callers that carry
// on with the built-in configuration say so here too.
#pragma once

struct AppConfig;

class AppConfigSync {
public:
    AppConfigSync() = delete;

    // Routes each configuration the back-end sync applies into the store, and gives the REST
    // layer's business decoders the store's defaults. Called at start-up.
    static void install();
    // Puts a configuration the sync obtained into force.
    static void adopt(const AppConfig& config);
    // A platform administrator before the back end holds any configuration works with the
    // built-in one, and the configuration-present flag says it is not from the server.
    static void useBuiltInDefaults();
};
