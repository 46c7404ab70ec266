// Customer reach: customer groups and the campaigns a business sends them (SMS, e-mail, WhatsApp
// through the back end, or WhatsApp chat by chat from the user's own account).
#pragma once

struct Feature;

Feature customerReachFeature();
