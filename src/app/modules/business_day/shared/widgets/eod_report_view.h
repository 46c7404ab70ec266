// The end-of-day report of one closed business day: the figures the back end saved in the day's
// summary when it closed, who opened and closed it and from which devices, and the export menu.
// It holds no state: the host builds it again when the day or the exporting flag changes.
#pragma once

#include "app/models/business_day.h"

#include <QtWidgets/QWidget>

#include <functional>

class QBoxLayout;
class QVBoxLayout;

class EodReportView : public QWidget {
public:
    struct Inputs {
        BusinessDay day;
        bool isExporting = false;
        std::function<void(const QString&)> onExportSelected; // "pdf", "excel" or "csv"
        std::function<void()> onBack;
        bool compact = false; // tighter spacing on a phone
    };

    explicit EodReportView(Inputs inputs, QWidget* parent = nullptr);

private:
    QWidget* heroHeader();
    QWidget* headlineStrip();
    QWidget* section(const QString& name, const QString& title, const QString& subtitle, QWidget* body);
    // A block's box, flush with its section, and what `fill` puts in its column.
    QWidget* block(void (EodReportView::*fill)(QWidget* box, QVBoxLayout* column));
    void ordersBlock(QWidget* box, QVBoxLayout* column);
    void paymentsBlock(QWidget* box, QVBoxLayout* column);
    void costsBlock(QWidget* box, QVBoxLayout* column);
    QWidget* auditBlock();

    // The two tables of costs side by side from this width of the report, else one above the other.
    static constexpr int kCostPanelsSideBySideFrom = 560;

    Inputs m_inputs;
    QBoxLayout* m_costPanels = nullptr;
};
