// What the core rules read of the session: the default business, the signed-in user, the
// default profile state and the synced app configuration. The session registers its view in the
// service registry at start-up; until then (and in tests that register none) every read gives
// nothing. Reading never changes the session.
#pragma once

#include <QtCore/QString>

struct AppConfig;
struct Business;
struct User;

class SessionView {
public:
    virtual ~SessionView() = default;
    // A returned record stays valid until the next read of the same view.
    virtual const Business* defaultBusiness() const = 0; // nullptr: none stored
    virtual const User* signedInUser() const = 0;        // nullptr: nobody signed in
    virtual QString defaultProfileState() const = 0;     // "user", "business" or empty
    virtual const AppConfig* appConfig() const = 0;      // nullptr: not synced yet
};

namespace session_view {

// The registered view's reads; nothing when no view is registered.
const Business* defaultBusiness();
const User* signedInUser();
QString defaultProfileState();
const AppConfig* appConfig();

// The default business's id, trimmed; empty when there is none.
QString defaultBusinessId();

// A copy of the default business, or an empty record when there is none: for rules that read
// its fields and treat "no business" as a business without rights or settings.
Business defaultBusinessOrEmpty();

} // namespace session_view
