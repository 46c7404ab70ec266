// The inventory report page: the bar with the export menu and Refresh, the period chips, the
// scope with "View All", the product filter, the stock cards, the charts of stock level, daily
// movement, stock-in by supplier and average cost, the alerts and the tabbed tables.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class InventoryReportController;
class QLabel;
class QVBoxLayout;
namespace fw {
class Navigator;
} // namespace fw
namespace kit {
class ReportFrame;
}

class InventoryReportWebView : public fw::ControllerView<InventoryReportController> {
public:
    explicit InventoryReportWebView(std::shared_ptr<InventoryReportController> controller, fw::Navigator* navigator = nullptr,
                                    QWidget* parent = nullptr);
    ~InventoryReportWebView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* buildFrame();
    void applyFrame();
    void buildScope(QVBoxLayout* into);
    void buildBody(QVBoxLayout* into);
    void openCustomRange();

    fw::Navigator* m_navigator = nullptr;
    kit::ReportFrame* m_frame = nullptr;
    QLabel* m_status = nullptr;
};
