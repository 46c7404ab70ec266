// The loyalty book of the back office: customers by their points and one customer's ledger; and
// the ledger the order detail reads to count one order's points.
#pragma once

struct Feature;

Feature loyaltyFeature();
