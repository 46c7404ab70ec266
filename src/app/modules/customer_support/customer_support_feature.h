// The platform team's support desks: the partner requests (leads).
#pragma once

struct Feature;

Feature customerSupportFeature();
