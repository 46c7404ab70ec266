#include "app/modules/products_listing/web/views/composite_cost_web_view.h"

#include "app/base/decimal.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

QLabel* costLabel(const QString& text, QWidget* parent, int px = 14, QFont::Weight weight = QFont::Normal,
                  const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QString costMoney(int64_t whole)
{
    return AppUtils::formatCurrency(qint64(whole));
}

QString costMoneyMinor(int64_t minor)
{
    return AppUtils::formatCurrency(Decimal::fromRaw(minor * 100));
}

QFrame* card(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("costCard"));
    f->setStyleSheet(QStringLiteral("#costCard{background:%1;border:1px solid %2;border-radius:10px;}")
                         .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
    return f;
}

// Name, unit, quantity, price, total: one row per component.
QWidget* componentsTable(const std::vector<CompositeProductInfo>& parts, QWidget* parent)
{
    auto* box = card(parent);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(14, 10, 14, 10);
    g->setHorizontalSpacing(18);
    const QStringList heads{QStringLiteral("Name"), QStringLiteral("Unit"), QStringLiteral("Quantity"), QStringLiteral("Price"),
                            QStringLiteral("Total Price")};
    for (int c = 0; c < heads.size(); ++c) {
        auto* h = costLabel(heads[c], box, 13, QFont::DemiBold);
        h->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::primary().name()));
        g->addWidget(h, 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    }
    int r = 1;
    for (const auto& p : parts) {
        g->addWidget(costLabel(p.productName.isEmpty() ? QStringLiteral("N/A") : p.productName, box), r, 0);
        g->addWidget(costLabel(p.unitCode.isEmpty() ? QStringLiteral("N/A") : p.unitCode, box), r, 1, Qt::AlignCenter);
        g->addWidget(costLabel(QString::number(p.quantity), box), r, 2, Qt::AlignCenter);
        g->addWidget(costLabel(costMoney(p.sellingPrice), box), r, 3, Qt::AlignCenter);
        g->addWidget(costLabel(costMoney(p.quantity * p.sellingPrice), box), r, 4, Qt::AlignCenter);
        ++r;
    }
    g->setColumnStretch(0, 3);
    for (int c = 1; c < 5; ++c)
        g->setColumnStretch(c, 2);
    return box;
}

} // namespace

CompositeCostWebView::CompositeCostWebView(std::shared_ptr<CompositeCostController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("CompositeCostWebView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 18, 24, 18);
    root->addWidget(
        costLabel(m_controller->product().productName + QStringLiteral(" — cost breakdown"), this, 22, QFont::Bold, "costTitle"));
    if (m_controller->offersInventoryMode()) {
        auto* chips = new QHBoxLayout;
        auto* catalogue = new QPushButton(QStringLiteral("Catalog Price"), this);
        catalogue->setObjectName(QStringLiteral("catalogModeChip"));
        auto* history = new QPushButton(QStringLiteral("Inventory History"), this);
        history->setObjectName(QStringLiteral("inventoryModeChip"));
        for (auto* b : {catalogue, history}) {
            b->setCheckable(true);
            b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;padding:8px 18px;}"
                                            "QPushButton:checked{background:%2;color:white;border-color:%2;}")
                                 .arg(AppColors::instance().borderSoft.name(), AppColors::primary().name()));
            chips->addWidget(b, 1);
        }
        CompositeCostController* c = m_controller.get();
        connect(catalogue, &QPushButton::clicked, this, [c] { c->setMode(CompositeCostBreakdownMode::catalog); });
        connect(history, &QPushButton::clicked, this, [c] { c->setMode(CompositeCostBreakdownMode::inventory); });
        m_bindings += c->mode.subscribe([catalogue, history](CompositeCostBreakdownMode m) {
            catalogue->setChecked(m == CompositeCostBreakdownMode::catalog);
            history->setChecked(m == CompositeCostBreakdownMode::inventory);
        });
        catalogue->setChecked(true);
        root->addLayout(chips);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    m_body = new QVBoxLayout(holder);
    m_body->setContentsMargins(0, 8, 0, 8);
    scroll->setWidget(holder);
    root->addWidget(scroll, 1);

    m_bindings += m_controller->mode.subscribe([this](CompositeCostBreakdownMode) { rebuild(); });
    m_bindings += m_controller->selectionVersion.subscribe([this](int) { rebuild(); });
    m_bindings += m_controller->isHistoryLoading.subscribe([this](bool) { rebuild(); });
    m_bindings += m_controller->historyMessage.subscribe([this](const QString&) { rebuild(); });
    rebuild();
}

CompositeCostWebView::~CompositeCostWebView() = default;

QWidget* CompositeCostWebView::page(const fw::RouteContext& ctx)
{
    return new CompositeCostWebView(ctx.find<CompositeCostController>());
}

void CompositeCostWebView::rebuild()
{
    if (m_content) {
        m_body->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = m_controller->mode.value() == CompositeCostBreakdownMode::inventory ? historyView() : catalogueView();
    m_body->addWidget(m_content);
}

QWidget* CompositeCostWebView::catalogueView()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    CompositeCostModel& model = m_controller->model();
    const Product& product = m_controller->product();
    if (model.hasVariations()) {
        const auto costs = model.variationCosts();
        if (costs.empty())
            v->addWidget(costLabel(QStringLiteral("No cost breakdown available for any variation"), w));
        for (const auto& vc : costs) {
            auto* box = card(w);
            auto* bl = new QVBoxLayout(box);
            bl->addWidget(costLabel(vc.title, box, 15, QFont::DemiBold));
            bl->addWidget(componentsTable(product.variations.combinedVariants[size_t(vc.position)].compositeProducts, box));
            bl->addWidget(costLabel(QStringLiteral("Total: ") + costMoney(vc.total()), box, 15, QFont::Bold));
            v->addWidget(box);
        }
        v->addStretch();
        return w;
    }
    if (model.isEmpty()) {
        v->addWidget(
            costLabel(QStringLiteral("No cost breakdown available for this product"), w, 14, QFont::Normal, "costEmpty"));
        v->addStretch();
        return w;
    }
    if (!model.optionGroups().empty()) {
        v->addWidget(costLabel(QStringLiteral("Options"), w, 16, QFont::DemiBold));
        for (const auto& g : model.optionGroups()) {
            auto* box = card(w);
            auto* bl = new QVBoxLayout(box);
            bl->addWidget(costLabel(g.title.isEmpty() ? QStringLiteral("Options") : g.title, box, 14, QFont::DemiBold));
            const bool multiple = g.selectionType == QLatin1String("multiple");
            for (const auto& o : g.options) {
                if (!o.isAvailable)
                    continue;
                const QString label =
                    o.displayTitle() + (o.isFree ? QStringLiteral(" (Free)") : QStringLiteral(" (+%1)").arg(costMoney(o.price)));
                auto* check = new QCheckBox(label, box);
                check->setChecked(model.isSelected(g.id, o.id));
                CompositeCostController* c = m_controller.get();
                const QString groupId = g.id;
                const QString optionId = o.id;
                connect(check, &QCheckBox::clicked, check,
                        [c, groupId, optionId, multiple] { c->toggleOption(groupId, optionId, multiple); });
                bl->addWidget(check);
            }
            v->addWidget(box);
        }
    }
    if (!product.compositeProducts.empty()) {
        v->addWidget(costLabel(QStringLiteral("Raw materials"), w, 16, QFont::DemiBold));
        v->addWidget(componentsTable(product.compositeProducts, w));
    }
    if (!product.fixedItems.empty()) {
        std::vector<CompositeProductInfo> fixed;
        for (const auto& f : product.fixedItems)
            fixed.push_back({f.id, f.productName, 1, f.sellingPrice, f.unitCode});
        v->addWidget(costLabel(QStringLiteral("Fixed items"), w, 16, QFont::DemiBold));
        v->addWidget(componentsTable(fixed, w));
    }
    auto* total = card(w);
    total->setObjectName(QStringLiteral("costTotalBox"));
    auto* tl = new QGridLayout(total);
    tl->setContentsMargins(16, 12, 16, 12);
    int r = 0;
    auto row = [&](const QString& name, int64_t amount) {
        if (amount <= 0)
            return;
        tl->addWidget(costLabel(name, total), r, 0);
        tl->addWidget(costLabel(costMoney(amount), total), r, 1, Qt::AlignRight);
        ++r;
    };
    row(QStringLiteral("Raw Materials:"), model.productComponentsCost());
    row(QStringLiteral("Fixed Items:"), model.fixedItemsCost());
    row(QStringLiteral("Options:"), model.productOptionsPrice());
    tl->addWidget(costLabel(QStringLiteral("Total:"), total, 16, QFont::Bold), r, 0);
    tl->addWidget(costLabel(costMoney(model.simpleTotal()), total, 16, QFont::Bold, "costTotal"), r, 1, Qt::AlignRight);
    v->addWidget(total);
    v->addStretch();
    return w;
}

QWidget* CompositeCostWebView::historyView()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    const auto& c = *m_controller;
    if (c.isHistoryLoading.value()) {
        v->addWidget(costLabel(QStringLiteral("Loading cost history…"), w));
    } else if (!c.historyMessage.value().isEmpty()) {
        v->addWidget(costLabel(c.historyMessage.value(), w, 14, QFont::Normal, "historyMessage"));
    } else {
        v->addWidget(
            costLabel(QStringLiteral("Qty from recipe. Unit prices only from stock-in history (weighted average after each "
                                     "purchase). Materials without stock-in show as —."),
                      w, 12));
        if (c.historyTruncated.value())
            v->addWidget(costLabel(QStringLiteral("Only the latest 5000 stock movements are included."), w, 12, QFont::DemiBold,
                                   "historyTruncated"));
        for (const auto& p : c.points) {
            auto* box = card(w);
            auto* bl = new QGridLayout(box);
            const QString when = p.isCurrentSnapshot ? QStringLiteral("Current (latest inventory prices)")
                                                     : p.date.toLocalTime().toString(QStringLiteral("MMM d, yyyy • hh:mm AP"));
            bl->addWidget(costLabel(when, box, 14, QFont::DemiBold), 0, 0);
            bl->addWidget(costLabel(QStringLiteral("Total cost: ") + costMoney(p.totalCost), box, 14, QFont::Bold), 0, 1,
                          Qt::AlignRight);
            int r = 1;
            for (const auto& line : p.lines) {
                bl->addWidget(costLabel(line.productName.isEmpty() ? QStringLiteral("N/A") : line.productName, box), r, 0);
                bl->addWidget(costLabel(line.hasCost
                                            ? QStringLiteral("%1 × %2 = %3")
                                                  .arg(line.quantity)
                                                  .arg(costMoneyMinor(line.unitCostMinor), costMoneyMinor(line.lineCostMinor))
                                            : QStringLiteral("—"),
                                        box),
                              r, 1, Qt::AlignRight);
                ++r;
            }
            v->addWidget(box);
        }
    }
    v->addStretch();
    return w;
}
