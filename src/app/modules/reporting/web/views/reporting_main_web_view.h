// The reports home on large screens: a header, then the basic and the advanced reports as
// cards in a grid whose columns follow the width (3 above 900 pixels, 2 above 580, else 1).
#pragma once

#include "framework/page_fwd.h"
#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ReportingMainController;
class QStackedLayout;

class ReportingMainWebView : public fw::ControllerView<ReportingMainController> {
public:
    // `phone`: one card a row and the phone's reports (no refund report).
    explicit ReportingMainWebView(std::shared_ptr<ReportingMainController> controller, bool phone = false,
                                  QWidget* parent = nullptr);
    ~ReportingMainWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);
    static QWidget* phonePage(const fw::RouteContext& ctx);
    // Columns of the card grid for a section `width` pixels wide.
    static int columnsFor(int width);
    // Every card tile of a large window is this many times as wide as it is high.
    static constexpr qreal kTileRatio = 2.6;

private:
    QStackedLayout* m_stack = nullptr;
    fw::SubscriptionBag m_watch;
};
