// The sales histories: the business's delivered and refunded orders of a period with their
// totals, on the desktop (Routes::BASIC_SALES_REPORT) and the phone (Routes::ORDERS_HISTORY_MOB),
// and one cashier's own (Routes::CASHIER_SALES_HISTORY_MOB).
#pragma once

struct Feature;

Feature salesHistoryFeature();
