/*
 * Keeps one set of source functions for the whole program and asks them anew on each read, so
 * nothing read from the session is cached here.
 */
#include "app/core/utils/session_view.h"

#include "app/models/business.h"

namespace session_view {

namespace {
SessionSources& current()
{
    static SessionSources sources;
    return sources;
}
} // namespace

SessionSources setSources(SessionSources sources)
{
    // After the swap the parameter holds the previous set, which a caller can pass back later to
    // restore it.
    std::swap(current(), sources);
    return sources;
}

const Business* defaultBusiness()
{
    return current().defaultBusiness ? current().defaultBusiness() : nullptr;
}

const User* signedInUser()
{
    return current().signedInUser ? current().signedInUser() : nullptr;
}

QString defaultProfileState()
{
    return current().defaultProfileState ? current().defaultProfileState() : QString();
}

const AppConfig* appConfig()
{
    return current().appConfig ? current().appConfig() : nullptr;
}

QString defaultBusinessId()
{
    const Business* b = defaultBusiness();
    return b ? b->id.trimmed() : QString();
}

} // namespace session_view
