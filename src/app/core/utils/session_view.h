// What the core rules read of the session: the default business, the signed-in user, the
// default profile state and the synced app configuration. The session cache installs its
// sources when it starts; until then (and in tests that install none) every source gives
// nothing. Reading never changes the session.
#pragma once

#include <QtCore/QString>

#include <functional>

struct AppConfig;
struct Business;
struct User;

struct SessionSources {
    std::function<const Business*()> defaultBusiness;  // nullptr: none stored
    std::function<const User*()> signedInUser;         // nullptr: nobody signed in
    std::function<QString()> defaultProfileState;      // "user", "business" or empty
    std::function<const AppConfig*()> appConfig;       // nullptr: not synced yet
};

namespace session_view {

// Installs the sources and returns the previous ones.
SessionSources setSources(SessionSources sources);

const Business* defaultBusiness();
const User* signedInUser();
QString defaultProfileState();
const AppConfig* appConfig();

// The default business's id, trimmed; empty when there is none.
QString defaultBusinessId();

} // namespace session_view
