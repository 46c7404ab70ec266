/*
 * Keeps a local page and row count in step with the listing's own and draws the bar from them.
 * Changes run both ways through subscriptions, so the handlers in between must stop a change from
 * echoing back. The widget adds a rebuild of the bar whenever the listed items or the row count
 * change.
 */
#include "app/modules/online_order/shared/widgets/order_workflow_pagination_bar.h"

#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"

#include <QtWidgets/QVBoxLayout>

OrderWorkflowPageSync::OrderWorkflowPageSync(OrderWorkflowListingMixin& host)
    : page(host.workflowListingPageIndex.value()),
      rowsPerPage(host.workflowEffectiveListingRowsPerPage()),
      m_host(host)
{
    m_workers += page.subscribe([this](const int&) { onLocalPageChanged(); });
    m_workers += host.workflowListingPageIndex.subscribe([this](const int& value) { onHostPageChanged(value); });
    m_workers += host.workflowListingRowsPerPage.subscribe([this](const int&) { onHostRowsPerPageChanged(); });
}

OrderWorkflowPageSync::~OrderWorkflowPageSync() = default;

int OrderWorkflowPageSync::totalPages() const
{
    // An empty filtered list counts as 0 pages, without asking the host for its computed total.
    return m_host.workflowFilteredViewItems.empty() ? 0 : m_host.workflowListingTotalPagesComputed();
}

void OrderWorkflowPageSync::onHostPageChanged(int value)
{
    if (value == page.value())
        return;
    // Setting page runs onLocalPageChanged, which returns while the flag is up. If the host goes
    // from page 3 to 0, the bar follows and the slice is left to the host.
    m_syncingFromHost = true;
    page.set(value);
    m_syncingFromHost = false;
}

void OrderWorkflowPageSync::onHostRowsPerPageChanged()
{
    rowsPerPage.set(m_host.workflowEffectiveListingRowsPerPage());
}

void OrderWorkflowPageSync::onLocalPageChanged()
{
    if (m_syncingFromHost)
        return;
    // Picking page 2 while the host is on 0 sets the host's index; onHostPageChanged(2) then finds
    // page already at 2 and stops, and the slice below is refreshed once.
    if (page.value() != m_host.workflowListingPageIndex.value())
        m_host.workflowListingPageIndex.set(page.value());
    m_host.workflowRefreshListingPageSlice();
}

OrderWorkflowPaginationBar::OrderWorkflowPaginationBar(OrderWorkflowListingMixin& host, bool busy, QWidget* parent)
    : QWidget(parent),
      m_sync(host)
{
    setObjectName(QStringLiteral("orderWorkflowPagination"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new grid::QdPaginationBar(
        m_sync.page, m_sync.rowsPerPage, [this] { return m_sync.totalPages(); },
        [&host](int rows) { host.workflowListingChangeRowsPerPage(rows); }, {}, this);
    m_bar->setLoading(busy);
    layout->addWidget(m_bar);
    // The bar gets its page total from a callback, which announces no changes, so these
    // subscriptions prompt it to read the total again.
    const auto redraw = [this](const auto&) { m_bar->rebuild(); };
    m_redraws += host.workflowFilteredViewItems.subscribe([this](const auto&) { m_bar->rebuild(); });
    m_redraws += host.workflowListingPagedViewItems.subscribe([this](const auto&) { m_bar->rebuild(); });
    m_redraws += m_sync.rowsPerPage.subscribe(redraw);
}

OrderWorkflowPaginationBar::~OrderWorkflowPaginationBar() = default;
