// The names a page's declaration needs without their definitions: the widget a page factory
// returns and the route context it is handed. A header that only declares a page, or a binding
// that takes the context, includes this instead of the whole of route_context.h.
#pragma once

class QWidget;

namespace fw {
class RouteContext;
} // namespace fw
