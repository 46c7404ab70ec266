#include "app/modules/promos/web/promo_form_view.h"

#include "app/custom_widgets/cards/section_card.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/subscription.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <memory>
#include <utility>

namespace promo_widgets {
namespace {

namespace promoCard = kit::listing_card;

// The table's columns: the product takes what the fixed ones leave.
constexpr int kTypeWidth = 82;
constexpr int kDiscountWidth = 56;
constexpr int kDeleteWidth = 44;

// A thin line between the table's rows.
QWidget* tableLine(QWidget* parent)
{
    kitcards::CardFrameLook look;
    look.fill = kitcards::sectionRuleInk();
    auto* line = new kitcards::ThemedCard(look, parent);
    line->setFixedHeight(1);
    return line;
}

// One line of the table: the product, its type, its discount and its delete, at the columns' widths.
QHBoxLayout* tableLineOf(QWidget* product, QWidget* type, QWidget* discount, QWidget* remove)
{
    auto* line = new QHBoxLayout();
    line->setContentsMargins(theme::space::s, theme::space::xs, theme::space::xs, theme::space::xs);
    line->setSpacing(theme::space::xs);
    line->addWidget(product, 1);
    for (auto [w, width] : {std::pair{type, kTypeWidth}, std::pair{discount, kDiscountWidth}, std::pair{remove, kDeleteWidth}}) {
        w->setFixedWidth(width);
        line->addWidget(w, 0, Qt::AlignVCenter);
    }
    return line;
}

// One product of the promo: its name on at most two lines, its own discount type and amount, and
// its removal.
// Set while a discount box keeps what is typed in it: the box already shows the new value, so
// the table is not built again under the typing (which would take the focus and the cursor).
using TypingFlag = std::shared_ptr<bool>;

QHBoxLayout* promoProductRow(CreateUpdatePromoFormMixin* c, int index, const PromoProduct& product, const TypingFlag& typing,
                             QWidget* parent)
{
    QLabel* name = promoCard::text(product.name, theme::TextRole::Body, parent);
    name->setObjectName(QStringLiteral("promoProduct") + QString::number(index));
    name->setWordWrap(true);
    {
        // Two lines at most, the second ending in "…" when the name is longer.
        const QFontMetrics fm(name->font());
        name->setMaximumHeight(fm.lineSpacing() * 2);
        name->setToolTip(product.name);
    }
    auto* type = new QComboBox(parent);
    type->setObjectName(QStringLiteral("promoProductType") + QString::number(index));
    type->addItem(QStringLiteral("Fixed"), QStringLiteral("01"));
    type->addItem(QStringLiteral("Percentage %"), QStringLiteral("02"));
    type->setCurrentIndex(product.discountTypeCode == QLatin1String("02") ? 1 : 0);
    type->setEnabled(c->canEditPromoForm->value());
    // The box is narrower than its longest choice, which is cut short.
    type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    type->setMinimumContentsLength(3);
    auto* amount = new QLineEdit(product.discount < 1 ? QString() : QString::number(product.discount), parent);
    amount->setObjectName(QStringLiteral("promoProductDiscount") + QString::number(index));
    amount->setPlaceholderText(QStringLiteral("0"));
    amount->setEnabled(c->canEditPromoForm->value());
    QToolButton* remove = kit::iconToolButton(
        MaterialIcon::deleteOutline, 20, AppColors::instance().danger, QStringLiteral("promoProductRemove") + QString::number(index),
        QStringLiteral("Remove"), [c, index] { c->removePromoFormProductAt(index); }, parent);
    kitlooks::bareIconButton(remove);
    remove->setEnabled(c->canEditPromoForm->value());
    QObject::connect(type, &QComboBox::currentIndexChanged, type, [c, index, type, amount] {
        c->updatePromoFormProductDiscountAt(index, amount->text().trimmed().toLongLong(), type->currentData().toString());
    });
    // Every edit is kept at once as a whole number; anything else reads as 0.
    QObject::connect(amount, &QLineEdit::textEdited, amount, [c, index, type, typing](const QString& text) {
        *typing = true;
        c->updatePromoFormProductDiscountAt(index, text.trimmed().toLongLong(), type->currentData().toString());
        *typing = false;
    });
    return tableLineOf(name, type, amount, remove);
}

QWidget* promoProductsSection(CreateUpdatePromoFormMixin* c, std::function<void()> selectProducts, QWidget* parent)
{
    auto typing = std::make_shared<bool>(false);
    auto* region = new fw::Region(
        [c, selectProducts, typing](QVBoxLayout* into) {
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
            // A bordered table: its header row, then one row per product, each under a thin line.
            kitcards::CardFrameLook box;
            box.borderWidth = 1;
            box.border = kitcards::sectionRuleInk();
            box.radius = 6;
            auto* table = new kitcards::ThemedCard(box, holder);
            table->setObjectName(QStringLiteral("promoProductsTable"));
            auto* lines = new QVBoxLayout(table);
            lines->setContentsMargins(1, 1, 1, 1);
            lines->setSpacing(0);
            const auto heading = [table](const QString& text) {
                return promoCard::text(text, theme::TextRole::BodyStrong, table);
            };
            lines->addLayout(tableLineOf(heading(QStringLiteral("Product")), heading(QStringLiteral("Type")),
                                         heading(QStringLiteral("Discount")), heading(QString())));
            for (size_t i = 0; i < rows.size(); ++i) {
                lines->addWidget(tableLine(table));
                lines->addLayout(promoProductRow(c, int(i), rows[i], typing, table));
            }
            into->addWidget(table);
        },
        parent);
    region->setObjectName(QStringLiteral("promoProductsSection"));
    region->watch(c->isPromoAppliedOnProducts).watch(*c->canEditPromoForm);
    auto rowsChanged = std::make_shared<fw::Subscription>(c->promoFormProducts.subscribe([region, typing](const auto&) {
        if (!*typing)
            region->rebuildSoon();
    }));
    // The subscription goes with the section.
    QObject::connect(region, &QObject::destroyed, [rowsChanged] { rowsChanged->cancel(); });
    return region;
}

} // namespace

QWidget* promoFormView(CreateUpdatePromoFormMixin* c, PromoFormViewSetup setup, QWidget* parent)
{
    kit::FormSetup s = kit::pageForm(QStringLiteral("promoForm"), std::move(setup.title), std::move(setup.back), &c->form);
    s.columnWidth = setup.columnWidth;
    // Beside the promo list the form is a narrow column: there its two dates go one under the
    // other rather than run past the panel's edge.
    kit::FormRow start = kit::dateRow(c->startDateField, QStringLiteral("promoStartDate"), fw::text("textStartDate"));
    kit::FormRow end = kit::dateRow(c->endDateField, QStringLiteral("promoEndDate"), fw::text("textEndDate"));
    start.dateFormat = setup.dateFormat;
    end.dateFormat = setup.dateFormat;
    kit::FormRow dates = kit::pairRow(std::move(start), std::move(end));
    dates.stackBelow = 320;
    // Both choices are check boxes at their rows' ends.
    kit::FormRow onProducts =
        kit::toggleRow(c->appliedOnProductsField, QStringLiteral("promoOnProducts"), QStringLiteral("Is promo applied on specific products"));
    kit::FormRow isPublic = kit::toggleRow(c->publicField, QStringLiteral("promoPublic"), QStringLiteral("Public (For Online orders)"));
    onProducts.checkBox = true;
    isPublic.checkBox = true;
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
                 std::move(onProducts),
                 std::move(isPublic),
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
