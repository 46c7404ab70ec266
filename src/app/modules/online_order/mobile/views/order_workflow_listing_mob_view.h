// The phone order board: app bar (back, "Orders", the tab settings and the period), the row of
// channels ("POS Orders", "Online Orders"), the row of order kinds, the search box, the row of
// statuses, the order cards and the pagination bar. Everything it shows belongs to
// OrderWorkflowListingMobController; the view observes and forwards. The cards are painted by one
// delegate over a list model, never a widget per order.
#pragma once

#include "framework/list_model.h"
#include "framework/queued_rebuild.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

struct WorkflowViewOrder;
class OrderWorkflowListingMobController;
class OrderWorkflowPaginationBar;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace order_workflow_card {
// Where a card painted in `rowRect` puts its texts: the number, the time and the table or
// reference, each on its line in its font, and the status pill.
struct Line {
    QRect box;
    QFont font;
    QString text;
};
struct Layout {
    std::vector<Line> lines;
    QRectF pill;
    QFont pillFont;
    QString pillText;
};
Layout layout(const WorkflowViewOrder& row, const QRect& rowRect, bool unread);
} // namespace order_workflow_card

class OrderWorkflowListingMobView final : public fw::ControllerView<OrderWorkflowListingMobController> {
public:
    explicit OrderWorkflowListingMobView(std::shared_ptr<OrderWorkflowListingMobController> controller,
                                         QWidget* parent = nullptr);
    ~OrderWorkflowListingMobView() override;

    static QWidget* page(const fw::RouteContext& ctx);
    QListView* orderList() const { return m_list; }

private:
    void rebuildTabBars();
    void refreshListing();

    std::unique_ptr<fw::ListModel<WorkflowViewOrder>> m_model;
    std::unique_ptr<QObject> m_delegate;
    QVBoxLayout* m_channelBar = nullptr;
    QVBoxLayout* m_topBar = nullptr;
    QVBoxLayout* m_secondBar = nullptr;
    QWidget* m_tabsSetting = nullptr;
    QListView* m_list = nullptr;
    QStackedWidget* m_listStack = nullptr;
    OrderWorkflowPaginationBar* m_pager = nullptr;
    fw::QueuedRebuild m_rebuild{this, [this] { rebuildTabBars(); }};
};
