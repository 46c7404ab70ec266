// The platform's users page: the four role tabs, the search and the paged table.
#pragma once

class QWidget;

namespace fw {
class RouteContext;
}

// The page of the route "/business/users-desktop".
QWidget* platformUsersPage(const fw::RouteContext& ctx);
