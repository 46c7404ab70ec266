/*
 * Lays out the checkout's summary as a fixed column in which only the changing parts are rebuilt.
 * Plain money rows follow one text value each, while the sold lines, the discount choice, the
 * service charge and the tax are sections with a fill function that runs again on redraw. The
 * constructor builds the column from top to bottom, then ties each section to the controller
 * values it reads. Input goes the other way: radios, fields and buttons call the controller, and
 * the values it changes bring the redraw. The subscriptions are held in m_watch.
 */
#include "app/modules/pos/mobile/widgets/pos_mob_order_summary.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/theme/material_icon.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_web_order_discount_block.h"
#include "app/modules/pos/mobile/widgets/pos_mob_section.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"
#include "app/modules/pos/shared/widgets/pos_loyalty_components.h"
#include "app/modules/pos/shared/widgets/pos_summary_rows.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace pos_mob_summary {

using SummaryController = PointOfSaleSelectItemsListingWebController;

// Returns a text without a parent, so the caller must put it in a layout that belongs to a widget,
// which then owns it. Texts wrap unless told otherwise; amounts are switched with keepWhole.
kitcards::CardText* summaryText(const QString& value, qreal size, int weight,
                                const kitcards::ModeColor& color = pos_ui::kStrongText,
                                kitcards::CardText::Lines lines = kitcards::CardText::Lines::Wrap)
{
    return new kitcards::CardText(value, size, weight, color, lines);
}

// One small pill of a sold line ("Tax Applied", "Promo Applied", "Out of stock", its type).
class LinePill final : public QWidget {
public:
    LinePill(QString label, PosPillLook look, QWidget* parent = nullptr)
        : QWidget(parent),
          m_label(std::move(label)),
          m_look(look)
    {
        setObjectName(QStringLiteral("linePill"));
        setAccessibleName(m_label);
        // Measured from m_label, since the parameter has been moved from by now. The size is fixed
        // once, which works because neither the label nor the look changes afterwards.
        setFixedSize(pos_pills::size(m_label, m_look).toSize());
    }
    const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Uses the same label and look that gave the widget its size, so the pill fills it exactly
        // apart from rounding.
        pos_pills::paint(painter, QRectF(rect()), m_label, m_look);
    }

private:
    QString m_label;
    PosPillLook m_look;
};

// Shared by the "Tax Applied" and out-of-stock pills, so a change here shows on both.
PosPillLook warningPillLook()
{
    const AppColors& palette = AppColors::instance();
    return {{palette.dangerSurface, colourAtOpacity(palette.danger, 0.30), palette.danger}, 10, 110};
}

PosPillLook promoPillLook()
{
    // The catalogue's green, the colour a promo's saving reads in across the till.
    PosPillLook look = PosCatalogTypePill::lookFor(QStringLiteral("Simple"));
    // Changes a copy, so the type pills that use the "Simple" look keep their own width.
    look.maxWidth = 110;
    return look;
}

} // namespace pos_mob_summary

using namespace pos_mob_summary;

// The order of the addWidget and follow calls is the order on screen, so a new row goes in at the
// place where it should appear.
PosMobOrderSummary::PosMobOrderSummary(std::shared_ptr<SummaryController> controller, const QString& screenTag, QWidget* parent)
    : kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(10), pos_ui::kSurface}, parent),
      m_controller(std::move(controller)),
      m_screenTag(screenTag)
{
    setObjectName(QStringLiteral("posMobOrderSummary"));
    SummaryController& c = *m_controller;
    // Comes before the discount section is made, because fillDiscountChoice passes the
    // controller's etPercentage, etFixedDiscount and etPromoCode to the fields it builds.
    c.ensurePosWebDiscountInputFields();
    auto* layout = new QVBoxLayout(this);
    pos_ui::padLayout(layout, 12, 6);

    auto* lines = new PosMobSection(
        QStringLiteral("orderLines"), [this](QVBoxLayout* box) { fillLines(box); }, 6);
    layout->addWidget(lines);
    // The amounts read whole on one line; a label beside one wraps instead.
    const auto follow = [this, layout](const QString& label, const fw::Rx<QString>& value, const QString& name, bool strong) {
        pos_summary::followMoneyRow(layout, m_watch, label, value, name, {.strong = strong, .keepWhole = true});
    };
    follow(TranslationKeys::textSubTotal(), c.subTotalText, QStringLiteral("subTotalText"), false);
    // Stands outside the section, so a redraw of the choice leaves this heading alone.
    layout->addWidget(summaryText(TranslationKeys::textDiscountIf(), 13, 600, pos_ui::kMutedText));
    auto* discount = new PosMobSection(QStringLiteral("discountChoice"), [this](QVBoxLayout* box) { fillDiscountChoice(box); });
    layout->addWidget(discount);
    follow(TranslationKeys::textDiscount(), c.discountText, QStringLiteral("discountText"), false);
    layout->addWidget(new PosLoyaltyOrderSummaryRows(c.loyalty()));
    follow(TranslationKeys::textDelivery(), c.deliveryChargesText, QStringLiteral("deliveryChargesText"), false);
    auto* service = new PosMobSection(QStringLiteral("serviceChargeRow"), [this](QVBoxLayout* box) {
        pos_summary::fillServiceCharge(box, m_controller, {.keepWhole = true});
    });
    layout->addWidget(service);
    auto* tax = new PosMobSection(QStringLiteral("taxRow"),
                                  [this](QVBoxLayout* box) { pos_summary::fillTax(box, *m_controller, {.keepWhole = true}); });
    layout->addWidget(tax);
    // A borderless, square card filled with the border colour serves as the line. Its height is
    // one pixel at every scale.
    auto* divider = new kitcards::ThemedCard({0, {}, 0, pos_ui::kBorder});
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    follow(TranslationKeys::textTotal(), c.totalText, QStringLiteral("totalText"), true);

    // The handler takes any argument and ignores it, because the sources send different types:
    // texts, flags, a number and the change of the sold lines. The fill functions read the current
    // values themselves.
    const auto redraw = [](PosMobSection* section) { return [section](const auto&) { section->redraw(); }; };
    m_watch += c.orderHolder().selectedProducts.onChange(redraw(lines));
    // The promo marks and the stock state of the lines change with the totals.
    m_watch += c.totalText.subscribe(redraw(lines));
    // Only the chosen option rebuilds this section. Typing an amount recomputes the totals, and if
    // the section followed those as well, a keystroke could replace the very field being typed in.
    m_watch += c.selectedDiscountOption.subscribe(redraw(discount));
    // Any one of these flags or the texts below redraws the whole service charge row, since its
    // fill function builds it afresh from the controller.
    for (const fw::Rx<bool>* flag : {&c.showServiceChargeRow, &c.showServiceChargeWaiveButton, &c.serviceChargeWaived})
        m_watch += flag->subscribe(redraw(service));
    for (const fw::Rx<QString>* value : {&c.serviceChargeText, &c.serviceChargeLabel})
        m_watch += value->subscribe(redraw(service));
    for (const fw::Rx<QString>* value : {&c.taxAmountText, &c.taxLabel})
        m_watch += value->subscribe(redraw(tax));
}

PosMobOrderSummary::~PosMobOrderSummary() = default;

// Builds every row anew on each redraw and keeps no pointer to them, so no state may be stored in
// a row. An empty sale leaves the box empty.
void PosMobOrderSummary::fillLines(QVBoxLayout* box)
{
    SummaryController& c = *m_controller;
    const Business* business = session_view::defaultBusiness();
    // Without a default business the type is an empty string, and the pictures are still asked
    // for.
    const QString businessType = business ? business->businessType : QString();
    // One row per thing sold, each with its own options: a line sold as several variants gives a
    // row per variant, priced as the subtotal prices it.
    for (const auto& [id, line] : c.orderHolder().selectedProducts) {
        for (const pos_lines::SoldLine& sold : pos_lines::soldLines(line)) {
            // Drops variants that are on the line but not bought: quantities 2 and 0 give one row,
            // and a line with nothing bought gives none.
            if (sold.qty <= 0)
                continue;
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("orderLine_") + id + (sold.variant ? u'_' + sold.variant->id : QString()));
            auto* columns = new QHBoxLayout(row);
            columns->setContentsMargins(0, 4, 0, 4);
            columns->setSpacing(int(customSizeScaler(10)));
            columns->addWidget(pos_ui::linePicture(line, businessType, 44), 0, Qt::AlignTop);

            auto* texts = new QVBoxLayout;
            texts->setSpacing(int(customSizeScaler(2)));
            auto* top = new QHBoxLayout;
            auto* name = summaryText(pos_order_panel::lineName(line), 14, 600);
            name->setObjectName(QStringLiteral("lineName"));
            // The name takes all the spare width and wraps there, while the price beside it keeps
            // its natural width.
            top->addWidget(name, 1);
            // The price of a single unit with its options, not multiplied by the quantity: three
            // at 5 show 5 here and "Qty: 3" below.
            auto* unit = summaryText(
                AppUtils::getAmountWithCurrency(QString::number(pos_lines::unitPriceWithOptions(line, sold.variant))), 14, 600);
            unit->setObjectName(QStringLiteral("lineUnitPrice"));
            pos_summary::keepWhole(unit);
            unit->setAlignment(Qt::AlignRight | Qt::AlignTop);
            top->addWidget(unit, 0, Qt::AlignTop);
            texts->addLayout(top);
            // A row for a variant shows that variant's title; otherwise the line supplies the
            // label. A blank one adds no text.
            const QString variation = sold.variant ? sold.variant->combinedTitle : pos_order_panel::variationLabel(line);
            if (!variation.trimmed().isEmpty())
                texts->addWidget(summaryText(variation, 12, 500, pos_ui::kMutedText));
            // Options belong to the line, not the variant, so a line sold as two variants repeats
            // the same options in both rows.
            for (const QString& option : pos_order_panel::optionLines(line))
                texts->addWidget(summaryText(option, 12, 400, pos_ui::kMutedText));
            auto* quantityRow = new QHBoxLayout;
            auto* quantity = summaryText(QStringLiteral("Qty: ") + QString::number(sold.qty), 12, 500, pos_ui::kMutedText);
            quantity->setObjectName(QStringLiteral("lineQuantity"));
            quantityRow->addWidget(quantity);
            if (const std::optional<QString> type = line.orderInventoryTypePillLabel())
                quantityRow->addWidget(new PosCatalogTypePill(*type));
            quantityRow->addStretch(1);
            texts->addLayout(quantityRow);

            // The promo mark follows the variant when there is one, so of two variants on a line
            // only the discounted one carries it. The tax and stock marks below come from the line
            // and show on all its rows.
            const bool promo =
                sold.variant ? sold.variant->discountAppliedUsingPromo.value() : line.discountAppliedUsingPromo.value();
            // Gathered first, so that a pill row is made only if at least one pill applies. The
            // order of the checks is the order from left to right.
            std::vector<LinePill*> pills;
            if (line.taxApplied)
                pills.push_back(new LinePill(QStringLiteral("Tax Applied"), warningPillLook()));
            if (promo)
                pills.push_back(new LinePill(QStringLiteral("Promo Applied"), promoPillLook()));
            if (line.inventoryState == QLatin1String("outOfStock"))
                pills.push_back(new LinePill(TranslationKeys::textOutOfStock(), warningPillLook()));
            if (!pills.empty()) {
                auto* pillRow = new QHBoxLayout;
                pillRow->setSpacing(int(customSizeScaler(6)));
                // The leading stretch pushes the pills to the right edge, under the price.
                pillRow->addStretch(1);
                for (LinePill* pill : pills)
                    pillRow->addWidget(pill);
                texts->addLayout(pillRow);
            }
            // Until this call the texts and pills have no parent. Joining the row's own layout
            // gives them all to the row, which then deletes them with itself.
            columns->addLayout(texts, 1);
            box->addWidget(row);
        }
    }
}

// Shows the radios for all choices and, below them, the input of the chosen one only. "None" ends
// after the radios.
void PosMobOrderSummary::fillDiscountChoice(QVBoxLayout* box)
{
    SummaryController& c = *m_controller;
    const int option = c.selectedDiscountOption.value();
    // The callbacks here hold their own shared pointer to the controller rather than this box, so
    // the controller lives at least as long as they do. When a tap changes selectedDiscountOption,
    // this section is filled again with the new field.
    for (CustomRadioButton* radio : discountOptionRadios(
             option, [controller = m_controller](int chosen) { controller->onDiscountButtonSelection(chosen); })) {
        // A row a finger hits: the whole width and a touch target's height.
        radio->setMinimumHeight(int(customSizeScaler(36)));
        box->addWidget(radio);
    }
    // Ignores the typed text, because the fields are built on the controller's own etPercentage
    // and etFixedDiscount.
    const auto recompute = [controller = m_controller](const QString&) { controller->setUpOrderCalculations(); };
    if (option == pos_order_panel::kPercentage)
        box->addWidget(PosDiscountInputFields::percentage(c.etPercentage, recompute,
                                                          m_screenTag + QStringLiteral("percentageDiscountField")));
    if (option == pos_order_panel::kFixed)
        box->addWidget(
            PosDiscountInputFields::fixed(c.etFixedDiscount, recompute, m_screenTag + QStringLiteral("fixedDiscountField")));
    if (option != pos_order_panel::kPromo)
        return;
    auto* promoRow = new QHBoxLayout;
    promoRow->setSpacing(int(customSizeScaler(8)));
    // Typing a code calls onPromoCodeTyped and not the recompute used for amounts; applying the
    // code waits for the button.
    promoRow->addWidget(PosDiscountInputFields::promo(
                            c.etPromoCode, [controller = m_controller](const QString&) { controller->onPromoCodeTyped(); },
                            m_screenTag + QStringLiteral("promoCodeField")),
                        1);
    CustomButtonOptions applyOptions;
    applyOptions.buttonHeight = int(customSizeScaler(44));
    // Turned off to go with the fixed width below. In a row 336 wide at scale 1, the button takes
    // 76 and the spacing 8, which leaves 252 for the field.
    applyOptions.expandWidth = false;
    auto* apply = new CustomButtonNew(
        TranslationKeys::textApply(),
        [controller = m_controller] { fw::spawn(controller->applyPromoCode(), QStringLiteral("posMob.applyPromo")); },
        applyOptions);
    apply->setObjectName(QStringLiteral("applyPromoButton"));
    apply->setFixedWidth(int(customSizeScaler(76)));
    promoRow->addWidget(apply, 0, Qt::AlignTop);
    box->addLayout(promoRow);
    auto* link = new QToolButton;
    link->setObjectName(QStringLiteral("selectPromoFromList"));
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setMinimumHeight(int(customSizeScaler(36)));
    link->setIcon(QIcon(materialicons::pixmap(MaterialIcon::localOffer, 16, AppColors::primary(), 2.0)));
    link->setText(TranslationKeys::textSelectPromoFromList() + QStringLiteral("  →"));
    // The link is both sender and context, so the connection and its hold on the controller end
    // when a redraw deletes the link.
    QObject::connect(link, &QToolButton::clicked, link, [controller = m_controller] {
        fw::spawn(controller->selectPromoPromList(), QStringLiteral("posMob.promoList"));
    });
    box->addWidget(link, 0, Qt::AlignLeft);
}
