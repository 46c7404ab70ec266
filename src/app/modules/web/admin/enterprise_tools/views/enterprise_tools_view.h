// The enterprise tools console's page: the context fields, the actions, the last outcome and one
// card per snapshot.
#pragma once

class QWidget;
namespace fw {
class RouteContext;
}

QWidget* enterpriseToolsPage(const fw::RouteContext& ctx);
