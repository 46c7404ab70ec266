// The platform's users page: the four role tabs, the search and the paged table.
#pragma once

#include "framework/page_fwd.h"

// The page of the route "/business/users-desktop".
QWidget* platformUsersPage(const fw::RouteContext& ctx);
