// Logging categories: one per area of the program, declared here because every layer may include
// the framework. Log through qCDebug(lcArea) / qCInfo / qCWarning / qCCritical, never the bare
// qDebug() family, so an operator can quiet one area without losing the others, for example
// QT_LOGGING_RULES="morvessa.remote.debug=false". Every level of every area is on by default.
#pragma once

#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFramework)  // morvessa.framework: observables, registry, routes, overlays
Q_DECLARE_LOGGING_CATEGORY(lcL10n)       // morvessa.l10n: text tables
Q_DECLARE_LOGGING_CATEGORY(lcConfig)     // morvessa.config: built-in and fetched configuration, API roots
Q_DECLARE_LOGGING_CATEGORY(lcModels)     // morvessa.models: record codecs
Q_DECLARE_LOGGING_CATEGORY(lcRemote)     // morvessa.remote: the REST client and gateway
Q_DECLARE_LOGGING_CATEGORY(lcStorage)    // morvessa.storage: the encrypted box, secure store, files on disk
Q_DECLARE_LOGGING_CATEGORY(lcAuth)       // morvessa.auth: sign-in, tokens, PIN, sign-up, account deletion
Q_DECLARE_LOGGING_CATEGORY(lcSession)    // morvessa.session: the signed-in user's session and landing
Q_DECLARE_LOGGING_CATEGORY(lcNavigation) // morvessa.navigation: routes, guards, side menu
Q_DECLARE_LOGGING_CATEGORY(lcStartup)    // morvessa.startup: entry, shell start-up, splash
Q_DECLARE_LOGGING_CATEGORY(lcUi)         // morvessa.ui: widget kit, overlays of the app, screens' shared base
Q_DECLARE_LOGGING_CATEGORY(lcBusiness)   // morvessa.business: categories, orders, promos, stock, imports
Q_DECLARE_LOGGING_CATEGORY(lcImages)     // morvessa.images: image upload, decoding and loading
Q_DECLARE_LOGGING_CATEGORY(lcLocation)   // morvessa.location: positions, addresses, geocoding
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)   // morvessa.platform: links, launchers, push, connectivity
Q_DECLARE_LOGGING_CATEGORY(lcRealtime)   // morvessa.realtime: the realtime channel and its events
