/*
 * Looks the session's view up in the service registry on each call and forwards the read to it, so
 * the code here holds no session state and a view registered later is picked up by the next read.
 */
#include "app/core/session/session_view.h"

#include "app/models/business.h"
#include "framework/registry.h"

namespace session_view {

namespace {
std::shared_ptr<SessionView> registeredView()
{
    return fw::Registry::instance().find<SessionView>();
}
} // namespace

const Business* defaultBusiness()
{
    const auto view = registeredView();
    return view ? view->defaultBusiness() : nullptr;
}

const User* signedInUser()
{
    const auto view = registeredView();
    return view ? view->signedInUser() : nullptr;
}

QString defaultProfileState()
{
    const auto view = registeredView();
    return view ? view->defaultProfileState() : QString();
}

const AppConfig* appConfig()
{
    const auto view = registeredView();
    return view ? view->appConfig() : nullptr;
}

QString defaultBusinessId()
{
    const Business* b = defaultBusiness();
    // Trimmed so that a blank id, such as "  ", counts as no business.
    return b ? b->id.trimmed() : QString();
}

Business defaultBusinessOrEmpty()
{
    const Business* b = defaultBusiness();
    return b ? *b : Business{};
}

} // namespace session_view
