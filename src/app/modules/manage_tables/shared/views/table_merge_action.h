// The tables list's Merge action as both layouts offer it: "⇹ Merge", and while tables are being
// merged "⇹ Merge (n)" with how many are chosen so far, filled as the chosen action.
#pragma once

#include "app/custom_widgets/layout/listing_page.h"

class ManageTablesBaseController;

kit::ListingAction tableMergeAction(ManageTablesBaseController* c, const QString& objectName, const QString& tag);
