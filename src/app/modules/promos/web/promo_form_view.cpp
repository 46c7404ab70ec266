#include "app/modules/promos/web/promo_form_view.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace promo_widgets {
namespace {

namespace promoCard = kit::listing_card;

// One product of the promo: its name over its own discount type, its amount and its removal, so
// the row fits the form's narrow column.
QWidget* promoProductRow(CreateUpdatePromoFormMixin* c, int index, const PromoProduct& product, QWidget* parent)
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

QWidget* promoProductsSection(CreateUpdatePromoFormMixin* c, std::function<void()> selectProducts, QWidget* parent)
{
    auto* region = new fw::Region(
        [c, selectProducts](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            if (!c->isPromoAppliedOnProducts())
                return;
            auto* head = new QHBoxLayout();
            head->addWidget(promoCard::text(QStringLiteral("Select Products"), theme::TextRole::BodyStrong, holder), 1);
            auto* add = new QPushButton(QStringLiteral("+"), holder);
            add->setObjectName(QStringLiteral("promoSelectProducts"));
            add->setToolTip(QStringLiteral("Select Products"));
            add->setEnabled(c->canApplyPromoToSpecificProducts() && c->canEditPromoForm->value());
            QObject::connect(add, &QPushButton::clicked, add, selectProducts);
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

} // namespace

QWidget* promoFormView(CreateUpdatePromoFormMixin* c, PromoFormViewSetup setup, QWidget* parent)
{
    kit::FormSetup s = kit::pageForm(QStringLiteral("promoForm"), std::move(setup.title), std::move(setup.back), &c->form);
    s.columnWidth = setup.columnWidth;
    // Beside the promo list the form is a narrow column: there its two dates go one under the
    // other rather than run past the panel's edge.
    kit::FormRow dates =
        kit::pairRow(kit::dateRow(c->startDateField, QStringLiteral("promoStartDate"), fw::text("textStartDate")),
                     kit::dateRow(c->endDateField, QStringLiteral("promoEndDate"), fw::text("textEndDate")));
    dates.stackBelow = 320;
    kit::FormSection main;
    main.rows = {kit::textRow(c->titleField, QStringLiteral("promoTitle"), fw::text("textTitlePromo")),
                 kit::multiLineRow(c->descriptionField, QStringLiteral("promoDescription"), fw::text("textDescription")),
                 kit::textRow(c->codeField, QStringLiteral("promoCode"), fw::text("textCode")),
                 kit::textRow(c->maxOrdersField, QStringLiteral("promoMaxOrders"), fw::text("textTotalOrderUsingPromo")),
                 kit::textRow(c->minOrderAmountField, QStringLiteral("promoMinOrderAmount"), fw::text("textMinOrderAmount")),
                 kit::textRow(c->maxOrderCountForSameUserField, QStringLiteral("promoMaxPerUser"),
                              fw::text("textMaxOrderCountForSameUser")),
                 std::move(dates),
                 kit::choiceRow(c->discountTypeField, QStringLiteral("promoDiscountType"), fw::text("textPromoCodeTypes")),
                 kit::textRow(c->discountField, QStringLiteral("promoDiscount"), fw::text("textDiscount02")),
                 kit::toggleRow(c->appliedOnProductsField, QStringLiteral("promoOnProducts"),
                                QStringLiteral("Is promo applied on specific products")),
                 kit::toggleRow(c->publicField, QStringLiteral("promoPublic"), QStringLiteral("Public (For Online orders)")),
                 kit::customRow(QStringLiteral("promoProducts"), [c, select = std::move(setup.selectProducts)](QWidget* parent) {
                     return promoProductsSection(c, select, parent);
                 })};
    s.sections = {main};
    s.primary = kit::FormAction{fw::text("textSave"), QStringLiteral("promoSave"), std::move(setup.save), c->isSavingPromo, {}, {}};
    if (setup.clear)
        s.barAction = kit::FormAction{QStringLiteral("\u2715 Clear"), QStringLiteral("promoClear"), std::move(setup.clear), {}, {}, {}};
    return kit::form(std::move(s), parent);
}

} // namespace promo_widgets
