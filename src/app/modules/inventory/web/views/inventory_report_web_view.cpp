#include "app/modules/inventory/web/views/inventory_report_web_view.h"

#include "app/base/decimal.h"
#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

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
    root->addWidget(reportLabel(QStringLiteral("Inventory Reporting"), this, 22, QFont::Bold));
    const auto& p = m_controller->period();
    root->addWidget(reportLabel(QStringLiteral("%1 · %2 – %3")
                                    .arg(m_controller->scopeLabel(), p.start.toString(QStringLiteral("MMM d, yyyy")),
                                         p.end.toString(QStringLiteral("MMM d, yyyy"))),
                                this, 14));
    m_status = reportLabel(QString(), this);
    m_status->setObjectName(QStringLiteral("reportStatus"));
    root->addWidget(m_status);
    m_body = new QVBoxLayout;
    root->addLayout(m_body, 1);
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
    v->addWidget(reportLabel(QStringLiteral("Latest stock history"), m_content, 16, QFont::DemiBold));
    auto* historyBox = new QFrame(m_content);
    historyBox->setObjectName(QStringLiteral("reportHistory"));
    historyBox->setStyleSheet(QStringLiteral("#reportHistory{background:%1;border:1px solid %2;border-radius:10px;}")
                                  .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
    auto* g = new QGridLayout(historyBox);
    const QStringList heads{QStringLiteral("Date"),   QStringLiteral("Product"), QStringLiteral("Event"), QStringLiteral("Qty"),
                            QStringLiteral("Before"), QStringLiteral("After"),   QStringLiteral("Cost")};
    for (int i = 0; i < heads.size(); ++i) {
        auto* h = reportLabel(heads[i], historyBox, 12, QFont::DemiBold);
        h->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::primary().name()));
        g->addWidget(h, 0, i);
    }
    int r = 1;
    if (const auto* list = report.if_contains("history"); list && list->is_array()) {
        for (const auto& item : list->as_array()) {
            if (r > 10 || !item.is_object())
                break;
            const auto& o = item.as_object();
            const QDateTime at = QDateTime::fromString(reportText(o, "createdDate"), Qt::ISODateWithMs);
            g->addWidget(
                reportLabel(at.isValid() ? at.toLocalTime().toString(QStringLiteral("MMM d · hh:mm AP")) : QStringLiteral("—"),
                            historyBox),
                r, 0);
            g->addWidget(reportLabel(reportText(o, "productName"), historyBox), r, 1);
            g->addWidget(reportLabel(reportText(o, "eventType"), historyBox), r, 2);
            g->addWidget(reportLabel(QString::number(reportInt(o, "quantity")), historyBox), r, 3);
            g->addWidget(reportLabel(QString::number(reportInt(o, "quantityBefore")), historyBox), r, 4);
            g->addWidget(reportLabel(QString::number(reportInt(o, "quantityAfter")), historyBox), r, 5);
            g->addWidget(reportLabel(reportMoney(reportInt(o, "lineTotalCostMinor")), historyBox), r, 6);
            ++r;
        }
    }
    if (r == 1)
        g->addWidget(reportLabel(QStringLiteral("No stock movements in this period."), historyBox), 1, 0, 1, heads.size());
    v->addWidget(historyBox);
    v->addStretch();
    m_body->addWidget(m_content);
}
