// A basic report's page: the frame (back, title, export, refresh, the period chips and the
// period line) and the body below it. The frame stays while a period loads; only the body
// switches between the spinner, the report and the no-records panel (also after a failed load).
#pragma once

#include "framework/page_fwd.h"
#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace fw {
class Navigator;
} // namespace fw
namespace kit {
class ReportFrame;
} // namespace kit
class BasicReportController;
class QStackedLayout;
class QVBoxLayout;

class BasicReportWebView : public fw::ControllerView<BasicReportController> {
public:
    // `phone`: the phone's layout (short preset labels, two figures a row).
    BasicReportWebView(std::shared_ptr<BasicReportController> controller, fw::Navigator* navigator, bool phone = false,
                       QWidget* parent = nullptr);
    ~BasicReportWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);
    static QWidget* phonePage(const fw::RouteContext& ctx);

private:
    QWidget* buildFrame();
    void applyPeriod();
    void applyState();
    void applyExporting();
    void rebuildReport();
    // `compare`: the range picked is the comparison's compare period.
    void openCustomRange(bool compare);

    fw::Navigator* m_navigator;
    bool m_phone;
    kit::ReportFrame* m_frame = nullptr;
    QStackedLayout* m_body = nullptr;
    QWidget* m_reportPage = nullptr;
    QVBoxLayout* m_reportColumn = nullptr;
    QWidget* m_reportContent = nullptr;
    QWidget* m_noRecordsHolder = nullptr;
    fw::SubscriptionBag m_watch;
};
