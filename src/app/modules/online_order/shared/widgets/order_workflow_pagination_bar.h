// The pagination bar of both boards: the kit's bar on a page value of its own, kept in step with
// the listing's page index and rows per page. A page chosen in the bar is written to the
// listing, which then cuts its page once; a page the listing set itself (a new tab, search or
// load) is only copied into the bar, never cut a second time.
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

class OrderWorkflowListingMixin;

namespace grid {
class QdPaginationBar;
}

// The two-way page sync, apart from any widget.
class OrderWorkflowPageSync {
public:
    explicit OrderWorkflowPageSync(OrderWorkflowListingMixin& host);
    ~OrderWorkflowPageSync();

    fw::Rx<int> page;
    fw::Rx<int> rowsPerPage;
    int totalPages() const;

private:
    void onHostPageChanged(int value);
    void onHostRowsPerPageChanged();
    void onLocalPageChanged();

    OrderWorkflowListingMixin& m_host;
    bool m_syncingFromHost = false;
    fw::SubscriptionBag m_workers;
};

class OrderWorkflowPaginationBar final : public QWidget {
public:
    OrderWorkflowPaginationBar(OrderWorkflowListingMixin& host, bool busy, QWidget* parent = nullptr);
    ~OrderWorkflowPaginationBar() override;
    grid::QdPaginationBar* bar() const { return m_bar; }

private:
    OrderWorkflowPageSync m_sync;
    grid::QdPaginationBar* m_bar = nullptr;
    fw::SubscriptionBag m_redraws;
};
