// The platform team's own console screens: the team and its roles, the menu allocations and the
// feature permissions of each platform role.
#pragma once

struct Feature;

Feature platformTeamFeature();
