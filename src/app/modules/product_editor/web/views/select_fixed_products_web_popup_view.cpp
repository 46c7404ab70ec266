#include "app/modules/product_editor/web/views/select_fixed_products_web_popup_view.h"

#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/modules/product_editor/shared/controllers/select_fixed_products_web_popup_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "app/modules/product_editor/shared/widgets/picker_thumbnail.h"
#include "app/modules/product_editor/web/views/product_fixed_item_configuration_view.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

constexpr QRgb kFpAccent = 0x1F6FEB;
// Set on each tab itself: a style sheet on a container would freeze the theme colours of all it holds.
const QString kTabChipStyle = QStringLiteral(
    "QPushButton{border:1px solid rgba(128,128,128,110);border-radius:15px;padding:4px 14px;color:rgb(128,128,128);}"
    "QPushButton:checked{background:#1F6FEB;color:white;border-color:#1F6FEB;}");

int64_t fixedCardPrice(const Product& p)
{
    return p.variations.combinedVariants.empty() ? p.sellingPrice : p.variations.combinedVariants.front().price;
}

class FixedProductCardDelegate final : public fw::RowDelegate<const Product*> {
public:
    FixedProductCardDelegate(pickerparts::CardGridView* grid, const SelectFixedProductsWebPopupController* controller)
        : fw::RowDelegate<const Product*>(200),
          m_grid(grid),
          m_controller(controller),
          m_images(grid, QSize(240, 240))
    {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_grid->cardSize(); }
    // The "+" button's square inside a card of `size`.
    static QRect plusRect(QSize size) { return QRect(size.width() - 40, size.height() - 40, 28, 28); }

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Product* const& row) const override
    {
        const Product& p = *row;
        const QRect card = option.rect.adjusted(6, 6, -6, -6);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(card), 10, 10);
        painter->fillPath(outline, option.palette.color(QPalette::Base));
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        painter->drawPath(outline);
        const QRect image(card.left() + 8, card.top() + 8, card.width() - 16, card.height() - 82);
        pickerparts::paintThumbnail(painter, &m_images, image, p.firstImage(), p.productName, option.palette);
        if (const auto pill = p.posCatalogTypePillLabel(); pill && !pill->isEmpty()) {
            const QRect pillRect(image.left() + 6, image.top() + 6, painter->fontMetrics().horizontalAdvance(*pill) + 14, 20);
            QPainterPath pp;
            pp.addRoundedRect(QRectF(pillRect), 10, 10);
            painter->fillPath(pp, QColor(kFpAccent));
            painter->setPen(Qt::white);
            painter->drawText(pillRect, Qt::AlignCenter, *pill);
        }
        const int64_t count = m_controller->getLeftPanelCartCount(p);
        if (count > 0) {
            const QRect badge(image.right() - 34, image.top() + 6, 28, 22);
            QPainterPath bp;
            bp.addRoundedRect(QRectF(badge), 11, 11);
            painter->fillPath(bp, QColor(kFpAccent));
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, QString::number(count));
        }
        painter->setPen(option.palette.color(QPalette::Text));
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QRect nameRect(card.left() + 10, image.bottom() + 6, card.width() - 20, 36);
        const QString name = painter->fontMetrics().elidedText(p.productName, Qt::ElideRight, nameRect.width() * 2 - 20);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name);
        painter->setFont(option.font);
        const QRect plus = plusRect(option.rect.size()).translated(option.rect.topLeft());
        drawElided(painter, QRect(card.left() + 10, plus.top(), plus.left() - card.left() - 14, plus.height()),
                   QStringLiteral("Rs. %1").arg(fixedCardPrice(p)));
        QPainterPath plusPath;
        plusPath.addRoundedRect(QRectF(plus), 6, 6);
        painter->fillPath(plusPath, QColor(kFpAccent));
        painter->setPen(Qt::white);
        painter->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
        painter->restore();
    }

private:
    pickerparts::CardGridView* m_grid;
    const SelectFixedProductsWebPopupController* m_controller;
    RowImagePainter m_images;
};

// Zones of a selection row, from its right edge.
struct FixedLineZones {
    QRect edit, remove, minus, plus;
    static FixedLineZones of(QSize size)
    {
        const int right = size.width() - 10;
        return {QRect(right - 64, 8, 28, 26), QRect(right - 30, 8, 28, 26), QRect(right - 96, 40, 26, 26),
                QRect(right - 30, 40, 26, 26)};
    }
};

class FixedLineRowDelegate final : public fw::RowDelegate<FixedItemLineRow> {
public:
    using fw::RowDelegate<FixedItemLineRow>::RowDelegate;
    std::unique_ptr<RowImagePainter> images; // set once the list exists

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const FixedItemLineRow& row) const override
    {
        const QRect r = option.rect;
        const FixedLineZones z = FixedLineZones::of(r.size());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        pickerparts::paintThumbnail(painter, images.get(), QRect(r.left() + 10, r.top() + 12, 48, 48), row.imageUrl, row.title,
                                    option.palette);
        const int textLeft = r.left() + 68;
        const int textWidth = z.minus.left() - 76;
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        drawElided(painter, QRect(textLeft, r.top() + 10, textWidth, 22), row.title);
        painter->setFont(option.font);
        if (!row.summary.trimmed().isEmpty()) {
            QStringList parts = row.summary.split(QStringLiteral(", "), Qt::SkipEmptyParts);
            painter->setPen(option.palette.color(QPalette::PlaceholderText));
            drawElided(painter, QRect(textLeft, r.top() + 34, textWidth, 20), parts.join(QStringLiteral(" • ")));
        }
        auto icon = [&](QRect zone, const QString& text, QColor colour) {
            zone.translate(r.topLeft());
            QPainterPath path;
            path.addRoundedRect(QRectF(zone), 6, 6);
            QColor soft = colour;
            soft.setAlphaF(0.12);
            painter->fillPath(path, soft);
            painter->setPen(colour);
            painter->drawText(zone, Qt::AlignCenter, text);
        };
        icon(z.edit, QStringLiteral("✎"), QColor(kFpAccent));
        icon(z.remove, QStringLiteral("🗑"), QColor(0xDC2626));
        icon(z.minus, QStringLiteral("−"), option.palette.color(QPalette::Text));
        icon(z.plus, QStringLiteral("+"), option.palette.color(QPalette::Text));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRect(r.left() + z.minus.right(), r.top() + z.minus.top(), z.plus.left() - z.minus.right(), 26),
                          Qt::AlignCenter, QString::number(row.quantity));
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(r.left() + 10, r.bottom(), r.right() - 10, r.bottom());
        painter->restore();
    }
};

} // namespace

struct SelectFixedProductsWebPopupView::Parts {
    std::shared_ptr<SelectFixedProductsWebPopupController> controller;
    fw::ListModel<const Product*> products{nullptr};
    fw::ListModel<FixedItemLineRow> lines{nullptr};
    std::unique_ptr<FixedProductCardDelegate> cardDelegate;
    FixedLineRowDelegate lineDelegate{76};
    fw::SubscriptionBag bindings;
};

SelectFixedProductsWebPopupView::SelectFixedProductsWebPopupView(
    std::shared_ptr<SelectFixedProductsWebPopupController> controller, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("selectFixedProductsWebPopupView"));
    setMinimumSize(1024, 700);
    auto& p = *m_parts;
    p.controller = std::move(controller);
    auto* c = p.controller.get();
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);

    // The catalogue panel.
    auto* left = new QVBoxLayout();
    outer->addLayout(left, 6);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(plainLabel(QStringLiteral("Select products"), this, 15, true), 1);
    auto* refresh = new QPushButton(QStringLiteral("⟳ Refresh"), this);
    refresh->setObjectName(QStringLiteral("fixedItemsRefresh"));
    auto* cancel = new QPushButton(QStringLiteral("✕ Cancel"), this);
    cancel->setObjectName(QStringLiteral("fixedItemsCancel"));
    titleRow->addWidget(refresh);
    titleRow->addWidget(cancel);
    left->addLayout(titleRow);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("fixedItemsSearch"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    left->addWidget(search);
    auto* tabsBox = new QWidget(this);
    auto* tabs = new QHBoxLayout(tabsBox);
    tabs->setContentsMargins(0, 0, 0, 0);
    left->addWidget(tabsBox);
    auto* grid = new pickerparts::CardGridView(0.86, this);
    grid->setObjectName(QStringLiteral("fixedItemsGrid"));
    p.cardDelegate = std::make_unique<FixedProductCardDelegate>(grid, c);
    p.products.follow(c->visibleProducts);
    grid->setModel(&p.products);
    grid->setItemDelegate(p.cardDelegate.get());
    left->addWidget(grid, 1);
    auto* status = plainLabel({}, this);
    status->setObjectName(QStringLiteral("fixedItemsGridStatus"));
    status->setAlignment(Qt::AlignCenter);
    left->addWidget(status, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    outer->addWidget(divider);

    // The selection panel.
    auto* right = new QVBoxLayout();
    outer->addLayout(right, 3);
    right->addWidget(plainLabel(QStringLiteral("Selected Products"), this, 15, true));
    auto* rightSearch = new QLineEdit(this);
    rightSearch->setObjectName(QStringLiteral("fixedItemsSelectionSearch"));
    rightSearch->setPlaceholderText(QStringLiteral("Search..."));
    right->addWidget(rightSearch);
    auto* lines = new pickerparts::ZoneListView(this);
    lines->setObjectName(QStringLiteral("fixedItemsSelection"));
    p.lines.follow(c->selectedLines);
    fw::setUpRowView(lines, &p.lines, &p.lineDelegate);
    p.lineDelegate.images = std::make_unique<RowImagePainter>(lines, QSize(96, 96));
    lines->setSelectionMode(QAbstractItemView::NoSelection);
    right->addWidget(lines, 1);
    auto* empty = plainLabel(QStringLiteral("No items selected.\nAdd products from left panel using +."), this);
    empty->setObjectName(QStringLiteral("fixedItemsSelectionEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    right->addWidget(empty, 1);
    auto* select = new CustomButtonNew(QStringLiteral("☑ Select"), [c] { c->confirmSelection(); });
    select->setObjectName(QStringLiteral("fixedItemsSelect"));
    right->addWidget(select);

    // The busy layer while a configuration is merged.
    auto* busy = plainLabel(QStringLiteral("Applying…"), this, 14, true);
    busy->setAlignment(Qt::AlignCenter);
    busy->setStyleSheet(QStringLiteral("background:rgba(0,0,0,110);color:white;border-radius:14px;"));
    busy->hide();

    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->filterBySearch(t); });
    QObject::connect(rightSearch, &QLineEdit::textChanged, this, [c](const QString& t) { c->filterRightPanelBySearch(t); });
    QObject::connect(refresh, &QPushButton::clicked, this, [c] { c->refreshProducts(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [c] { c->cancel(); });
    grid->onItemClicked = [this](const QModelIndex& index, QPoint) {
        if (const Product* const* row = m_parts->products.rowAt(index.row()))
            fw::spawnHeld(m_parts->controller, &SelectFixedProductsWebPopupController::onLeftProductPlus,
                          QStringLiteral("fixedItems.plus"), Product(**row));
    };
    lines->onItemClicked = [this, c, lines](const QModelIndex& index, QPoint at) {
        const FixedItemLineRow* row = m_parts->lines.rowAt(index.row());
        if (!row)
            return;
        const QString key = row->key;
        const FixedLineZones z = FixedLineZones::of(lines->visualRect(index).size());
        const auto& ctl = m_parts->controller;
        if (z.edit.contains(at))
            fw::spawnHeld(ctl, &SelectFixedProductsWebPopupController::onEditSelectedItem, QStringLiteral("fixedItems.edit"),
                          key);
        else if (z.remove.contains(at))
            fw::spawnHeld(ctl, &SelectFixedProductsWebPopupController::confirmRemoveSelectedItem,
                          QStringLiteral("fixedItems.remove"), key);
        else if (z.minus.contains(at))
            fw::spawnHeld(ctl, &SelectFixedProductsWebPopupController::decrementSelectedItem, QStringLiteral("fixedItems.minus"),
                          key);
        else if (z.plus.contains(at))
            c->incrementSelectedItem(key);
    };

    auto showGrid = [c, grid, status, refresh, search, tabsBox] {
        const bool loading = c->isLoading.value();
        grid->setVisible(!loading && !c->visibleProducts.empty());
        status->setVisible(loading || c->visibleProducts.empty());
        status->setText(loading ? QStringLiteral("Loading products…")
                                : QStringLiteral("No products\nNo products found for this business."));
        refresh->setEnabled(!loading);
        refresh->setText(loading ? QStringLiteral("… Refresh") : QStringLiteral("⟳ Refresh"));
        tabsBox->setVisible(!loading && !c->categories.empty());
        search->setProperty("busy", loading);
    };
    auto rebuildTabs = [c, tabsBox, tabs] {
        kit_layout::clearLayout(tabs);
        for (size_t i = 0; i < c->categories.size(); ++i) {
            auto* tab = new QPushButton(c->categories.at(i).name, tabsBox);
            tab->setObjectName(QStringLiteral("fixedItemsTab%1").arg(i));
            tab->setCheckable(true);
            tab->setStyleSheet(kTabChipStyle);
            tab->setChecked(int(i) == c->selectedCategoryIndex.value());
            const int index = int(i);
            QObject::connect(tab, &QPushButton::clicked, tabsBox, [c, index] { c->onCategoryClick(index); });
            tabs->addWidget(tab);
        }
        tabs->addStretch();
    };
    auto showLines = [c, lines, empty, grid] {
        lines->setVisible(!c->selectedLines.empty());
        empty->setVisible(c->selectedLines.empty());
        grid->viewport()->update(); // the cards' counts
    };
    p.bindings += c->isLoading.subscribe([showGrid](bool) { showGrid(); });
    p.bindings += c->visibleProducts.subscribe([showGrid](const auto&) { showGrid(); });
    p.bindings += c->categories.subscribe([rebuildTabs, showGrid](const auto&) {
        rebuildTabs();
        showGrid();
    });
    p.bindings += c->selectedCategoryIndex.subscribe([rebuildTabs](int) { rebuildTabs(); });
    p.bindings += c->selectionRevision.subscribe([showLines](int) { showLines(); });
    p.bindings += c->isApplyingConfiguration.subscribe([this, busy](bool on) {
        busy->setGeometry(rect());
        busy->setVisible(on);
        busy->raise();
    });
    showGrid();
    rebuildTabs();
    showLines();
}

SelectFixedProductsWebPopupView::~SelectFixedProductsWebPopupView() = default;

void SelectFixedProductsWebPopupView::paintEvent(QPaintEvent*)
{
    pickerparts::paintRoundedPanel(this);
}

QCoro::Task<std::optional<std::vector<Product>>> openSelectFixedProductsDialog(fw::Navigator& navigator, QString currentProductId,
                                                                               std::vector<Product> previous, Business business,
                                                                               std::shared_ptr<OptionGroupCatalogue> catalogue)
{
    if (!catalogue)
        catalogue = std::make_shared<RestOptionGroupCatalogue>();
    auto controller = std::make_shared<SelectFixedProductsWebPopupController>(
        catalogue, std::move(currentProductId), std::move(previous), std::move(business), popDialogControllerDialogs());
    fw::Navigator* nav = &navigator;
    controller->configure = [nav](Product product, std::optional<Product> existing, int64_t quantity) {
        return openFixedItemConfigurationDialog(*nav, std::move(product), std::move(existing), quantity);
    };
    fw::PopupOptions options;
    options.barrierDismissible = false;
    options.name = QStringLiteral("/select-fixed-products");
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    auto opened = navigator.openDialog<std::vector<Product>>(
        [](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<SelectFixedProductsWebPopupController>();
            c->close = [handle = ctx.dialog()](std::optional<std::vector<Product>> result) {
                if (result)
                    handle.close(std::move(*result));
                else
                    handle.close();
            };
            fw::spawn(c->loadProducts(), QStringLiteral("fixedItems.load"));
            return new SelectFixedProductsWebPopupView(c);
        },
        std::move(options));
    auto outcome = co_await opened;
    // The picker's lines are copies; nothing of the controller is kept past the dialog.
    controller->close = nullptr;
    controller->configure = nullptr;
    co_return outcome.value;
}
