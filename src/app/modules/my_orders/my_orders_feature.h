// "My Orders": the orders the signed-in customer (or the active business) received, with the
// chosen order's detail beside them.
#pragma once

struct Feature;

Feature myOrdersFeature();
