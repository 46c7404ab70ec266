/*
 * Builds the Merge button, whose label and filled state are read from the controller through
 * callbacks and whose tap starts onMergeButton.
 */
#include "app/modules/manage_tables/shared/views/table_merge_action.h"

#include "app/modules/manage_tables/shared/controllers/manage_tables_base_controller.h"
#include "framework/async.h"

kit::ListingAction tableMergeAction(ManageTablesBaseController* c, const QString& objectName, const QString& tag)
{
    // The lambdas keep the bare controller pointer, so the controller must outlive the action.
    kit::ListingAction merge{QStringLiteral("⇹ Merge"), objectName, [c, tag] { fw::spawn(c->onMergeButton(), tag); }};
    merge.liveText = [c] {
        return c->isMergeMode.value() ? QStringLiteral("⇹ Merge (%1)").arg(c->mergeSelectedIds.value().size())
                                      : QStringLiteral("⇹ Merge");
    };
    merge.chosen = [c] { return c->isMergeMode.value(); };
    return merge;
}
