#include "app/modules/promos/web/manage_promo_code_web_view.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/promos/shared/manage_promo_code_web_controller.h"
#include "app/shell/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace promo_desk_view {

using PromoDeskC = ManagePromoCodeWebController;
using grid::TableDesignUtil;
namespace promoCard = kit::listing_card;

const QString kUsageAction = QStringLiteral("usage");

QString cellOf(const PromoManageCore::Row& row, const QString& key)
{
    for (const auto& [k, v] : row)
        if (k == key)
            return v;
    return {};
}

grid::DataGridRow promoDeskRow(const PromoDeskC* c, const PromoCode& promo)
{
    const PromoManageCore::Row texts = c->tableRow(promo);
    grid::DataGridRow row;
    for (const char* key : {"code", "discount", "startDate", "expiryDate", "maxNumberOfOrders", "minOrderAmount",
                            "maxOrderCountForSameUser"})
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), cellOf(texts, QString::fromLatin1(key))));
    row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), cellOf(texts, QStringLiteral("status"))));
    return row;
}

QWidget* promoListPanel(PromoDeskC* c, QWidget* parent)
{
    kit::ListingPageOptions o;
    o.objectName = QStringLiteral("promoListPanel");
    o.names = QStringLiteral("promos");
    o.title = QStringLiteral("Promo Codes");
    o.searchPlaceholder = fw::text("textSearch");
    o.searchText = &c->promos.search;
    o.actions = {{QStringLiteral("\u27F3 ") + fw::text("textRestart"), QStringLiteral("promosRefresh"),
                  [c] { fw::spawn(c->promos.reload(), QStringLiteral("promos.load")); }}};
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const PromoTabData& tab : c->tabs)
            tabs.push_back({tab.code, tab.label});
        return tabs;
    };
    o.selectedTab = [c] { return c->promos.tab(); };
    o.onTab = [c](const QString& id) { c->promos.setTab(id); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->promos.tab); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("promoTable");
    table.columns = {{QStringLiteral("code"), QStringLiteral("Code"), 180},
                     {QStringLiteral("discount"), QStringLiteral("Discount"), 150},
                     {QStringLiteral("startDate"), QStringLiteral("Start Date"), 120},
                     {QStringLiteral("expiryDate"), QStringLiteral("Expiry Date"), 120},
                     {QStringLiteral("maxNumberOfOrders"), QStringLiteral("Total Orders Using Promo"), 250},
                     {QStringLiteral("minOrderAmount"), QStringLiteral("Min Order Amount"), 180},
                     {QStringLiteral("maxOrderCountForSameUser"), QStringLiteral("Max Orders/User"), 200},
                     {QStringLiteral("status"), QStringLiteral("Status"), 150}};
    table.rowCount = [c] { return int(c->promos.rows.value().size()); };
    table.rowAt = [c](int i) { return promoDeskRow(c, c->promos.rows.value()[size_t(i)]); };
    table.loading = &c->promos.loading;
    table.onRowTap = [c](int row) {
        const auto& rows = c->promos.rows.value();
        if (row >= 0 && size_t(row) < rows.size())
            fw::spawn(c->updatePromoCode(rows[size_t(row)]), QStringLiteral("promos.open"));
    };
    // The usage figures open from the row's own "View", never from a tap elsewhere on the row.
    table.rowActions = [](int) { return std::vector<kit::ListingRowAction>{{kUsageAction, grid::ActionIcon::View, QStringLiteral("View")}}; };
    table.onRowAction = [c](int row, const QString& id) {
        const auto& rows = c->promos.rows.value();
        if (id == kUsageAction && row >= 0 && size_t(row) < rows.size())
            fw::spawn(c->showPromoUsageStats(rows[size_t(row)]), QStringLiteral("promos.usage"));
    };
    table.actionsTitle = QStringLiteral("Usage");
    table.actionsWidth = 120;
    table.watch = [c](fw::Region& rows) { rows.watch(c->promos.rows).watch(c->promos.total); };
    kit::ListingTablePages pages;
    pages.page = &c->promos.page;
    pages.rowsPerPage = &c->promos.pageSize;
    pages.totalPages = [c] { return c->promos.pageCount(); };
    pages.onRowsPerPage = [c](int rows) { c->promos.setPageSize(rows); };
    table.pages = pages;
    o.table = std::move(table);
    kit::followListing(o, c->promos);
    o.pager = {};
    return kit::listingPage(std::move(o), parent);
}

// One product of the promo: its name over its own discount type, its amount and its removal, so
// the row fits the form's narrow column.
QWidget* promoProductRow(PromoDeskC* c, int index, const PromoProduct& product, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("promoProduct") + QString::number(index));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, theme::space::xs, 0, theme::space::xs);
    column->setSpacing(theme::space::xs);
    QLabel* name = promoCard::text(product.name, theme::TextRole::Body, row);
    name->setWordWrap(true);
    column->addWidget(name);
    auto* line = new QHBoxLayout();
    line->setSpacing(theme::space::s);
    auto* type = new QComboBox(row);
    type->setObjectName(QStringLiteral("promoProductType") + QString::number(index));
    type->addItem(QStringLiteral("Fixed"), QStringLiteral("01"));
    type->addItem(QStringLiteral("Percentage %"), QStringLiteral("02"));
    type->setCurrentIndex(product.discountTypeCode == QLatin1String("02") ? 1 : 0);
    type->setEnabled(c->canEditPromoForm->value());
    // The box may be narrower than its longest choice: the column is the form's.
    type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    type->setMinimumContentsLength(6);
    line->addWidget(type, 1);
    auto* amount = new QLineEdit(product.discount < 1 ? QString() : QString::number(product.discount), row);
    amount->setObjectName(QStringLiteral("promoProductDiscount") + QString::number(index));
    amount->setPlaceholderText(QStringLiteral("0"));
    amount->setFixedWidth(64);
    amount->setEnabled(c->canEditPromoForm->value());
    line->addWidget(amount);
    auto* remove = new QPushButton(QStringLiteral("\u2715"), row);
    remove->setObjectName(QStringLiteral("promoProductRemove") + QString::number(index));
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setEnabled(c->canEditPromoForm->value());
    remove->setFixedWidth(36);
    line->addWidget(remove);
    column->addLayout(line);
    QObject::connect(type, &QComboBox::currentIndexChanged, row, [c, index, type, amount] {
        c->updatePromoFormProductDiscountAt(index, amount->text().trimmed().toLongLong(), type->currentData().toString());
    });
    // What is typed is kept as a whole number; anything else reads as 0.
    QObject::connect(amount, &QLineEdit::editingFinished, row, [c, index, type, amount] {
        c->updatePromoFormProductDiscountAt(index, amount->text().trimmed().toLongLong(), type->currentData().toString());
    });
    QObject::connect(remove, &QPushButton::clicked, row, [c, index] { c->removePromoFormProductAt(index); });
    return row;
}

QWidget* promoProductsSection(PromoDeskC* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            if (!c->isPromoAppliedOnProducts())
                return;
            auto* head = new QHBoxLayout();
            head->addWidget(promoCard::text(QStringLiteral("Select Products"), theme::TextRole::BodyStrong, holder), 1);
            auto* add = new QPushButton(QStringLiteral("+"), holder);
            add->setObjectName(QStringLiteral("promoSelectProducts"));
            add->setToolTip(QStringLiteral("Select Products"));
            add->setEnabled(c->canApplyPromoToSpecificProducts() && c->canEditPromoForm->value());
            QObject::connect(add, &QPushButton::clicked, add, [c] { fw::spawn(c->selectProducts(), QStringLiteral("promos.products")); });
            head->addWidget(add);
            into->addLayout(head);
            const auto& rows = c->promoFormProducts();
            if (rows.empty())
                return;
            QLabel* caption = promoCard::muted(QStringLiteral("Discount per product (editable)"), theme::TextRole::Caption, holder);
            caption->setWordWrap(true);
            into->addWidget(caption);
            for (size_t i = 0; i < rows.size(); ++i)
                into->addWidget(promoProductRow(c, int(i), rows[i], holder));
        },
        parent);
    region->setObjectName(QStringLiteral("promoProductsSection"));
    region->watch(c->isPromoAppliedOnProducts).watch(c->promoFormProducts).watch(*c->canEditPromoForm);
    return region;
}

QWidget* promoForm(PromoDeskC* c, QWidget* parent)
{
    kit::FormSetup s;
    s.names = QStringLiteral("promoForm");
    s.look = kit::FormLook::Page;
    s.title = QStringLiteral("Add/Update Promo");
    s.group = &c->form;
    s.columnWidth = 420;
    kit::FormSection main;
    main.rows = {kit::textRow(c->titleField, QStringLiteral("promoTitle"), fw::text("textTitlePromo")),
                 kit::multiLineRow(c->descriptionField, QStringLiteral("promoDescription"), fw::text("textDescription")),
                 kit::textRow(c->codeField, QStringLiteral("promoCode"), fw::text("textCode")),
                 kit::textRow(c->maxOrdersField, QStringLiteral("promoMaxOrders"), fw::text("textTotalOrderUsingPromo")),
                 kit::textRow(c->minOrderAmountField, QStringLiteral("promoMinOrderAmount"), fw::text("textMinOrderAmount")),
                 kit::textRow(c->maxOrderCountForSameUserField, QStringLiteral("promoMaxPerUser"),
                              fw::text("textMaxOrderCountForSameUser")),
                 kit::pairRow(kit::dateRow(c->startDateField, QStringLiteral("promoStartDate"), fw::text("textStartDate")),
                              kit::dateRow(c->endDateField, QStringLiteral("promoEndDate"), fw::text("textEndDate"))),
                 kit::choiceRow(c->discountTypeField, QStringLiteral("promoDiscountType"), fw::text("textPromoCodeTypes")),
                 kit::textRow(c->discountField, QStringLiteral("promoDiscount"), fw::text("textDiscount02")),
                 kit::toggleRow(c->appliedOnProductsField, QStringLiteral("promoOnProducts"),
                                QStringLiteral("Is promo applied on specific products")),
                 kit::toggleRow(c->publicField, QStringLiteral("promoPublic"), QStringLiteral("Public (For Online orders)")),
                 kit::customRow(QStringLiteral("promoProducts"), [c](QWidget* parent) { return promoProductsSection(c, parent); })};
    s.sections = {main};
    s.primary = kit::FormAction{fw::text("textSave"), QStringLiteral("promoSave"),
                                [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("promos.save")); }, c->isSavingPromo, {}, {}};
    s.secondary = kit::FormAction{QStringLiteral("\u2715 Clear"), QStringLiteral("promoClear"), [c] { c->clearPromoData(); }, {}, {}, {}};
    return kit::form(std::move(s), parent);
}

} // namespace promo_desk_view


ManagePromoCodeWebView::ManagePromoCodeWebView(std::shared_ptr<ManagePromoCodeWebController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("ManagePromoCodeWebView"));
    promo_desk_view::PromoDeskC* c = m_controller.get();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("promoSplit");
    d.list = promo_desk_view::promoListPanel(c, this);
    d.listShare = 9;
    d.detailShare = 4;
    d.body = [c](QVBoxLayout* into, QWidget* holder) { into->addWidget(promo_desk_view::promoForm(c, holder), 1); };
    d.watch = [c](fw::Region& detail) { detail.watch(c->isCreate).watch(*c->canEditPromoForm); };
    d.hasSelection = [c] { return c->rightPanelActive.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->rightPanelActive); };
    d.onClear = [c] { c->clearPromoData(); };
    layout->addWidget(kit::detailPanel(std::move(d), this));
}

ManagePromoCodeWebView::~ManagePromoCodeWebView() = default;

QWidget* ManagePromoCodeWebView::page(const fw::RouteContext& ctx)
{
    return new ManagePromoCodeWebView(ctx.find<ManagePromoCodeWebController>());
}
