/*
 * Builds the order column once and then redraws parts of it in place. The constructor stacks named
 * sections, each a holder widget with a vertical box and the function that fills it, and
 * subscribes to controller values so that a change empties and refills just the sections listed
 * for it. The subscriptions address sections by position, so the order in which sections are
 * created has to match the enum in the constructor. Gestures go straight to the screen controller,
 * and the column changes when the controller's values do. Because a redraw replaces widgets, it
 * also carries the keyboard focus over by object name and rebuilds the Tab chain.
 */
#include "app/base/number_format.h"
#include "app/modules/pos/item_listings/widgets/pos_order_panel.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_web_order_discount_block.h"
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"
#include "app/modules/pos/shared/widgets/pos_loyalty_components.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_checkout_section.h"
#include "app/modules/pos/shared/widgets/pos_summary_rows.h"
#include "app/modules/pos/shared/widgets/pos_thermal_print_actions.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "l10n/app_translation.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <QtCore/QPointer>

namespace order_panel_view {

using PanelController = PointOfSaleSelectItemsListingWebController;

// The largest amount the advance and guest fields take.
constexpr double kAmountCeiling = 112233445555.0;

// Makes a drawn control reachable from the keyboard: it takes the focus with Tab, and Space or
// Enter does what a click does.
class KeyTap : public QObject {
public:
    // The filter is a child of the control it serves, so it is destroyed together with that
    // control and a redrawn section needs no separate cleanup of its key handlers.
    KeyTap(QWidget* target, std::function<void()> onTap) : QObject(target), m_onTap(std::move(onTap))
    {
        // Strong focus includes the Tab bit that collectInLayoutOrder tests for. Without it a
        // drawn tile would be left out of the panel's Tab chain.
        target->setFocusPolicy(Qt::StrongFocus);
        target->installEventFilter(this);
    }

protected:
    // Space, Return and keypad Enter are consumed after running the tap, so the control's own key
    // handling and its parents never see them. Other events go through, focus changes included.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The tap can change a controller value that redraws the section holding this
                // control, so nothing of this object or of the watched widget is touched after the
                // call.
                m_onTap();
                return true;
            }
        }
        // Gaining or losing focus asks for a repaint, so a control that draws itself can show its
        // focus state. The cast holds because the filter is installed only on the widget given to
        // the constructor.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QWidget*>(watched)->update();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

kitcards::CardText* text(const QString& value, qreal size, int weight, const kitcards::ModeColor& color = pos_ui::kStrongText,
                         kitcards::CardText::Lines lines = kitcards::CardText::Lines::Wrap)
{
    return new kitcards::CardText(value, size, weight, color, lines);
}

kitcards::CardText* heading(const QString& value)
{
    return text(value, 15, 600);
}

QWidget* divider()
{
    // The line is a card without a border, filled with the theme's border colour. Its height is a
    // plain 1 and does not go through customSizeScaler, so it stays a hairline at each scale.
    auto* line = new kitcards::ThemedCard({0, {}, 0, pos_ui::kBorder});
    line->setFixedHeight(1);
    return line;
}

kitcards::ThemedCard* borderedCard()
{
    return new kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(8), pos_ui::kSurface});
}

QToolButton* iconButton(MaterialIcon icon, const QColor& color, const QString& name, const QString& tip,
                        std::function<void()> onTap)
{
    auto* button = kit::iconToolButton(icon, int(customSizeScaler(18)), color, name, tip, std::move(onTap));
    // Auto-raise leaves the button flat until the pointer is over it, so a row of icons in an
    // order line does not look like a row of boxes.
    button->setAutoRaise(true);
    return button;
}

// The button shows nothing but a sign, so the tip is also set as the accessible name; a screen
// reader then says "Less" or "More" instead of reading a symbol. The object name is what lets the
// focus return to a button of that name after a redraw.
QToolButton* stepButton(const QString& sign, const QString& name, const QString& tip, std::function<void()> onTap)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(sign);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(int(customSizeScaler(28)), int(customSizeScaler(28)));
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}

QWidget* badge(const QString& label, const QColor& color)
{
    auto* shown = new QLabel(label);
    // Plain text keeps a label that contains markup characters from being interpreted as rich
    // text.
    shown->setTextFormat(Qt::PlainText);
    shown->setFont(kitcards::cardFont(11, 600));
    // The colour is written with its alpha first, so QColor(0xFFDC2626) becomes #ffdc2626 in the
    // style sheet. The text colour is fixed to white, so a badge colour has to be dark enough to
    // read against.
    shown->setStyleSheet(
        QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;").arg(color.name(QColor::HexArgb)));
    return shown;
}

// A bordered tile with a text and a small switch: the tile and the switch do the same.
QWidget* switchTile(const QString& label, const QString& name, bool on, bool active, std::function<void()> onToggle)
{
    auto* tile = borderedCard();
    tile->setObjectName(name);
    auto* row = new QHBoxLayout(tile);
    pos_ui::padLayout(row, 10);
    auto* caption = text(label, 13, 500);
    // Caps the caption at two lines of its own font plus two pixels: with a line spacing of 17 the
    // limit is 36. A long translation therefore cannot stretch the tile any further.
    caption->setMaximumHeight(QFontMetrics(caption->font()).lineSpacing() * 2 + 2);
    row->addWidget(caption, 1);
    auto* toggle = new pos_ui::PosSwitch;
    // The switch takes the tile's name plus "Switch", for example advancePaymentTileSwitch. The
    // two names stay distinct, so the focus search after a redraw finds the switch itself.
    toggle->setObjectName(name + QStringLiteral("Switch"));
    toggle->setChecked(on);
    toggle->setEnabled(active);
    row->addWidget(toggle);
    if (active) {
        // Listens to clicked, not toggled, so setting the state from code never runs the handler.
        // The new checked value is ignored: the handler toggles the controller, whose value
        // decides what the next redraw shows.
        QObject::connect(toggle, &QAbstractButton::clicked, toggle, [onToggle](bool) { onToggle(); });
        tile->setCursor(Qt::PointingHandCursor);
    }
    return tile;
}

} // namespace order_panel_view

using namespace order_panel_view;

PosOrderPanel::PosOrderPanel(std::shared_ptr<PanelController> controller, QWidget* parent)
    : kitcards::ThemedCard({0, {}, 0, pos_ui::kSurface}, parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("posOrderColumn"));
    PanelController& c = *m_controller;
    PosCheckoutBaseController& checkout = c.checkout();
    // Digits only, never above the ceiling: the cashier's amounts stay exact whole numbers.
    for (fw::FormField* field : {&checkout.advanceAmountController, &checkout.guestAmountController})
        field->addFormatter(kit::asFieldFormatter(*field, kit::InputType::maxValueFilter(kAmountCeiling, false, 0)));

    // The screen's order column scrolls it and takes catalogue drops on it.
    auto* layout = new QVBoxLayout(this);
    pos_ui::padLayout(layout, 12);
    layout->setSpacing(0);
    const auto gap = [layout](qreal units) { layout->addSpacing(int(customSizeScaler(units))); };

    // Each section() call appends one entry to m_sections, so the calls from here to the payment
    // type section set the indices used by the subscriptions below. A section inserted, removed or
    // moved here needs the same change in the enum.
    QWidget* customer = section(QStringLiteral("customerSection"), [this](QVBoxLayout* box) { fillCustomer(box); });
    layout->addWidget(customer);
    gap(20);
    layout->addWidget(heading(TranslationKeys::textchooseOrderType()));
    gap(10);
    layout->addWidget(section(QStringLiteral("orderTypeSection"), [this](QVBoxLayout* box) { fillOrderTypes(box); }));
    layout->addWidget(section(QStringLiteral("tableSection"), [this](QVBoxLayout* box) { fillTable(box); }));
    gap(10);
    layout->addWidget(section(QStringLiteral("summaryHeading"), [this](QVBoxLayout* box) { fillSummaryHeading(box); }));
    gap(10);
    // Creates three sections of its own. Four exist by now (0 to 3), so the order lines, service
    // charge and tax take 4, 5 and 6, and the payment methods that follow take 7.
    layout->addWidget(buildSummaryBox());
    gap(20);
    layout->addWidget(heading(TranslationKeys::textChoosePayment()));
    gap(10);
    layout->addWidget(section(QStringLiteral("paymentMethodSection"), [this](QVBoxLayout* box) { fillPaymentMethods(box); }));
    gap(20);
    layout->addWidget(new PosCreateSeparateCopySwitch(checkout.createSeparateCopy));
    layout->addWidget(section(QStringLiteral("splitBillSlot"), [this](QVBoxLayout* box) { fillSplitBill(box); }));
    gap(20);
    layout->addWidget(section(QStringLiteral("paymentTypeSection"), [this](QVBoxLayout* box) { fillPaymentType(box); }));
    // The stretch takes up spare height at the bottom, so the sections stay packed at the top of a
    // tall column.
    layout->addStretch(1);

    // Which values each section follows.
    const auto redrawOn = [this](std::initializer_list<int> indices) {
        // The indices are copied into a vector because the array behind an initializer_list is
        // gone once the call expression ends, while this closure runs on later changes.
        return [this, list = std::vector<int>(indices)] {
            for (int i : list) {
                // The reference stays valid through the refill because m_sections grows only while
                // the constructor builds the column; the fill functions add widgets but no
                // sections.
                Section& s = m_sections[size_t(i)];
                QWidget* focused = QApplication::focusWidget();
                QWidget* owner = s.box->parentWidget();
                // The name is read before anything is hidden, since hiding the focused widget
                // moves the focus elsewhere. It stays empty when the focus is outside this section
                // or on an unnamed widget, and then no focus is moved.
                const QString focusName = focused && owner->isAncestorOf(focused) ? focused->objectName() : QString();
                // Hiding the old controls first marks them as explicitly hidden. Should one of
                // them outlive the clearing, the show loop below passes over it because of that
                // mark, and the focus search passes over it because it is not visible.
                for (QWidget* old : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    old->hide();
                kit_layout::clearLayout(s.box);
                s.fill(s.box);
                // The new controls are shown now rather than on the toolkit's next pass (which shows a
                // child added to a shown parent later): until shown they cannot take the focus back,
                // and the cashier's next key would go wherever hiding the old ones sent it.
                for (QWidget* fresh : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    if (!fresh->testAttribute(Qt::WA_WState_ExplicitShowHide))
                        fresh->show();
                // Runs after the new controls are shown, because collectInLayoutOrder skips hidden
                // widgets and would leave them out of the chain.
                restoreTabOrder(owner);
                // The control the cashier was on keeps the focus after its section is redrawn.
                if (!focusName.isEmpty())
                    for (QWidget* fresh : owner->findChildren<QWidget*>(focusName))
                        if (fresh->isVisible() && fresh->focusPolicy() != Qt::NoFocus) {
                            // The first visible, focusable widget with the remembered name gets
                            // the focus and the search stops. If the refilled section has no such
                            // widget, the focus stays where it is.
                            fresh->setFocus(Qt::OtherFocusReason);
                            break;
                        }
            }
        };
    };
    // These are positions in m_sections, in the order of the section() calls above. They are not
    // checked against the section names, so a mismatch would redraw the wrong part of the column
    // without any error.
    enum { kCustomer, kOrderType, kTable, kHeading, kLines, kService, kTax, kPayment, kSplit, kPaymentType };
    // Adapts a redraw, which takes no argument, to a subscription that passes the new value. The
    // value is dropped because each fill reads the controller again.
    const auto on = [](auto&& rx, auto redraw) { return rx.subscribe([redraw](const auto&) { redraw(); }); };
    m_watch += on(c.selectedCustomer, redrawOn({kCustomer}));
    // The order type reaches four sections: its own buttons and address block, the table tile, the
    // split bill, and the payment type section, which has a reference field for take-away only.
    m_watch += on(checkout.selectedOrderType, redrawOn({kOrderType, kTable, kSplit, kPaymentType}));
    m_watch += on(c.selectedAddress, redrawOn({kOrderType}));
    m_watch += on(c.selectedTable, redrawOn({kTable}));
    m_watch += on(checkout.orderNumberDisplay, redrawOn({kHeading}));
    m_watch += c.orderHolder().selectedProducts.onChange([redraw = redrawOn({kLines})](const auto&) { redraw(); });
    for (const fw::Rx<bool>* flag : {&c.showServiceChargeRow, &c.showServiceChargeWaiveButton, &c.serviceChargeWaived})
        m_watch += on(*flag, redrawOn({kService}));
    for (const fw::Rx<QString>* value : {&c.serviceChargeText, &c.serviceChargeLabel})
        m_watch += on(*value, redrawOn({kService}));
    for (const fw::Rx<QString>* value : {&c.taxAmountText, &c.taxLabel})
        m_watch += on(*value, redrawOn({kTax}));
    m_watch += on(c.selectedPaymentMethod, redrawOn({kPayment}));
    // Guest order and split bill each redraw both sections, since what one of them offers can
    // depend on the state of the other. The payment mode below touches just the payment type
    // section, where the advance tile and its field are.
    m_watch += on(checkout.guestOrderSelected, redrawOn({kSplit, kPaymentType}));
    m_watch += on(checkout.isSplitBillConfigured, redrawOn({kSplit, kPaymentType}));
    m_watch += on(checkout.selectedPaymentMode, redrawOn({kPaymentType}));
    restoreTabOrder(this);
}

// Members are destroyed in reverse order of declaration, so m_watch goes before m_sections, whose
// entries the subscribed redraws use.
PosOrderPanel::~PosOrderPanel() = default;

namespace order_panel_view {

// The focusable widgets under `layout`, in the order they are laid out.
void collectInLayoutOrder(QLayout* layout, std::vector<QWidget*>& out)
{
    // A null layout ends the loop at once, which lets the recursion pass widget->layout() without
    // checking it first. Spacers are neither a layout nor a widget and fall through both branches.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* nested = item->layout()) {
            collectInLayoutOrder(nested, out);
        } else if (QWidget* widget = item->widget(); widget && !widget->isHidden()) {
            // Tests the Tab bit alone, so click-only widgets are left out. A widget is added
            // before its own children, and a hidden one is skipped together with everything inside
            // it.
            if (widget->focusPolicy() & Qt::TabFocus)
                out.push_back(widget);
            collectInLayoutOrder(widget->layout(), out);
        }
    }
}

} // namespace order_panel_view

void PosOrderPanel::restoreTabOrder(QWidget* inside)
{
    // Climbs from the given widget to the panel that holds it. The whole panel is chained again
    // even when one section changed, because the section's first and last controls must also be
    // linked to their neighbours in other sections. Outside a panel nothing happens.
    QWidget* panel = inside;
    while (panel && !dynamic_cast<PosOrderPanel*>(panel))
        panel = panel->parentWidget();
    if (!panel)
        return;
    std::vector<QWidget*> order;
    collectInLayoutOrder(panel->layout(), order);
    // Links neighbours pairwise: for A, B, C it sets A to B, then B to C. Starting at 1 also
    // covers an empty list or a single control, where there is nothing to link.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Fills the section once straight away and keeps the function for later redraws. The holder has no
// parent yet, so the caller must add it to a layout. The fill has to run before it is moved into
// m_sections, as a moved-from function cannot be relied on.
QWidget* PosOrderPanel::section(const QString& name, std::function<void(QVBoxLayout*)> fill)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(int(customSizeScaler(8)));
    fill(box);
    m_sections.push_back({box, std::move(fill)});
    return holder;
}

void PosOrderPanel::fillCustomer(QVBoxLayout* box)
{
    PanelController& c = *m_controller;
    // A reference into the controller's value, used just while this fill runs. The handlers below
    // capture the controller instead, so they never keep hold of a customer that has since been
    // replaced.
    const CustomerInfo& customer = c.selectedCustomer.value();
    // A customer counts as chosen with either an id or a phone number, so someone known by phone
    // number alone still gets the card. A name on its own is not enough.
    const bool chosen = !customer.id.isEmpty() || !customer.phoneNo.isEmpty();
    // Holds a shared reference to the controller, so a tap never reaches a destroyed one. The same
    // action serves the button, its key handler and the edit icon on the card.
    const auto pick = [controller = m_controller] {
        fw::spawn(controller->selectCustomer(), QStringLiteral("pos.selectCustomer"));
    };
    if (!chosen) {
        CustomButtonOptions options;
        options.buttonHeight = int(customSizeScaler(44));
        auto* button = new CustomButtonNew(TranslationKeys::textSelectCustomer(), pick, options);
        button->setObjectName(QStringLiteral("selectCustomerButton"));
        new KeyTap(button, pick);
        box->addWidget(button);
    } else {
        auto* card = borderedCard();
        card->setObjectName(QStringLiteral("selectedCustomerCard"));
        auto* row = new QHBoxLayout(card);
        pos_ui::padLayout(row, 10);
        row->addWidget(new pos_ui::IconWell(MaterialIcon::person, 40, 20, pos_ui::primary(), pos_ui::primaryAt(0.10), 20));
        auto* names = new QVBoxLayout;
        auto* name = text(customer.name, 14, 600, pos_ui::kStrongText, kitcards::CardText::Lines::OneLineElided);
        name->setObjectName(QStringLiteral("customerName"));
        names->addWidget(name);
        names->addWidget(text(customer.phoneNo, 12, 400, pos_ui::kMutedText, kitcards::CardText::Lines::OneLineElided));
        row->addLayout(names, 1);
        row->addWidget(iconButton(MaterialIcon::edit, AppColors::primary(), QStringLiteral("customerEditButton"),
                                  TranslationKeys::textSelectCustomer(), pick));
        box->addWidget(card);
    }
    // The default business may be null, and then no loyalty part is shown. The loyalty section is
    // rebuilt with this one, so it gets a fresh chosen flag whenever the customer changes.
    const Business* business = session_view::defaultBusiness();
    if (business && business->loyaltyProgramEnabled)
        box->addWidget(new PosLoyaltyRedeemSection(c.loyalty(), chosen));
}

void PosOrderPanel::fillOrderTypes(QVBoxLayout* box)
{
    PanelController& c = *m_controller;
    const PosSettings settings = c.posSettings();
    const QString selected = c.checkout().selectedOrderType.value();
    auto* row = new QHBoxLayout;
    row->setSpacing(int(customSizeScaler(10)));
    // The two arrays run in parallel: entry i of icons belongs to entry i of types. A new order
    // type has to be added at the same place in both.
    const std::pair<QString, bool> types[] = {{pos_order_panel::kInStore, settings.dineInEnabled},
                                              {pos_order_panel::kTakeAway, settings.takeAwayEnabled},
                                              {pos_order_panel::kHomeDelivery, settings.deliveryEnabled}};
    const std::pair<QString, MaterialIcon> icons[] = {{pos_order_panel::kInStore, MaterialIcon::storefront},
                                                      {pos_order_panel::kTakeAway, MaterialIcon::shoppingBag},
                                                      {pos_order_panel::kHomeDelivery, MaterialIcon::deliveryDining}};
    for (size_t i = 0; i < std::size(types); ++i) {
        if (!types[i].second)
            continue;
        const QString code = types[i].first;
        const auto tap = [controller = m_controller, code] { controller->onOrderTypeTapped(code); };
        auto* button = new OrderTypeButton(posOrderTypeLabel(code), icons[i].second, code == selected, tap);
        // The name comes from the type's code and is the same after each redraw. Choosing a type
        // with the keyboard redraws this section, and the name is how the focus gets back to the
        // button just pressed.
        button->setObjectName(QStringLiteral("orderType_") + code);
        new KeyTap(button, tap);
        row->addWidget(button, 1);
    }
    box->addLayout(row);
    // Both conditions are needed: an order may still carry the delivery type while the settings
    // have delivery switched off, and then neither the button nor the address block appears.
    if (!settings.deliveryEnabled || selected != pos_order_panel::kHomeDelivery)
        return;
    // The delivery address block.
    const ShippingAddress& address = c.selectedAddress.value();
    auto* card = borderedCard();
    card->setObjectName(QStringLiteral("deliveryAddressBlock"));
    auto* line = new QHBoxLayout(card);
    pos_ui::padLayout(line, 10);
    line->addWidget(new kitcards::GlyphIcon(MaterialIcon::locationOn, 22, pos_ui::primary()));
    auto* lines = new QVBoxLayout;
    // One filled part is enough to count as an address. The prompt to add one appears when name,
    // address and contact number are all empty.
    if (!address.fullName.isEmpty() || !address.address.isEmpty() || !address.contactNo.isEmpty()) {
        for (const QString& part : {address.fullName, address.address, address.contactNo})
            lines->addWidget(text(part, 13, 400));
    } else {
        lines->addWidget(text(TranslationKeys::textAddAddress(), 13, 500, pos_ui::kMutedText));
    }
    line->addLayout(lines, 1);
    const auto edit = [controller = m_controller] {
        fw::spawn(controller->onSelectShippingAddressClickedMorvessa(), QStringLiteral("pos.selectAddress"));
    };
    line->addWidget(iconButton(MaterialIcon::edit, AppColors::primary(), QStringLiteral("deliveryAddressEdit"),
                               TranslationKeys::textAddAddress(), edit));
    box->addWidget(card);
}

void PosOrderPanel::fillTable(QVBoxLayout* box)
{
    // The result is empty when no tile was added, and then there is no control to make reachable
    // from the keyboard.
    if (auto added = posAddTableTile(box, m_controller, QStringLiteral("pos.selectTable")))
        new KeyTap(added->tile, added->tap);
}

void PosOrderPanel::fillSummaryHeading(QVBoxLayout* box)
{
    posAddSummaryHeading(box, *m_controller);
}

// Called once, from the constructor. The money rows follow their own values through m_watch and
// are not sections, so a new total does not redraw the order lines or take the focus from them.
QWidget* PosOrderPanel::buildSummaryBox()
{
    PanelController& c = *m_controller;
    auto* card = borderedCard();
    card->setObjectName(QStringLiteral("orderSummary"));
    auto* layout = new QVBoxLayout(card);
    pos_ui::padLayout(layout, 12, 4);
    layout->addWidget(section(QStringLiteral("orderLines"), [this](QVBoxLayout* box) { fillLines(box); }));

    const auto follow = [this, layout](const QString& label, const fw::Rx<QString>& value, const QString& name) {
        pos_summary::followMoneyRow(layout, m_watch, label, value, name);
    };
    follow(TranslationKeys::textSubTotal(), c.subTotalText, QStringLiteral("subTotalText"));
    layout->addWidget(text(TranslationKeys::textDiscountIf(), 13, 600, pos_ui::kMutedText));
    // The discount block is created once, outside any section, so redrawing the lines, service
    // charge or tax next to it does not replace its input fields while the cashier is typing.
    layout->addWidget(new PosWebOrderDiscountBlock(m_controller, PanelController::kDiscountFieldPrefix));
    follow(TranslationKeys::textDiscount(), c.discountText, QStringLiteral("discountText"));
    layout->addWidget(new PosLoyaltyOrderSummaryRows(c.loyalty()));
    follow(TranslationKeys::textDelivery(), c.deliveryChargesText, QStringLiteral("deliveryChargesText"));
    layout->addWidget(section(QStringLiteral("serviceChargeRow"),
                              [this](QVBoxLayout* box) { pos_summary::fillServiceCharge(box, m_controller); }));
    layout->addWidget(section(QStringLiteral("taxRow"), [this](QVBoxLayout* box) { pos_summary::fillTax(box, *m_controller); }));
    layout->addWidget(divider());
    follow(TranslationKeys::textTotal(), c.totalText, QStringLiteral("totalText"));
    return card;
}

void PosOrderPanel::fillLines(QVBoxLayout* box)
{
    PanelController& c = *m_controller;
    const Business* business = session_view::defaultBusiness();
    const QString businessType = business ? business->businessType : QString();
    for (const auto& [id, line] : c.orderHolder().selectedProducts) {
        // A line with quantity zero can still be in the selected products; it is left out here
        // along with its divider.
        if (line.selectedQuantity.value() == 0)
            continue;
        // The buttons keep a copy of the id and not a reference to the line, because they run
        // later, when the entry may have changed or gone. The controller looks the line up again
        // by this id.
        const QString lineId = id;
        auto* view = new QWidget;
        view->setObjectName(QStringLiteral("orderLine_") + lineId);
        auto* columns = new QHBoxLayout(view);
        columns->setContentsMargins(0, 4, 0, 4);
        columns->addWidget(pos_ui::linePicture(line, businessType), 0, Qt::AlignTop);

        auto* rows = new QVBoxLayout;
        auto* top = new QHBoxLayout;
        auto* names = new QVBoxLayout;
        auto* name = text(pos_order_panel::lineName(line), 14, 600);
        name->setObjectName(QStringLiteral("lineName"));
        names->addWidget(name);
        if (const QString variation = pos_order_panel::variationLabel(line); !variation.isEmpty()) {
            names->addWidget(text(QStringLiteral("Variation"), 11, 400, pos_ui::kMutedText));
            names->addWidget(text(variation, 12, 500));
        }
        for (const QString& option : pos_order_panel::optionLines(line))
            names->addWidget(text(option, 12, 400, pos_ui::kMutedText));
        if (const QString notes = pos_order_panel::lineNotes(line); !notes.isEmpty())
            names->addWidget(text(notes, 12, 400, pos_ui::kMutedText));
        top->addLayout(names, 1);
        top->addWidget(iconButton(MaterialIcon::edit, QColor(0xFF2563EB), QStringLiteral("lineEdit"), QStringLiteral("Edit"),
                                  [controller = m_controller, lineId] {
                                      fw::spawn(controller->editCartLine(lineId), QStringLiteral("pos.editLine"));
                                  }),
                       0, Qt::AlignTop);
        top->addWidget(iconButton(MaterialIcon::deleteOutline, AppColors::primary(), QStringLiteral("lineDelete"),
                                  QStringLiteral("Delete"),
                                  [controller = m_controller, lineId] {
                                      fw::spawn(controller->handleDeleteClick(lineId, true), QStringLiteral("pos.deleteLine"));
                                  }),
                       0, Qt::AlignTop);
        rows->addLayout(top);

        auto* middle = new QHBoxLayout;
        middle->addWidget(stepButton(QStringLiteral("−"), QStringLiteral("lineMinus"), QStringLiteral("Less"),
                                     [controller = m_controller, lineId] { controller->handleMinusClickRightPanel(lineId); }));
        auto* quantity = text(QString::number(line.selectedQuantity.value()), 14, 600);
        quantity->setObjectName(QStringLiteral("lineQuantity"));
        middle->addWidget(quantity);
        middle->addWidget(stepButton(QStringLiteral("+"), QStringLiteral("linePlus"), QStringLiteral("More"),
                                     [controller = m_controller, lineId] { controller->handlePlusClickRightPanel(lineId); }));
        middle->addStretch(1);
        // The price of one unit of the line with its options, beside the quantity; the subtotal
        // below counts all the units.
        auto* price = text(number_format::withCurrency(QString::number(pos_lines::unitPriceWithOptions(line))), 14, 600);
        price->setObjectName(QStringLiteral("linePrice"));
        middle->addWidget(price);
        rows->addLayout(middle);

        auto* badges = new QHBoxLayout;
        // The leading stretch pushes the badges to the right edge. The three tests are
        // independent, so a line can carry several badges at once.
        badges->addStretch(1);
        if (line.taxApplied)
            badges->addWidget(badge(QStringLiteral("Tax Applied"), QColor(0xFFDC2626)));
        if (line.discountAppliedUsingPromo.value())
            badges->addWidget(badge(QStringLiteral("Promo Applied"), QColor(0xFF16A34A)));
        if (line.inventoryState == QLatin1String("outOfStock"))
            badges->addWidget(badge(TranslationKeys::textOutOfStock(), QColor(0xFFDC2626)));
        rows->addLayout(badges);
        columns->addLayout(rows, 1);
        box->addWidget(view);
        box->addWidget(divider());
    }
}

void PosOrderPanel::fillPaymentMethods(QVBoxLayout* box)
{
    // The shared helper builds the tiles and returns each with its tap action, so a key press runs
    // the same action as a click.
    for (const PosCheckoutTap& added : posAddPaymentMethods(box, m_controller))
        new KeyTap(added.tile, added.tap);
}

void PosOrderPanel::fillSplitBill(QVBoxLayout* box)
{
    PanelController& c = *m_controller;
    PosCheckoutBaseController& checkout = c.checkout();
    PosSplitBillCheckoutInputs inputs;
    inputs.visible = checkout.showSplitBillSection();
    // The section gets pointers to the controller's own values, so these must outlive the widget.
    // The visible and canCollect flags, in contrast, are read once per fill.
    inputs.configured = &checkout.isSplitBillConfigured;
    inputs.summary = &checkout.splitBillSummary;
    inputs.configure = [controller = m_controller] {
        fw::spawn(controller->checkout().openSplitBillConfigurator(), QStringLiteral("pos.splitConfigure"));
    };
    // Payments can be collected only for an order that has a source order id. The id is trimmed
    // first, so one made up of spaces counts as none.
    inputs.canCollect = !c.orderHolder().currentOrder.value().sourceOrderId.trimmed().isEmpty();
    inputs.collect = [controller = m_controller] {
        fw::spawn(controller->checkout().openSplitBillPayments(), QStringLiteral("pos.splitCollect"));
    };
    // The flag is read before inputs is moved into the widget. The gap is added here and not in
    // the constructor, so a hidden split bill leaves no extra space in the column.
    if (inputs.visible) {
        box->addSpacing(int(customSizeScaler(10)));
        box->addWidget(new PosSplitBillCheckoutSection(std::move(inputs)));
    }
}

void PosOrderPanel::fillPaymentType(QVBoxLayout* box)
{
    PanelController& c = *m_controller;
    PosCheckoutBaseController& checkout = c.checkout();
    if (checkout.showPartialPaymentOption()) {
        // Two separate questions are asked: whether the option is shown at all, and whether it can
        // be used now. A shown but unusable option appears with its switch disabled and no handler
        // connected.
        const bool active = checkout.canUsePartialPayment();
        box->addWidget(switchTile(TranslationKeys::textPartialPaymentQuestion(), QStringLiteral("advancePaymentTile"),
                                  checkout.isPartialPaymentSelected(), active, [controller = m_controller] {
                                      // The state is toggled first, so onPaymentTypeChanged
                                      // already works with the new choice. The guest order handler
                                      // keeps the same order.
                                      controller->checkout().togglePartialPayment();
                                      controller->onPaymentTypeChanged();
                                  }));
        if (checkout.isPartialPaymentSelected())
            box->addWidget(new kit::TextInputField(
                checkout.advanceAmountController,
                posCheckoutFieldOptions(QStringLiteral("advanceAmountField"),
                                        TranslationKeys::textEnterAdvanceAmount() + pos_order_panel::kAmountUnit)));
    }
    box->addWidget(switchTile(QStringLiteral("Guest order (VIP / family)"), QStringLiteral("guestOrderTile"),
                              checkout.guestOrderSelected.value(), true, [controller = m_controller] {
                                  controller->checkout().toggleGuestOrder();
                                  controller->onPaymentTypeChanged();
                              }));
    // The amount field exists only while guest order is on. It is bound to a form field that the
    // controller owns, not to one kept by this section.
    if (checkout.guestOrderSelected.value())
        box->addWidget(new kit::TextInputField(
            checkout.guestAmountController,
            posCheckoutFieldOptions(QStringLiteral("guestAmountField"), QStringLiteral("Amount received from guest") + pos_order_panel::kAmountUnit)));
    if (checkout.selectedOrderType.value() == pos_order_panel::kTakeAway) {
        box->addWidget(heading(QStringLiteral("Reference")));
        kit::TextInputOptions options = posCheckoutFieldOptions(
            QStringLiteral("referenceField"), QStringLiteral("Enter reference (e.g., Table Number, Car, Person)"));
        box->addWidget(new kit::TextInputField(c.referenceController, options));
    }
    box->addSpacing(int(customSizeScaler(10)));
    box->addWidget(heading(TranslationKeys::textSpecialInstruction()));
    kit::TextInputOptions special =
        posCheckoutFieldOptions(QStringLiteral("specialInstructionField"), TranslationKeys::textSpecialInstructionDescription());
    // The box is two lines high at the least and four at the most, and takes up to 250 characters.
    special.maxLines = 4;
    special.minLines = 2;
    special.maxLength = 250;
    auto* instruction = new kit::TextInputField(c.specialInstructionController, special);
    // Tab leaves the field, as in every other field of the panel.
    if (instruction->multiLineInput())
        instruction->multiLineInput()->setTabChangesFocus(true);
    box->addWidget(instruction);
}
