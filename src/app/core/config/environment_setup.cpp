/*
 * Provides two constant JSON objects and works out the REST root from an environment map. The
 * constants are built on first use and shared by reference afterwards, so a caller that wants to
 * lay settings over the map needs a copy. The root is taken from a configured address or put
 * together from host and port, and either way passes the same policy check before it is returned.
 */
#include "app/core/config/environment_setup.h"

#include "app/base/json/json_read.h"
#include "data/remote/api_root_policy.h"

#include <QtCore/QUrl>

using namespace jsonio;

const Object& EnviromentSetup::enviromentSetupMap()
{
    static const Object map = [] {
        Object colors;
        colors["primary"] = "#FF5722";
        colors["primaryDark"] = "#E64A19";
        colors["primaryLite"] = "#FFAB91";
        colors["secondary"] = "#2563EB";
        colors["secondaryDark"] = "#1D4ED8";
        colors["secondaryLite"] = "#60A5FA";
        Object theme;
        theme["colorScheme"] = std::move(colors);

        Object m;
        m["enableBusinessLevelRating"] = true;
        m["envType"] = "morvessa_production";
        m["useMiddleware"] = true;
        m["apiHost"] = "127.0.0.1";
        m["mobileLanHost"] = "192.168.1.10";
        m["corePort"] = 3000;
        m["middlewarePort"] = 4000;
        m["apiAuthEnabled"] = true;
        m["appTheme"] = std::move(theme);
        return m;
    }();
    return map;
}

std::optional<QString> EnviromentSetup::restRoot(const Object& map, bool useLanHost, QString* error)
{
    // Every refusal goes through here, so a null `error` is allowed; on success `error` is left
    // untouched.
    auto refuse = [&](const QString& why) -> std::optional<QString> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const Value* base = find(map, "apiBaseUrl");
    // The older key is consulted when "apiBaseUrl" is absent, not when it is blank: a blank one
    // leads to the development server below.
    if (!base)
        base = find(map, "mongoApiBaseUrl");
    QString root = readTrimmedText(base);
    if (root.isEmpty()) {
        const QString host = readTrimmedText(find(map, useLanHost ? "mobileLanHost" : "apiHost"));
        const bool middleware = readExactlyTrue(find(map, "useMiddleware"));
        const int64_t port = coerceToInt(find(map, middleware ? "middlewarePort" : "corePort"));
        // With the built-in map and useLanHost false, useMiddleware is true, so the root is
        // apiHost with port 4000 and "/mw/api"; with the switch off it would be port 3000 and
        // "/api".
        root = QStringLiteral("http://%1:%2%3")
                   .arg(host)
                   .arg(port)
                   .arg(middleware ? QStringLiteral("/mw/api") : QStringLiteral("/api"));
    }
    switch (remote::checkApiRoot(root, false)) {
    case remote::RootRefusal::None: return root;
    case remote::RootRefusal::InvalidAddress: return refuse(QStringLiteral("the REST root is not a valid address"));
    case remote::RootRefusal::PlainHttpToAnotherHost:
        return refuse(QStringLiteral("plain HTTP is allowed only to a loopback host"));
    case remote::RootRefusal::NotHttps: break;
    }
    return refuse(QStringLiteral("the REST root must use HTTPS"));
}

const Object& FormsStaticData::formConstants()
{
    static const Object constants = [] {
        // Both bounds are stored as 64-bit integers, the kind a reader of these lengths finds in
        // the object.
        auto limits = [](int64_t min, int64_t max) {
            Object o;
            o["minLength"] = min;
            o["maxLength"] = max;
            return o;
        };
        Object lengths;
        lengths["nameField"] = limits(5, 50);
        lengths["addressField"] = limits(30, 250);
        Object m;
        m["lengthConstants"] = std::move(lengths);
        return m;
    }();
    return constants;
}
