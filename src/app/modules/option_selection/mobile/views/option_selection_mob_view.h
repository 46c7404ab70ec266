// The option selection's screen: the logo and welcome over two large choices.
#pragma once

#include "framework/page_fwd.h"

namespace option_selection_view {
QWidget* page(const fw::RouteContext& ctx);
}
