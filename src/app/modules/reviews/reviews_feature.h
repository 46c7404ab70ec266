// The customer's reviews: the review of the restaurant that served a delivered order.
#pragma once

struct Feature;

Feature reviewsFeature();
