// The refund report's page: the period, the type tabs with their counts, the search and the
// reason, the figures and the two charts, and the refunds a page at a time; a row opens the
// refund in full. Export (PDF, Excel, CSV) and Refresh sit in the bar.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class RefundReportWebController;

using RefundReportWebView = fw::ScreenView<RefundReportWebController>;
void buildScreen(RefundReportWebView& view);
