/*
 * Reads the private state behind OverlayHost::d without changing it, which is why the state header
 * is needed along with the public one.
 */
#include "support/overlay_host_probe.h"

#include "framework/overlay_host.h"
#include "framework/overlay_host_state.h"

namespace fw {

bool OverlayHostProbe::toastVisible(const OverlayHost& host)
{
    // isHidden() looks at the toast's own flag, so a shown toast counts even while the host's
    // window is not on screen.
    return !host.d->toast->isHidden();
}

QWidget* OverlayHostProbe::toastWidget(const OverlayHost& host)
{
    return host.d->toast;
}

bool OverlayHostProbe::busyCursor(const OverlayHost& host)
{
    return host.d->busy;
}

QWidget* OverlayHostProbe::barrierOf(const OverlayHost& host, uint64_t routeId)
{
    // find() adds no entry for an unknown route.
    auto it = host.d->barriers.find(routeId);
    return it != host.d->barriers.end() ? it->second.data() : nullptr;
}

QWidget* OverlayHostProbe::pageFrame(const OverlayHost& host)
{
    return host.d->frameShell;
}

QWidget* OverlayHostProbe::currentPageSlot(const OverlayHost& host)
{
    return host.d->topPage ? host.d->topPage->parentWidget() : nullptr;
}

} // namespace fw
