// The platform operator's reviews: the businesses of the platform with their approval.
#pragma once

struct Feature;

Feature approvalProcessFeature();
