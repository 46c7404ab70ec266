// The environment map and the form constants compiled into the program, read once at start
// before the HTTP clients are built. The map holds no address of any installation and no
// secret: the back-end roots, update feed, support contacts and social handles come from the
// operator's settings (operator_settings.h), laid over this map at start.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <optional>

struct EnviromentSetup {
    // Environment tag, development host and ports (this machine), switches and brand colours,
    // in a fixed key order. Read-only.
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
