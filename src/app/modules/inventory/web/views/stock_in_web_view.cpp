#include "app/modules/inventory/web/views/stock_in_web_view.h"

#include "app/base/decimal.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/web/views/stock_in_preview_dialog.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// The grid's rows, built only when painted; typed cells go back to the controller.
class StockInGridSource : public grid::DataGridSource {
public:
    explicit StockInGridSource(StockInController* controller) : m_controller(controller) {}
    int rowCount() const override { return int(m_controller->visibleRows.value().size()); }
    grid::DataGridRow rowAt(int index) const override
    {
        using grid::TableDesignUtil;
        const StockInGridRow& r = m_controller->visibleRows.value()[size_t(index)];
        const bool prices = m_controller->mayChangeSellingPrices();
        grid::InputRule money{grid::InputRule::Kind::Any, 0};
        grid::DataGridRow row;
        for (const auto& col : m_controller->columns()) {
            const QString& k = col.key;
            if (k == QLatin1String("image"))
                row.cells.push_back(TableDesignUtil::networkImageDataGridCell(k, r.image));
            else if (k == QLatin1String("name"))
                row.cells.push_back(TableDesignUtil::normalDataGridCellStart(k, r.name));
            else if (k == QLatin1String("productCode"))
                row.cells.push_back(
                    TableDesignUtil::normalDataGridCellStart(k, r.productCode.isEmpty() ? QStringLiteral("—") : r.productCode));
            else if (k == QLatin1String("availableQty"))
                row.cells.push_back(TableDesignUtil::normalDataGridCellStart(k, QString::number(r.availableQty)));
            else if (k == QLatin1String("unit"))
                row.cells.push_back(TableDesignUtil::normalDataGridCellStart(k, r.unit));
            else if (k == QLatin1String("addNewQty"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(
                    k, r.quantity > 0 ? QString::number(r.quantity) : QString(), QStringLiteral("0"),
                    grid::InputRule{grid::InputRule::Kind::WholeNumber, 999999}));
            else if (k == QLatin1String("purchaseUnitCost"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(k, r.unitCost, QStringLiteral("0.00"), money));
            else if (k == QLatin1String("totalPrice"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(k, r.totalCost, QStringLiteral("0.00"), money));
            else if (k == QLatin1String("newProductPrice")) {
                grid::GridCell cell = TableDesignUtil::inputDataGridCell(k, r.sellingPrice, QStringLiteral("—"));
                std::get<grid::InputCell>(cell.content).editable = prices;
                row.cells.push_back(cell);
            } else if (k == QLatin1String("batchNumber"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(k, r.batchNumber, QStringLiteral("Batch"), money));
            else if (k == QLatin1String("expiryDate"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(k, r.expiry, QStringLiteral("YYYY-MM-DD"), money));
        }
        return row;
    }
    bool submitCell(int index, const QString& columnName, const QString& text) override
    {
        const QString id = m_controller->visibleRows.value()[size_t(index)].productId;
        if (columnName == QLatin1String("addNewQty"))
            m_controller->setQuantity(id, text);
        else if (columnName == QLatin1String("purchaseUnitCost"))
            m_controller->setUnitCost(id, text);
        else if (columnName == QLatin1String("totalPrice"))
            m_controller->setTotalCost(id, text);
        else if (columnName == QLatin1String("newProductPrice"))
            m_controller->setSellingPrice(id, text);
        else if (columnName == QLatin1String("batchNumber"))
            m_controller->setBatchNumber(id, text);
        else if (columnName == QLatin1String("expiryDate"))
            m_controller->setExpiry(id, text);
        else
            return false;
        return true;
    }

private:
    StockInController* m_controller;
};

StockInWebView::StockInWebView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("StockInWebView"));
    StockInController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 12);
    root->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Add Stock"), this);
    QFont tf = title->font();
    tf.setPixelSize(22);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    root->addWidget(title);

    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("stockInSearchField"));
    search->setPlaceholderText(QStringLiteral("Search products"));
    search->setMaximumWidth(320);
    root->addWidget(search);

    m_source = std::make_unique<StockInGridSource>(c);
    grid::DataTableAreaOptions options;
    for (const auto& col : c->columns()) {
        options.widths.push_back({col.key, col.baseWidth});
        options.columns.push_back(grid::normalGridColumn(col.key, col.label, col.key == QLatin1String("name")));
    }
    options.outerPadding = grid::listingTableOuterPadding();
    options.showVerticalScrollbar = true;
    m_table = new grid::DataTableArea(m_source.get(), c->isLoading, options, this);
    m_table->setObjectName(QStringLiteral("stockInGrid"));
    root->addWidget(m_table, 1);

    auto* foot = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("☑  Preview and Save"), this);
    m_save->setObjectName(QStringLiteral("previewAndSaveButton"));
    m_save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:8px 18px;}")
                              .arg(AppColors::primary().name()));
    foot->addStretch();
    foot->addWidget(m_save);
    root->addLayout(foot);

    connect(search, &QLineEdit::textEdited, this, [c](const QString& t) { c->filter(t); });
    connect(m_save, &QPushButton::clicked, this, [this, c] {
        if (c->isSaving.value())
            return;
        if (const auto refusal = c->validateItems()) {
            fw::toastError(*refusal);
            return;
        }
        m_preview = StockInPreviewDialog::show(m_controller);
    });
    m_bindings += c->visibleRows.subscribe([this](const auto&) { m_source->notifyChanged(); });
    m_bindings += c->visibleRows.onChange([this](const auto&) { m_source->notifyChanged(); });
    m_bindings += c->isSaving.subscribe([this](bool saving) { m_save->setEnabled(!saving); });
    m_bindings += c->saved.subscribe([this](bool saved) {
        if (!saved)
            return;
        // The review closes first, so going back leaves this screen and not only the dialog.
        if (m_preview.isOpen())
            m_preview.close();
        if (fw::Navigator* navigator = fw::Navigator::root(); navigator && navigator->canPop())
            navigator->back(std::any(true));
    });
}

StockInWebView::~StockInWebView() = default;

QWidget* StockInWebView::page(const fw::RouteContext& ctx)
{
    return new StockInWebView(ctx.find<StockInController>());
}
