// Restaurant tables as their managers keep them: the desktop table screen with its cards, floor
// plan, merge, split and order moves, the phone's table list, detail and form, and each table's
// QR code for guests to order through.
#pragma once

struct Feature;

Feature manageTablesFeature();
