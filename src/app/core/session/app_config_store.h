// AppConfigStore: the synced app configuration the running program works with, and the business
// defaults derived from it. Observable; written only by the configuration sync (AppConfigSync),
// so every change passes one door and announces itself.
#pragma once

#include "app/models/business.h"
#include "app/models/config/app_config.h"
#include "framework/rx.h"

#include <memory>

class AppConfigStore {
public:
    // The configuration in force: the built-in one until the sync installs another.
    static const AppConfig& current();
    // Announces each configuration the sync installs that differs from the one before.
    static const fw::Rx<AppConfig>& changes();
    // What a business read from now on takes where its own map lacks menus, access or
    // notification settings.
    static const BusinessConfigDefaults& businessDefaults();
    // Moves on whenever the defaults above may have changed (each installed configuration, each
    // fresh store): a business decoded under one revision is stale under another.
    static quint64 defaultsRevision();

    // A fresh store with the built-in configuration, as after a restart of the program.
    static void resetForTests();

    AppConfigStore();

private:
    friend class AppConfigSync;
    // The store of the running program, reached only by its one writer (the sync); everyone else is
    // handed the store.
    static AppConfigStore& instance();
    void publish(AppConfig config);

    fw::Rx<AppConfig> m_config;
    BusinessConfigDefaults m_businessDefaults;
    quint64 m_revision = 0;
};
