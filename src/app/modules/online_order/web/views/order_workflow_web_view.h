// The desktop order board: the status side panel, the order search, the orders table with its
// pagination bar and, beside them, the order last opened (or a placeholder). Everything it shows
// belongs to OrderWorkflowWebController; the view observes and forwards.
#pragma once

#include "framework/queued_rebuild.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class OrderDetailPanel;
class OrderWorkflowWebController;
class OrderWorkflowOrdersDataGridSource;
class OrderWorkflowPaginationBar;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class WebSplitPanelLayout;

namespace grid {
class DataTableArea;
}

class OrderWorkflowWebView final : public fw::ControllerView<OrderWorkflowWebController> {
public:
    // The order detail panel the board hosts; none shows a summary of the order instead.
    using PanelFactory = std::function<std::shared_ptr<OrderDetailPanel>(QWidget* parent)>;

    OrderWorkflowWebView(std::shared_ptr<OrderWorkflowWebController> controller, PanelFactory panels = {},
                         QWidget* parent = nullptr);
    ~OrderWorkflowWebView() override;

    static QWidget* page(const fw::RouteContext& ctx, PanelFactory panels);
    OrderWorkflowOrdersDataGridSource* tableSource() const { return m_source; }
    grid::DataTableArea* tableArea() const { return m_table; }

private:
    QWidget* buildListPane();
    QWidget* buildDetailPane();
    void rebuildStatusList();
    void rebuildChannelSwitch();
    // The listing's empty view and pager; with `rows`, the table's rows of the page shown too.
    void refreshListing(bool rows);
    void refreshDetail();
    void openOptions();

    PanelFactory m_panels;
    std::shared_ptr<OrderDetailPanel> m_panel;
    WebSplitPanelLayout* m_split = nullptr;
    OrderWorkflowOrdersDataGridSource* m_source = nullptr;
    grid::DataTableArea* m_table = nullptr;
    OrderWorkflowPaginationBar* m_pager = nullptr;
    QStackedWidget* m_listingStack = nullptr;
    QVBoxLayout* m_statusList = nullptr;
    QVBoxLayout* m_channelRow = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    QWidget* m_summary = nullptr;
    QLabel* m_summaryTitle = nullptr;
    QLabel* m_summaryBody = nullptr;
    QWidget* m_optionsButton = nullptr;
    fw::QueuedRebuild m_statusRebuild{this, [this] { rebuildStatusList(); }};
};
