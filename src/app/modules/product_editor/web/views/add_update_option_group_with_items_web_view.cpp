#include "app/modules/product_editor/web/views/add_update_option_group_with_items_web_view.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/base/typed_value.h"
#include "app/modules/product_editor/web/views/editor_label.h"
#include "app/modules/product_editor/web/views/option_items_table.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

QString priceLabel(int64_t price)
{
    return price <= 0 ? QStringLiteral("Free") : QStringLiteral("PKR %1").arg(price);
}

class CatalogueRowDelegate final : public fw::RowDelegate<LeftPanelProductRow> {
public:
    using fw::RowDelegate<LeftPanelProductRow>::RowDelegate;

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const LeftPanelProductRow& row) const override
    {
        const QRect r = option.rect.adjusted(10, 4, -10, -4);
        const int64_t price = row.combinedVariant ? row.combinedVariant->price : row.product.sellingPrice;
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        drawElided(painter, QRect(r.left(), r.top(), r.width() - 110, r.height() / 2), row.displayName);
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        const QString code = row.combinedVariant ? row.combinedVariant->productCode : row.product.code;
        drawElided(painter, QRect(r.left(), r.top() + r.height() / 2, r.width() - 110, r.height() / 2),
                   code.isEmpty() ? row.product.productType : code);
        painter->setPen(option.palette.color(QPalette::Text));
        drawElided(painter, QRect(r.right() - 100, r.top(), 100, r.height()), priceLabel(price),
                   Qt::AlignRight | Qt::AlignVCenter);
        painter->restore();
    }
};

// The pop-up for one option item: name, price, quantity, description and the two flags.
class OptionItemPopup final : public QWidget {
public:
    OptionItemPopup(const OptionItem& item, bool editing, fw::DialogHandle handle, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("optionItemPopup"));
        setMinimumWidth(520);
        // Opened over the group editor: a card of its own, so the editor's texts do not show through.
        kit::drawAsCard(this, 14);
        const OptionItemPopupInput start = OptionItemPopupInput::from(item);
        m_name.text.set(start.displayName);
        m_name.setRequired(true, QStringLiteral("This field is required"));
        m_price.text.set(start.price);
        // Whole rupees typed as they stand: a fraction, a sign or a price past the largest is
        // refused when saved, never stripped to another price.
        typed::AmountRule priceRule;
        priceRule.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue;
        typed::makeAmountField(m_price, priceRule);
        m_quantity.text.set(start.quantity);
        // A count as typed: "2.5" or a sign is refused when saved, never read as 25.
        typed::CountRule quantityRule;
        quantityRule.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue;
        typed::makeCountField(m_quantity, quantityRule);
        m_description.text.set(start.description);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 18, 20, 18);
        column->setSpacing(12);
        auto* heading = plainLabel(OptionItemPopupInput::title(item, editing), this, 14, true);
        heading->setObjectName(QStringLiteral("optionItemTitle"));
        column->addWidget(heading);
        auto* first = new QHBoxLayout();
        first->addWidget(new kit::TextInputField(
            m_name, {.name = QStringLiteral("optionItemName"), .labelText = QStringLiteral("Display Name")}, this));
        first->addWidget(new kit::TextInputField(
            m_description, {.name = QStringLiteral("optionItemDescription"), .labelText = QStringLiteral("Description")}, this));
        column->addLayout(first);
        auto* second = new QHBoxLayout();
        second->addWidget(new kit::TextInputField(m_price,
                                                  {.name = QStringLiteral("optionItemPrice"),
                                                   .labelText = QStringLiteral("Price"),
                                                   .prefixText = QStringLiteral("PKR-  ")},
                                                  this));
        second->addWidget(new kit::TextInputField(
            m_quantity, {.name = QStringLiteral("optionItemQuantity"), .labelText = QStringLiteral("Quantity")}, this));
        column->addLayout(second);
        auto* flags = new QHBoxLayout();
        auto* available = new QCheckBox(QStringLiteral("Available"), this);
        available->setObjectName(QStringLiteral("optionItemAvailable"));
        available->setChecked(start.isAvailable);
        auto* free = new QCheckBox(QStringLiteral("Is Free"), this);
        free->setObjectName(QStringLiteral("optionItemFree"));
        free->setChecked(start.isFree);
        // A price typed above 0 turns "Is Free" off where a person sees it; they may turn it back
        // on for a priced option given away, and that choice is what Save keeps.
        m_bindings += m_price.text.subscribe([free, priceRule](const QString& typed) {
            const auto price = typed::readAmount(typed, priceRule).value;
            if (price && *price > 0)
                free->setChecked(false);
        });
        flags->addWidget(available);
        flags->addWidget(free);
        column->addLayout(flags);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("optionItemCancel"));
        QObject::connect(cancel, &QPushButton::clicked, this, [handle] { handle.close(); });
        buttons->addWidget(cancel);
        auto* save = new CustomButtonNew(QStringLiteral("Save"),
                                         [this, item, handle, free, available] {
                                             OptionItemPopupInput typed;
                                             typed.displayName = m_name.text.value();
                                             typed.description = m_description.text.value();
                                             typed.price = m_price.text.value();
                                             typed.quantity = m_quantity.text.value();
                                             typed.isAvailable = available->isChecked();
                                             typed.isFree = free->isChecked();
                                             auto checked = typed.check(item);
                                             if (const QString* refusal = std::get_if<QString>(&checked)) {
                                                 SnackBarHelper::error(*refusal);
                                                 return;
                                             }
                                             handle.close(std::get<OptionItemPopupValue>(checked));
                                         },
                                         {.expandWidth = false});
        save->setObjectName(QStringLiteral("optionItemSave"));
        save->setMinimumWidth(140);
        buttons->addWidget(save);
        column->addLayout(buttons);
    }

private:
    fw::FormField m_name, m_price, m_quantity, m_description;
    fw::SubscriptionBag m_bindings;
};

class DialogItemPopups final : public OptionItemPopupOpener {
public:
    explicit DialogItemPopups(fw::Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem item, QString, std::optional<int> editIndex) override
    {
        fw::PopupOptions options;
        options.barrierDismissible = false;
        options.name = QStringLiteral("/option-item");
        auto opened = m_navigator->openDialog<OptionItemPopupValue>(
            [item, editing = editIndex.has_value()](const fw::RouteContext& ctx) -> QWidget* {
                return new OptionItemPopup(item, editing, ctx.dialog());
            },
            std::move(options));
        auto outcome = co_await opened;
        co_return outcome.value;
    }
    QCoro::Task<bool> confirmDelete() override
    {
        auto handle = PopDialog::confirmationDialog(
            QStringLiteral("Are you sure you want to delete this option item?"), [] {}, QStringLiteral("Yes, Delete"),
            QStringLiteral("Confirmation"));
        auto outcome = co_await handle.outcome<DialogChoice>();
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    }

private:
    fw::Navigator* m_navigator;
};

} // namespace

struct AddUpdateOptionGroupWithItemsWebView::Parts {
    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller;
    fw::ListModel<LeftPanelProductRow> catalogue{nullptr};
    fw::RowProxy<LeftPanelProductRow> filtered;
    CatalogueRowDelegate catalogueDelegate{52};
    fw::SubscriptionBag bindings;
};

AddUpdateOptionGroupWithItemsWebView::AddUpdateOptionGroupWithItemsWebView(
    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller, std::function<void(std::optional<OptionGroup>)> close,
    QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("addUpdateOptionGroupWithItemsWebView"));
    setMinimumSize(900, 600);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addUpdateOptionGroupWithItemsWebView{background:palette(base);border-radius:14px;}"
                                 "QPushButton[chip=\"true\"]{border:1px solid #C9CED6;border-radius:15px;padding:4px 14px;}"
                                 "QPushButton[chip=\"true\"]:checked{background:#1F6FEB;color:white;border-color:#1F6FEB;}"));
    auto& p = *m_parts;
    p.controller = std::move(controller);
    auto* c = p.controller.get();
    auto* outer = new QVBoxLayout(this);
    auto* title =
        plainLabel(c->editingGroup ? QStringLiteral("Edit Option Group") : QStringLiteral("Add Option Group"), this, 16, true);
    outer->addWidget(title);
    auto* hint = plainLabel(
        QStringLiteral(
            "Left: click a product to add as option item. Right: group details and option items table (Edit / Delete)."),
        this);
    hint->setObjectName(QStringLiteral("optionGroupEditorHint"));
    outer->addWidget(hint);
    auto* row = new QHBoxLayout();
    outer->addLayout(row, 1);

    // Left: the catalogue.
    auto* left = new QVBoxLayout();
    row->addLayout(left, 3);
    auto* productsTitle = new QHBoxLayout();
    productsTitle->addWidget(plainLabel(QStringLiteral("Products"), this, 12, true), 1);
    auto* refresh = new QPushButton(QStringLiteral("⟳  Refresh"), this);
    refresh->setObjectName(QStringLiteral("optionGroupProductsRefresh"));
    refresh->setFlat(true);
    refresh->setCursor(Qt::PointingHandCursor);
    productsTitle->addWidget(refresh);
    left->addLayout(productsTitle);
    QObject::connect(refresh, &QPushButton::clicked, this, [c] {
        if (!c->isLoadingLeftPanelProducts.value())
            fw::spawn(c->refreshProducts(), QStringLiteral("optionGroup.refresh"));
    });
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("optionGroupProductSearch"));
    search->setPlaceholderText(QStringLiteral("Search products..."));
    left->addWidget(search);
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("optionGroupProductList"));
    p.catalogue.follow(c->leftPanelProducts);
    p.filtered.setSourceModel(&p.catalogue);
    p.filtered.setPredicate([c](const LeftPanelProductRow& r) { return c->isShownInLeftPanel(r); });
    fw::setUpRowView(list, &p.filtered, &p.catalogueDelegate);
    left->addWidget(list, 1);
    auto* loading = plainLabel(QStringLiteral("Loading products…"), this);
    left->addWidget(loading);
    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->onLeftPanelSearchChanged(t); });
    p.bindings += c->leftPanelSearchQuery.subscribe([this](const QString&) { m_parts->filtered.refilter(); });
    // While the list loads the control waits: a second read would only race the first.
    p.bindings += c->isLoadingLeftPanelProducts.subscribe([loading, refresh](bool on) {
        loading->setVisible(on);
        refresh->setEnabled(!on);
    });
    loading->setVisible(c->isLoadingLeftPanelProducts.value());
    QObject::connect(list, &QAbstractItemView::clicked, this, [this, c](const QModelIndex& index) {
        const QModelIndex source = m_parts->filtered.mapToSource(index);
        if (const LeftPanelProductRow* r = m_parts->catalogue.rowAt(source.row()))
            fw::spawn(c->openOptionItemCenterPopup(*r, std::nullopt), QStringLiteral("optionGroup.add"));
    });

    // Right: the group and its items.
    auto* right = new QVBoxLayout();
    row->addLayout(right, 7);
    auto& g = *c->groupFields;
    right->addWidget(new kit::TextInputField(
        g.titleField, {.name = QStringLiteral("groupTitleField"), .labelText = QStringLiteral("Group Title")}, this));
    right->addWidget(new kit::TextInputField(
        g.descField, {.name = QStringLiteral("groupDescField"), .labelText = QStringLiteral("Group Description")}, this));
    right->addWidget(plainLabel(QStringLiteral("Selection type *"), this));
    auto* chips = new QHBoxLayout();
    auto* single = new QPushButton(QStringLiteral("Single selection"), this);
    auto* multiple = new QPushButton(QStringLiteral("Multi selection"), this);
    auto* required = new QCheckBox(QStringLiteral("Required"), this);
    single->setObjectName(QStringLiteral("selectionSingle"));
    multiple->setObjectName(QStringLiteral("selectionMultiple"));
    required->setObjectName(QStringLiteral("groupRequired"));
    for (auto* chip : {single, multiple}) {
        chip->setCheckable(true);
        chip->setProperty("chip", true);
    }
    chips->addWidget(single);
    chips->addWidget(multiple);
    chips->addStretch();
    chips->addWidget(required);
    right->addLayout(chips);
    auto* limits = new QWidget(this);
    auto* limitRow = new QHBoxLayout(limits);
    limitRow->setContentsMargins(0, 0, 0, 0);
    limitRow->addWidget(new kit::TextInputField(
        g.minSelField, {.name = QStringLiteral("minSelField"), .labelText = QStringLiteral("Min Selection")}, limits));
    limitRow->addWidget(new kit::TextInputField(
        g.maxSelField, {.name = QStringLiteral("maxSelField"), .labelText = QStringLiteral("Max Selection (0 = unlimited)")},
        limits));
    right->addWidget(limits);
    QObject::connect(single, &QPushButton::clicked, this, [c] { c->updateSelectionType(QStringLiteral("single")); });
    QObject::connect(multiple, &QPushButton::clicked, this, [c] { c->updateSelectionType(QStringLiteral("multiple")); });
    QObject::connect(required, &QCheckBox::toggled, this, [c](bool on) { c->updateIsRequired(on); });
    p.bindings += c->selectionType.subscribe([single, multiple, limits](const QString& type) {
        single->setChecked(type == QLatin1String("single"));
        multiple->setChecked(type != QLatin1String("single"));
        limits->setVisible(type != QLatin1String("single"));
    });
    p.bindings += c->isRequired.subscribe([required](bool on) { required->setChecked(on); });
    single->setChecked(c->selectionType.value() == QLatin1String("single"));
    multiple->setChecked(!single->isChecked());
    limits->setVisible(!single->isChecked());
    required->setChecked(c->isRequired.value());

    right->addWidget(plainLabel(QStringLiteral("Option items"), this, 12, true));
    auto* items = new OptionItemsTable(p.controller, this);
    right->addWidget(items);
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("optionItemsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addWidget(plainLabel(QStringLiteral("No items yet"), empty, 13, true), 0, Qt::AlignHCenter);
    emptyColumn->addWidget(plainLabel(QStringLiteral("Click a product on the left to add it as an option item."), empty), 0,
                           Qt::AlignHCenter);
    right->addWidget(empty);
    right->addStretch(1);
    auto showTable = [c, items, empty] {
        items->setVisible(!c->optionItems.empty());
        empty->setVisible(c->optionItems.empty());
    };
    p.bindings += c->optionItems.subscribe([showTable](const auto&) { showTable(); });
    showTable();

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("optionGroupCancel"));
    auto* save = new CustomButtonNew(QStringLiteral("Save"),
                                     [c, close] {
                                         if (c->validateAndSave())
                                             close(c->getOptionGroup());
                                     },
                                     {.expandWidth = false});
    save->setObjectName(QStringLiteral("optionGroupSave"));
    save->setMinimumWidth(140);
    QObject::connect(cancel, &QPushButton::clicked, this, [close] { close(std::nullopt); });
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    outer->addLayout(buttons);
}

AddUpdateOptionGroupWithItemsWebView::~AddUpdateOptionGroupWithItemsWebView() = default;

QSize AddUpdateOptionGroupWithItemsWebView::sizeHint() const
{
    const QWidget* layer = parentWidget();
    if (!layer)
        return QWidget::sizeHint();
    return QSize(qRound(layer->width() * 0.8), qRound(layer->height() * 0.9)).expandedTo(minimumSize());
}

QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditorDialog(fw::Navigator& navigator, QString currentProductId,
                                                                    std::optional<OptionGroup> group, Business business,
                                                                    std::shared_ptr<OptionGroupCatalogue> catalogue)
{
    if (!catalogue)
        catalogue = std::make_shared<RestOptionGroupCatalogue>();
    auto controller = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(
        catalogue, std::make_shared<DialogItemPopups>(&navigator), std::move(currentProductId), std::move(group),
        std::move(business));
    fw::PopupOptions options;
    options.barrierDismissible = false;
    options.name = QStringLiteral("/option-group-editor");
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    auto opened = navigator.openDialog<OptionGroup>(
        [](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<AddUpdateOptionGroupWithItemsWebController>();
            return new AddUpdateOptionGroupWithItemsWebView(c, [handle = ctx.dialog()](std::optional<OptionGroup> result) {
                if (result)
                    handle.close(*result);
                else
                    handle.close();
            });
        },
        std::move(options));
    auto outcome = co_await opened;
    co_return outcome.value;
}
