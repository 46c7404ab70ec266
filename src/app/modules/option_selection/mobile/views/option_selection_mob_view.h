// The option selection's screen: the logo and welcome over two large choices.
#pragma once

class QWidget;

namespace fw {
struct RouteContext;
}

namespace option_selection_view {
QWidget* page(const fw::RouteContext& ctx);
}
