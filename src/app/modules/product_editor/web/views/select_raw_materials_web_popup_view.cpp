#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "app/modules/product_editor/shared/widgets/picker_thumbnail.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

constexpr QRgb kRpAccent = 0x1F6FEB;

void rpPaintTick(QPainter* painter, const QRect& box, bool ticked, const QPalette& palette)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 4, 4);
    if (ticked) {
        painter->fillPath(path, QColor(kRpAccent));
        painter->setPen(QPen(Qt::white, 2));
        painter->drawText(box, Qt::AlignCenter, QStringLiteral("✓"));
    } else {
        painter->fillPath(path, palette.color(QPalette::Base));
        painter->setPen(QPen(palette.color(QPalette::Mid), 1.5));
        painter->drawPath(path);
    }
}

class RawMaterialCardDelegate final : public fw::RowDelegate<const Product*> {
public:
    RawMaterialCardDelegate(pickerparts::CardGridView* grid, const SelectRawMaterialsWebPopupController* controller)
        : fw::RowDelegate<const Product*>(200),
          m_grid(grid),
          m_controller(controller),
          m_images(grid, QSize(240, 240))
    {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_grid->cardSize(); }

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Product* const& row) const override
    {
        const Product& p = *row;
        const bool ticked = m_controller->isSelected(p.id);
        const QRect card = option.rect.adjusted(6, 6, -6, -6);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(card), 10, 10);
        painter->fillPath(outline, option.palette.color(QPalette::Base));
        painter->setPen(ticked ? QPen(QColor(kRpAccent), 2) : QPen(option.palette.color(QPalette::Mid), 1));
        painter->drawPath(outline);
        const QRect image(card.left() + 8, card.top() + 8, card.width() - 16, card.height() - 100);
        pickerparts::paintThumbnail(painter, &m_images, image, p.firstImage(), p.productName, option.palette);
        rpPaintTick(painter, QRect(image.right() - 26, image.top() + 6, 20, 20), ticked, option.palette);
        painter->setPen(option.palette.color(QPalette::Text));
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QRect nameRect(card.left() + 10, image.bottom() + 6, card.width() - 20, 34);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          painter->fontMetrics().elidedText(p.productName, Qt::ElideRight, nameRect.width() * 2 - 20));
        painter->setFont(option.font);
        drawElided(painter, QRect(card.left() + 10, nameRect.bottom() + 2, card.width() - 20, 18),
                   SelectRawMaterialsWebPopupController::priceText(p.sellingPrice));
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        drawElided(painter, QRect(card.left() + 10, nameRect.bottom() + 20, card.width() - 20, 18),
                   SelectRawMaterialsWebPopupController::unitText(p.unitCode));
        painter->restore();
    }

private:
    pickerparts::CardGridView* m_grid;
    const SelectRawMaterialsWebPopupController* m_controller;
    RowImagePainter m_images;
};

// The quantity box's rectangle inside a selection row of `size`.
QRect rpQuantityRect(QSize size)
{
    return QRect(size.width() - 96, 16, 84, 32);
}

class RawIngredientRowDelegate final : public fw::RowDelegate<RawIngredientRow> {
public:
    using fw::RowDelegate<RawIngredientRow>::RowDelegate;
    std::unique_ptr<RowImagePainter> images; // set once the list exists

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const RawIngredientRow& row) const override
    {
        const QRect r = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        rpPaintTick(painter, QRect(r.left() + 10, r.top() + 22, 20, 20), true, option.palette);
        pickerparts::paintThumbnail(painter, images.get(), QRect(r.left() + 38, r.top() + 10, 44, 44), row.imageUrl, row.name,
                                    option.palette);
        const QRect box = rpQuantityRect(r.size()).translated(r.topLeft());
        const int textLeft = r.left() + 90;
        const int textWidth = box.left() - textLeft - 8;
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        drawElided(painter, QRect(textLeft, r.top() + 10, textWidth, 22), row.name);
        painter->setFont(option.font);
        QString details = row.details;
        if (row.unavailable)
            details += QStringLiteral(" · unavailable now");
        if (row.unpriced)
            details += QStringLiteral(" · unpriced");
        painter->setPen((row.unavailable || row.unpriced) ? QColor(0xB45309) : option.palette.color(QPalette::PlaceholderText));
        drawElided(painter, QRect(textLeft, r.top() + 34, textWidth, 20), details);
        QPainterPath path;
        path.addRoundedRect(QRectF(box), 6, 6);
        painter->fillPath(path, option.palette.color(QPalette::Base));
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        painter->drawPath(path);
        painter->setPen(row.quantityText.isEmpty() ? option.palette.color(QPalette::PlaceholderText)
                                                   : option.palette.color(QPalette::Text));
        painter->drawText(box, Qt::AlignCenter, row.quantityText.isEmpty() ? QStringLiteral("Qty") : row.quantityText);
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(r.left() + 10, r.bottom(), r.right() - 10, r.bottom());
        painter->restore();
    }
};

} // namespace

struct SelectRawMaterialsWebPopupView::Parts {
    std::shared_ptr<SelectRawMaterialsWebPopupController> controller;
    fw::ListModel<const Product*> products{nullptr};
    fw::ListModel<RawIngredientRow> rows{nullptr};
    std::unique_ptr<RawMaterialCardDelegate> cardDelegate;
    RawIngredientRowDelegate rowDelegate{64};
    pickerparts::ZoneListView* selection = nullptr;
    // The one quantity box, over the row being edited.
    QPointer<QLineEdit> editor;
    QString editingId;
    fw::SubscriptionBag bindings;
};

SelectRawMaterialsWebPopupView::SelectRawMaterialsWebPopupView(std::shared_ptr<SelectRawMaterialsWebPopupController> controller,
                                                               QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("selectRawMaterialsWebPopupView"));
    setMinimumSize(1024, 700);

    auto& p = *m_parts;
    p.controller = std::move(controller);
    auto* c = p.controller.get();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->addWidget(plainLabel(QStringLiteral("Select product"), this, 15, true));
    if (!c->contextLabel.isEmpty()) {
        auto* chip = plainLabel(QStringLiteral("📦 Ingredients for: ") + c->contextLabel, this);
        chip->setObjectName(QStringLiteral("rawPickerContext"));
        chip->setWordWrap(false);
        chip->setStyleSheet(
            QStringLiteral("background:rgba(31,111,235,35);color:rgba(128,128,128,255);border-radius:8px;padding:3px 10px;"));
        titles->addWidget(chip, 0, Qt::AlignLeft);
    }
    auto* hint = plainLabel(QStringLiteral("Add ingredients or raw materials that make up this product. Select from the left "
                                           "and enter quantity on the right."),
                            this);
    hint->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(hint);
    header->addLayout(titles, 1);
    auto* cancel = new QPushButton(QStringLiteral("✕ Cancel"), this);
    cancel->setObjectName(QStringLiteral("rawPickerCancel"));
    header->addWidget(cancel, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* panels = new QHBoxLayout();
    outer->addLayout(panels, 1);
    auto* left = new QVBoxLayout();
    panels->addLayout(left, 5);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("rawPickerSearch"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    auto* searchRow = new QHBoxLayout();
    searchRow->addWidget(search, 1);
    auto* addNew = new QPushButton(QStringLiteral("+ Add New"), this);
    addNew->setObjectName(QStringLiteral("rawPickerAddNew"));
    addNew->setMinimumHeight(32);
    addNew->setVisible(bool(c->quickAdd));
    searchRow->addWidget(addNew);
    left->addLayout(searchRow);
    QObject::connect(addNew, &QPushButton::clicked, this,
                     [c] { fw::spawn(c->openAddRawMaterial(), QStringLiteral("rawMaterials.quickAdd")); });
    auto* grid = new pickerparts::CardGridView(0.74, this);
    grid->setObjectName(QStringLiteral("rawPickerGrid"));
    p.cardDelegate = std::make_unique<RawMaterialCardDelegate>(grid, c);
    p.products.follow(c->visibleProducts);
    grid->setModel(&p.products);
    grid->setItemDelegate(p.cardDelegate.get());
    left->addWidget(grid, 1);
    auto* status = plainLabel({}, this);
    status->setObjectName(QStringLiteral("rawPickerGridStatus"));
    status->setAlignment(Qt::AlignCenter);
    left->addWidget(status, 1);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    panels->addWidget(divider);

    auto* right = new QVBoxLayout();
    panels->addLayout(right, 4);
    auto* rightSearch = new QLineEdit(this);
    rightSearch->setObjectName(QStringLiteral("rawPickerSelectionSearch"));
    rightSearch->setPlaceholderText(QStringLiteral("Search..."));
    right->addWidget(rightSearch);
    right->addWidget(plainLabel(QStringLiteral("Selected ingredients"), this, 12, true));
    p.selection = new pickerparts::ZoneListView(this);
    p.selection->setObjectName(QStringLiteral("rawPickerSelection"));
    p.rows.follow(c->selectedRows);
    fw::setUpRowView(p.selection, &p.rows, &p.rowDelegate);
    p.rowDelegate.images = std::make_unique<RowImagePainter>(p.selection, QSize(88, 88));
    p.selection->setSelectionMode(QAbstractItemView::NoSelection);
    right->addWidget(p.selection, 1);
    auto* empty = plainLabel({}, this);
    empty->setObjectName(QStringLiteral("rawPickerSelectionEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    right->addWidget(empty, 1);
    auto* select = new CustomButtonNew(QStringLiteral("☑ Select"), [this, c] {
        if (m_parts->editor)
            m_parts->editor->clearFocus(); // commits what is typed
        c->confirmSelection();
    });
    select->setObjectName(QStringLiteral("rawPickerSelect"));
    right->addWidget(select);

    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->filterBySearch(t); });
    QObject::connect(rightSearch, &QLineEdit::textChanged, this, [c](const QString& t) { c->filterRightPanelBySearch(t); });
    QObject::connect(cancel, &QPushButton::clicked, this, [c] { c->cancel(); });
    grid->onItemClicked = [this, c](const QModelIndex& index, QPoint) {
        if (const Product* const* row = m_parts->products.rowAt(index.row()))
            c->toggleSelection((*row)->id);
    };
    p.selection->onItemClicked = [this, c](const QModelIndex& index, QPoint at) {
        const RawIngredientRow* row = m_parts->rows.rowAt(index.row());
        if (!row)
            return;
        if (rpQuantityRect(m_parts->selection->visualRect(index).size()).contains(at))
            editQuantity(index.row());
        else if (at.x() < 36)
            c->toggleSelection(row->id);
    };

    auto showGrid = [c, grid, status] {
        const bool loading = c->isLoading.value();
        grid->setVisible(!loading && !c->visibleProducts.empty());
        status->setVisible(loading || c->visibleProducts.empty());
        status->setText(loading ? QStringLiteral("Loading raw materials…")
                            : c->hasAnyOffered.value()
                            ? QStringLiteral("No raw materials\nNo matching raw materials. Try a different search.")
                            : QStringLiteral("No raw materials\nNo raw materials found."));
    };
    auto showRows = [c, grid, empty, this] {
        m_parts->selection->setVisible(!c->selectedRows.empty());
        empty->setVisible(c->selectedRows.empty());
        empty->setText(c->hasAnySelected()
                           ? QStringLiteral("No matching ingredients.\nAdjust the search above.")
                           : QStringLiteral("No ingredients selected.\nSelect items from the left panel to add them here."));
        grid->viewport()->update(); // the cards' ticks
    };
    p.bindings += c->isLoading.subscribe([showGrid](bool) { showGrid(); });
    p.bindings += c->visibleProducts.subscribe([showGrid](const auto&) { showGrid(); });
    p.bindings += c->selectionRevision.subscribe([showRows](int) { showRows(); });
    showGrid();
    showRows();
}

SelectRawMaterialsWebPopupView::~SelectRawMaterialsWebPopupView() = default;

void SelectRawMaterialsWebPopupView::paintEvent(QPaintEvent*)
{
    pickerparts::paintRoundedPanel(this);
}

void SelectRawMaterialsWebPopupView::editQuantity(int row)
{
    auto& p = *m_parts;
    const RawIngredientRow* ingredient = p.rows.rowAt(row);
    if (!ingredient)
        return;
    if (p.editor)
        p.editor->deleteLater();
    const QModelIndex index = p.rows.index(row, 0);
    auto* editor = new QLineEdit(p.selection->viewport());
    editor->setObjectName(QStringLiteral("rawQuantityEditor"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setPlaceholderText(QStringLiteral("Qty"));
    editor->setInputMethodHints(Qt::ImhDigitsOnly);
    editor->setText(ingredient->quantityText);
    editor->setGeometry(
        rpQuantityRect(p.selection->visualRect(index).size()).translated(p.selection->visualRect(index).topLeft()));
    p.editor = editor;
    p.editingId = ingredient->id;
    const QString id = ingredient->id;
    auto* c = p.controller.get();
    // Each keystroke goes through the quantity rule; a refused one leaves the box as it was.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [c, editor, id](const QString& typed) {
        const QString kept = c->setQuantity(id, typed);
        if (kept != typed)
            editor->setText(kept);
    });
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [editor] { editor->deleteLater(); });
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
openSelectRawMaterialsDialog(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous, Business business,
                             int selectedIndex, QString contextLabel, std::shared_ptr<RawMaterialCatalogue> catalogue,
                             RawPickerQuickAdd quickAdd)
{
    if (!catalogue)
        catalogue = std::make_shared<RestRawMaterialCatalogue>();
    auto controller = std::make_shared<SelectRawMaterialsWebPopupController>(catalogue, std::move(previous), std::move(business),
                                                                             selectedIndex, std::move(contextLabel));
    controller->quickAdd = std::move(quickAdd);
    fw::PopupOptions options;
    options.barrierDismissible = false;
    options.name = QStringLiteral("/select-raw-materials");
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    auto opened = navigator.openDialog<std::vector<CompositeProductInfo>>(
        [](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<SelectRawMaterialsWebPopupController>();
            c->close = [handle = ctx.dialog()](std::optional<std::vector<CompositeProductInfo>> result) {
                if (result)
                    handle.close(std::move(*result));
                else
                    handle.close();
            };
            fw::spawn(c->loadRawMaterials(), QStringLiteral("rawMaterials.load"));
            return new SelectRawMaterialsWebPopupView(c);
        },
        std::move(options));
    auto outcome = co_await opened;
    controller->close = nullptr;
    co_return outcome.value;
}
