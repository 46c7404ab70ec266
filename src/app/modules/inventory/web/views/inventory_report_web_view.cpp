#include "app/modules/inventory/web/views/inventory_report_web_view.h"

#include "app/base/decimal.h"
#include "app/base/json/json_read.h"
#include "app/core/export/inventory_report_columns.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/web/views/inventory_report_tables.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <boost/json.hpp>

namespace {

const boost::json::object kNoMap;

const boost::json::object& reportMap(const boost::json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_object() ? v->as_object() : kNoMap;
}

int64_t reportInt(const boost::json::object& o, const char* key)
{
    return jsonio::coerceToInt(o.if_contains(key), 0);
}

QString reportText(const boost::json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size())) : QString();
}

// The report keeps money in minor units: shown in currency units with two decimals.
QString reportMoney(int64_t minor)
{
    return AppUtils::formatCurrency(Decimal::fromRaw(minor * 100));
}

QLabel* reportLabel(const QString& text, QWidget* parent, int px = 13, QFont::Weight w = QFont::Normal)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(w);
    l->setFont(f);
    return l;
}

QWidget* kpi(const QString& title, const QString& value, QWidget* parent, const QString& name)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("reportKpi"));
    card->setStyleSheet(QStringLiteral("#reportKpi{background:%1;border:1px solid %2;border-radius:10px;}")
                            .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
    auto* v = new QVBoxLayout(card);
    v->addWidget(reportLabel(title, card, 12));
    auto* value_ = reportLabel(value, card, 20, QFont::Bold);
    value_->setObjectName(name);
    v->addWidget(value_);
    return card;
}

} // namespace

InventoryReportWebView::InventoryReportWebView(std::shared_ptr<InventoryReportController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("InventoryReportWebView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 18, 24, 18);
    auto* head = new QHBoxLayout;
    head->addWidget(reportLabel(QStringLiteral("Inventory Reporting"), this, 22, QFont::Bold));
    head->addStretch();
    InventoryReportController* c = m_controller.get();
    const std::pair<QString, InventoryReportController::ExportFormat> exports[] = {
        {QStringLiteral("CSV"), InventoryReportController::ExportFormat::csv},
        {QStringLiteral("Excel"), InventoryReportController::ExportFormat::excel},
        {QStringLiteral("PDF"), InventoryReportController::ExportFormat::pdf}};
    std::vector<QPushButton*> exportButtons;
    for (const auto& entry : exports) {
        const auto format = entry.second;
        auto* b = new QPushButton(QStringLiteral("Export ") + entry.first, this);
        b->setObjectName(QStringLiteral("export") + entry.first + QStringLiteral("Button"));
        connect(b, &QPushButton::clicked, this,
                [c, format] { fw::spawn(c->exportReport(format), QStringLiteral("inventory.report.export")); });
        head->addWidget(b);
        exportButtons.push_back(b);
    }
    root->addLayout(head);
    m_bindings += c->isExporting().subscribe([exportButtons](bool busy) {
        for (QPushButton* b : exportButtons)
            b->setEnabled(!busy);
    });
    const auto& p = m_controller->period();
    root->addWidget(reportLabel(QStringLiteral("%1 · %2 – %3")
                                    .arg(m_controller->scopeLabel(), p.start.toString(QStringLiteral("MMM d, yyyy")),
                                         p.end.toString(QStringLiteral("MMM d, yyyy"))),
                                this, 14));
    m_status = reportLabel(QString(), this);
    m_status->setObjectName(QStringLiteral("reportStatus"));
    root->addWidget(m_status);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(0, 0, 8, 0);
    scroll->setWidget(inner);
    root->addWidget(scroll, 1);
    m_bindings += m_controller->generation.subscribe([this](int) { rebuild(); });
    m_bindings += m_controller->isLoading.subscribe([this](bool) { rebuild(); });
    m_bindings += m_controller->loadError.subscribe([this](const QString&) { rebuild(); });
    rebuild();
}

InventoryReportWebView::~InventoryReportWebView() = default;

QWidget* InventoryReportWebView::page(const fw::RouteContext& ctx)
{
    return new InventoryReportWebView(ctx.find<InventoryReportController>());
}

void InventoryReportWebView::rebuild()
{
    if (m_content) {
        m_body->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    const auto& c = *m_controller;
    m_status->setText(c.isLoading.value()                  ? QStringLiteral("Loading report…")
                          : !c.loadError.value().isEmpty() ? c.loadError.value()
                                                           : QString());
    m_status->setVisible(!m_status->text().isEmpty());
    if (c.generation.value() == 0)
        return;
    m_content = new QWidget;
    auto* v = new QVBoxLayout(m_content);
    v->setContentsMargins(0, 0, 0, 0);
    const auto& report = c.report;
    const bool overview = reportText(report, "scope") == QLatin1String("all");
    auto* stock = new QGridLayout;
    if (overview) {
        const auto& o = reportMap(report, "overview");
        stock->addWidget(
            kpi(QStringLiteral("Total SKUs"), QString::number(reportInt(o, "totalSkus")), m_content, QStringLiteral("kpiSkus")),
            0, 0);
        stock->addWidget(kpi(QStringLiteral("Total Stock Qty"), QString::number(reportInt(o, "totalStockQty")), m_content,
                             QStringLiteral("kpiQty")),
                         0, 1);
        stock->addWidget(kpi(QStringLiteral("Stock Value"), reportMoney(reportInt(o, "totalStockValueMinor")), m_content,
                             QStringLiteral("kpiValue")),
                         0, 2);
        stock->addWidget(
            kpi(QStringLiteral("Low Stock"), QString::number(reportInt(o, "lowStockCount")), m_content, QStringLiteral("kpiLow")),
            0, 3);
        stock->addWidget(kpi(QStringLiteral("Out of Stock"), QString::number(reportInt(o, "outOfStockCount")), m_content,
                             QStringLiteral("kpiOut")),
                         0, 4);
    } else {
        const auto& o = reportMap(report, "product");
        stock->addWidget(
            kpi(QStringLiteral("Current Qty"), QString::number(reportInt(o, "currentQty")), m_content, QStringLiteral("kpiQty")),
            0, 0);
        stock->addWidget(kpi(QStringLiteral("Avg Unit Cost"), reportMoney(reportInt(o, "averageUnitCostMinor")), m_content,
                             QStringLiteral("kpiAvg")),
                         0, 1);
        stock->addWidget(kpi(QStringLiteral("Stock Value"), reportMoney(reportInt(o, "stockValueMinor")), m_content,
                             QStringLiteral("kpiValue")),
                         0, 2);
    }
    v->addLayout(stock);
    const auto& s = reportMap(report, "summary");
    v->addWidget(reportLabel(QStringLiteral("This period"), m_content, 16, QFont::DemiBold));
    auto* period = new QGridLayout;
    period->addWidget(
        kpi(QStringLiteral("Stock In"), QString::number(reportInt(s, "totalStockIn")), m_content, QStringLiteral("kpiIn")), 0, 0);
    period->addWidget(
        kpi(QStringLiteral("Stock Out"), QString::number(reportInt(s, "totalStockOut")), m_content, QStringLiteral("kpiOutQty")),
        0, 1);
    period->addWidget(kpi(QStringLiteral("Net Change"), QString::number(reportInt(s, "netQuantityChange")), m_content,
                          QStringLiteral("kpiNet")),
                      0, 2);
    period->addWidget(kpi(QStringLiteral("Purchase Value"), reportMoney(reportInt(s, "totalPurchaseValueMinor")), m_content,
                          QStringLiteral("kpiPurchase")),
                      0, 3);
    v->addLayout(period);
    v->addWidget(reportLabel(QStringLiteral("Stock Alerts"), m_content, 16, QFont::DemiBold));
    auto* alerts = new InventoryReportTable(
        QStringLiteral("reportAlertsTable"), inventory_report::screenColumns(inventory_columns::stockAlerts()),
        QStringLiteral("No low or out-of-stock products right now."), 220, c.isLoading, m_content);
    alerts->setRows(inventory_report::tableRows(inventory_columns::stockAlerts(), report));
    v->addWidget(alerts);
    v->addWidget(new InventoryReportTabbedTables(m_controller, m_content), 1);
    m_body->addWidget(m_content);
}
