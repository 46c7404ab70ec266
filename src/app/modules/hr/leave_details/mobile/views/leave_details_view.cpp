/*
 * Builds the phone page of one employee's leave: a card with the total, tabs by state, a table of
 * the requests and a button for a new one. The controller holds the values; the parts here read
 * them when drawn and are drawn again when a watched value changes. Refresh and the button start
 * the controller's coroutines, whose results come back through those same values.
 */
#include "app/modules/hr/leave_details/mobile/views/leave_details_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/modules/hr/leave_details/shared/controllers/leave_details_controller.h"
#include "app/modules/hr/shared/hr_tabs.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace leave_details_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// Built once and handed out by reference, since rowAt asks for it for each row. The keys are the
// ones LeaveDetailsController::cellText knows; another key would give empty cells.
const std::vector<kit::ListingColumn>& columns()
{
    static const std::vector<kit::ListingColumn> all = {
        {QStringLiteral("applyDate"), QStringLiteral("Apply Date"), 120}, {QStringLiteral("startDate"), QStringLiteral("Start Date"), 120},
        {QStringLiteral("endDate"), QStringLiteral("End Date"), 120},     {QStringLiteral("noOfDays"), QStringLiteral("No. Of Days"), 130},
        {QStringLiteral("status"), QStringLiteral("Status"), 120},        {QStringLiteral("reason"), QStringLiteral("Reason"), 180},
    };
    return all;
}

// The employee's total of leave days, every state counted.
QWidget* countCard(LeaveDetailsController* c, QWidget* parent)
{
    // The total is read once, as the card is built. A new total shows because the region in the
    // header builds the card again.
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("leaveDetailsCount"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    row->addWidget(AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_total_amount.svg"), 30, std::nullopt,
                                          std::nullopt, box));
    auto* texts = new QVBoxLayout;
    QLabel* total = card::text(QString::number(c->totalLeaveDays.value()), TextRole::SheetTitle, box);
    total->setObjectName(QStringLiteral("leaveDetailsTotal"));
    texts->addWidget(total);
    texts->addWidget(card::muted(QStringLiteral("Leaves count"), TextRole::Label, box));
    row->addLayout(texts, 1);
    return box;
}

} // namespace
} // namespace leave_details_view

void buildScreen(LeaveDetailsView& view, std::function<void()> onBack)
{
    LeaveDetailsController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("leaveDetails"), c->user().name, std::move(onBack));
    // The same load as on opening. Of two loads that overlap, the controller keeps the newest
    // reply.
    o.onRefresh = [c] { fw::spawn(c->getUserLeaves(), QStringLiteral("leaveDetails.load")); };
    o.contentMargins = QMargins(theme::space::l, 0, theme::space::l, theme::space::l);
    o.searchField = false;
    o.header = [c](QWidget* parent) -> QWidget* {
        // The card is made without a parent; adding it to the region's layout gives it one.
        auto* region = new fw::Region([c](QVBoxLayout* into) { into->addWidget(leave_details_view::countCard(c, nullptr)); }, parent);
        region->watch(c->totalLeaveDays);
        return region;
    };
    hr_list::controllerTabs(o, c);
    // A load runs under the loader overlay: the empty view stays until the rows come.
    o.isEmpty = [c] { return c->leaveRequests.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");

    kit::ListingTable table;
    table.objectName = QStringLiteral("leaveDetailsTable");
    table.columns = leave_details_view::columns();
    // Counts the selected tab's rows, as leaveRequests holds just that tab.
    table.rowCount = [c] { return int(c->leaveRequests.value().size()); };
    table.rowAt = [c](int i) {
        // The index is not checked here: it must lie below the count rowCount gives for the same
        // rows.
        const LeaveRequest& leave = c->leaveRequests.value()[size_t(i)];
        grid::DataGridRow row;
        for (const kit::ListingColumn& column : leave_details_view::columns())
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(column.key, LeaveDetailsController::cellText(leave, column.key)));
        return row;
    };
    // Switching tabs and finishing a load both set leaveRequests, so this one watch covers both.
    table.watch = [c](fw::Region& rows) { rows.watch(c->leaveRequests); };
    o.table = std::move(table);
    // Nothing is reloaded here after the form: addNewLeaveRequest does that itself once a request
    // is saved.
    o.footer = kit::ListingFooter{QStringLiteral("New Leave Request"), {}, QStringLiteral("leaveDetailsNewRequest"),
                                  [c] { fw::spawn(c->addNewLeaveRequest(), QStringLiteral("leaveDetails.add")); }};
    // The body chooses between the table and the empty text, so it has to follow the rows as well
    // as the table does.
    o.watchBody = [c](fw::Region& body) { body.watch(c->leaveRequests).watch(c->isLoading); };
    // Moves the options away; they must be complete by now.
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}
