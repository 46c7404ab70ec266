#pragma once

struct Feature;

// The reports home and the basic reports (sales, orders, products, expenses, inventory): each
// for a period of the business's calendar days, with its exports.
Feature reportingFeature();
