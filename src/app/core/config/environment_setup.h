// The environment map and the form constants compiled into the program, read once at start
// before the HTTP clients are built. A build for another environment differs only in these
// values. The map holds no secret.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <optional>

struct EnviromentSetup {
    // Environment tag, REST and realtime roots, development host and ports, update feed,
    // support contacts, switches and brand colours, in a fixed key order. Read-only.
    static const jsonio::Object& enviromentSetupMap();

    // The REST root the map names: "apiBaseUrl" (or the older "mongoApiBaseUrl" when that key is
    // missing) when not empty; otherwise the development server on `apiHost` (`mobileLanHost`
    // when `useLanHost`): port "middlewarePort" with "/mw/api" under "useMiddleware", else
    // "corePort" with "/api". Only HTTPS is accepted, or plain HTTP to a loopback host;
    // anything else gives nothing and the reason in `error`.
    static std::optional<QString> restRoot(const jsonio::Object& map, bool useLanHost, QString* error = nullptr);
};

struct FormsStaticData {
    // {"lengthConstants": {"nameField": {minLength, maxLength}, "addressField": {...}}}
    static const jsonio::Object& formConstants();
};
