// The platform operator's reviews: the businesses of the platform with their approval.
#pragma once

#include "app/shell/feature.h"

Feature approvalProcessFeature();
