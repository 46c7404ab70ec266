/*
 * Builds the phone checkout page and the small controller behind it, both working on a sale that
 * another route already owns. dependencies() looks that sale up and registers the controller, then
 * page() finds the controller and wraps it in the view, so the first has to run before the second.
 * The view's constructor lays out the app bar, the scrolling body and the two foot buttons. The
 * body is a column of sections, and each fill method reads the sale's current values when it runs.
 * Taps go to the sale or its checkout, and the subscriptions set up in buildBody() redraw the
 * sections affected.
 */
#include "app/modules/pos/mobile/views/pos_check_mob_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/widgets/pos_mob_order_summary.h"
#include "app/modules/pos/mobile/widgets/pos_mob_section.h"
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"
#include "app/modules/pos/shared/widgets/pos_loyalty_components.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_checkout_section.h"
#include "app/modules/pos/shared/widgets/pos_thermal_print_actions.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "l10n/app_translation.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// The sale must not be null, because sale() dereferences it without asking; dependencies() returns
// before building a controller when there is no sale. The leave callback may be empty.
PosCheckMobController::PosCheckMobController(std::shared_ptr<PosItemsListingMobController> sale, std::function<void()> leave)
    : m_sale(std::move(sale)),
      m_leave(std::move(leave))
{}

// Hands the press to the sale and finishes when the sale's task does. No member of this controller
// is used after the await.
QCoro::Task<> PosCheckMobController::handleCheckoutClicked()
{
    // Holding the task in a local keeps it in this coroutine's frame for as long as the await
    // lasts.
    auto checking = m_sale->handleCheckoutClicked();
    co_await std::move(checking);
}

// Works like the checkout press, but also passes the message to fall back on when a refused hold
// brings no reason of its own.
QCoro::Task<> PosCheckMobController::handleOnHoldClick()
{
    auto holding = m_sale->handleOnHoldClick(kHoldFailed);
    co_await std::move(holding);
}

void PosCheckMobController::handleBackClicked()
{
    // Calling an empty std::function throws std::bad_function_call, so a controller made without a
    // callback simply stays on the page.
    if (m_leave)
        m_leave();
}

namespace pos_check_mob {

// The largest amount the advance and guest fields take.
constexpr double kCheckoutAmountCeiling = 112233445555.0;
// The unit the cashier's amount hints name, shared with the desktop checkout.
const QString& kCheckoutAmountUnit = pos_order_panel::kAmountUnit;

// Makes a label with no parent. The caller has to put it in a layout or a tile, which then takes
// it over; left out of both, it would leak. Text wraps unless the caller asks for one elided line.
kitcards::CardText* pageText(const QString& value, qreal size, int weight, const kitcards::ModeColor& color = pos_ui::kStrongText,
                             kitcards::CardText::Lines lines = kitcards::CardText::Lines::Wrap)
{
    return new kitcards::CardText(value, size, weight, color, lines);
}

// The one place that sets the size and weight shared by the headings for order type, payment,
// reference and special instructions.
kitcards::CardText* pageHeading(const QString& value)
{
    return pageText(value, 15, 600);
}

// The customer tile's lines: the name, the phone or "—", and which walk-in the customer is.
QWidget* checkoutCustomerLines(const CustomerInfo& customer)
{
    // Returned without a parent, for the tile it is passed to. The labels become children of this
    // widget through its layout, so they go when it goes.
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* name = pageText(customer.name, 14, 600, pos_ui::kStrongText, kitcards::CardText::Lines::OneLineElided);
    name->setObjectName(QStringLiteral("customerName"));
    lines->addWidget(name);
    // Trimmed first, so a phone number made only of spaces also shows the dash instead of a blank
    // line.
    const QString phone = customer.phoneNo.trimmed();
    auto* phoneLine = pageText(phone.isEmpty() ? QStringLiteral("—") : phone, 12, 400, pos_ui::kMutedText,
                               kitcards::CardText::Lines::OneLineElided);
    phoneLine->setObjectName(QStringLiteral("customerPhone"));
    lines->addWidget(phoneLine);
    // Both flags can be set at once: the line then reads "Walk-in — Default POS". With one flag it
    // is that word alone, and with neither the line is left out, so the tile is two lines high
    // instead of three.
    QStringList kinds;
    if (customer.walkInCounterCustomer)
        kinds << QStringLiteral("Walk-in");
    if (customer.defaultWalkInCounterCustomer)
        kinds << QStringLiteral("Default POS");
    if (!kinds.isEmpty()) {
        auto* kind = pageText(kinds.join(QStringLiteral(" — ")), 12, 500, pos_ui::kMutedText);
        kind->setObjectName(QStringLiteral("customerKind"));
        lines->addWidget(kind);
    }
    return content;
}

// A bordered row with a text (at most two lines) and a small switch at its end, like the
// separate-copy row above it; a tap on the row or the switch asks for the other value.
class CheckoutSwitchRow final : public kitcards::ThemedCard {
public:
    // The value shown is fixed when the row is built. A tap does not change m_on; it calls
    // onChanged with the opposite value, and the new state appears when the section is redrawn
    // with a fresh row. The switch's object name is the row's name plus "Switch", for example
    // "guestOrderTileSwitch".
    CheckoutSwitchRow(const QString& label, const QString& name, bool on, bool active, std::function<void(bool)> onChanged)
        : kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(8), pos_ui::kSurface}),
          m_on(on),
          m_active(active),
          m_onChanged(std::move(onChanged))
    {
        setObjectName(name);
        auto* row = new QHBoxLayout(this);
        pos_ui::padLayout(row, 10);
        auto* caption = pageText(label, 13, 500);
        // Two lines of the caption's own font plus 2 pixels of slack: with a line spacing of 18
        // the limit is 38 pixels.
        caption->setMaximumHeight(QFontMetrics(caption->font()).lineSpacing() * 2 + 2);
        row->addWidget(caption, 1);
        auto* toggle = new pos_ui::PosSwitch(this);
        toggle->setObjectName(name + QStringLiteral("Switch"));
        toggle->setChecked(on);
        toggle->setEnabled(active);
        row->addWidget(toggle);
        setMinimumHeight(int(customSizeScaler(48)));
        // An inactive row stops here, so it gets neither the hand cursor nor a connection from its
        // switch; mouseReleaseEvent() tests m_active for taps on the row itself.
        if (!active)
            return;
        setCursor(Qt::PointingHandCursor);
        // The button flips its own checked state before it emits clicked, so the handler ignores
        // the signal's argument and works from m_on. A tap on the switch therefore asks for the
        // same value as a tap beside it.
        QObject::connect(toggle, &QAbstractButton::clicked, this, [this](bool) { m_onChanged(!m_on); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Only a left release inside the row counts, so a press that slides off the row before
        // lifting does nothing.
        if (m_active && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onChanged(!m_on);
    }

private:
    // The value the row was built with, not a live state: with m_on true, each tap on this row
    // asks for false.
    bool m_on;
    bool m_active;
    std::function<void(bool)> m_onChanged;
};

} // namespace pos_check_mob

using namespace pos_check_mob;

// Lays out the page from top to bottom, then connects the foot buttons to the checkout's state.
// The references taken here stay valid as long as the controller, which holds the sale by shared
// pointer.
PosCheckMobView::PosCheckMobView(std::shared_ptr<PosCheckMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("posMobCheckout"), parent)
{
    // The button and back handlers capture this plain pointer. They belong to child widgets of the
    // view, and the view's m_controller keeps the controller alive while they exist.
    PosCheckMobController* c = m_controller.get();
    PosItemsListingMobController& sale = c->sale();
    PosCheckoutBaseController& checkout = sale.checkout();
    // Digits only, never above the ceiling: the cashier's amounts stay exact whole numbers.
    for (fw::FormField* field : {&checkout.advanceAmountController, &checkout.guestAmountController})
        field->addFormatter(kit::asFieldFormatter(*field, kit::InputType::maxValueFilter(kCheckoutAmountCeiling, false, 0)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Adapts the sale's cartChanged signal, which carries a string, to a callback that takes
    // nothing. It returns the connection, so that whoever asked for the watch can hold it.
    auto saleWatch = [s = &sale](std::function<void()> changed) {
        return s->cartChanged.connect([changed = std::move(changed)](const QString&) { changed(); });
    };
    // The print buttons are the app bar's action: the bar stays above the scrolling body, so the
    // body never passes under them.
    CustomAppBarOptions bar;
    bar.actions = {new PosThermalPrintAppBarActions(sale.printing(), saleWatch, nullptr, true)};
    bar.addActionButtonsPadding = false;
    column->addWidget(
        new CustomAppBarCustom([c] { c->handleBackClicked(); }, TranslationKeys::textCheckOutButton(), std::move(bar), this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("posMobCheckoutScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildBody());
    // The viewport would otherwise paint its own fill over the page colour drawn in paintEvent().
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area is the only stretching item in the column, so it takes all spare height and
    // the button bar stays at the foot.
    column->addWidget(scroll, 1);

    // Has no parent yet; the bottom container created further down takes it, together with both
    // buttons.
    auto* content = new QWidget;
    auto* buttons = new QHBoxLayout(content);
    buttons->setContentsMargins(15, 10, 15, 10);
    buttons->setSpacing(10);
    // A click handler cannot await, so the coroutine is started with fw::spawn and the handler
    // returns at once. The string is the name given to the task.
    CustomButtonNew* hold =
        posHoldOrderButton([c] { fw::spawn(c->handleOnHoldClick(), QStringLiteral("posMob.hold")); }, content);
    hold->setObjectName(QStringLiteral("posMobHoldOrder"));
    // Checkout reacts only while the sale may be checked out: not while one is being placed.
    auto enabled = std::make_shared<fw::Rx<bool>>(checkout.isCheckoutEnabled.value());
    // A press shows at once that the checkout is waiting (for the order number, the placement).
    auto busy = std::make_shared<fw::Rx<bool>>(!checkout.busyText.value().isEmpty());
    // Both cells are shared pointers because the button's options and the subscriptions below hold
    // them together. They start from the checkout's current values, so the button is right when
    // first shown. A busy text such as "Saving" makes busy true, and an empty one makes it false.
    CustomButtonOptions checkoutLook;
    checkoutLook.isEnabled = enabled;
    checkoutLook.isLoading = busy;
    checkoutLook.buttonHeight = int(customSizeScaler(44));
    m_checkout = new CustomButtonNew(
        TranslationKeys::textCheckOutButton(), [c] { fw::spawn(c->handleCheckoutClicked(), QStringLiteral("posMob.checkout")); },
        checkoutLook, content);
    m_checkout->setObjectName(QStringLiteral("posMobCheckoutButton"));
    // Equal stretch gives the two buttons the same share of the width, and the same minimum height
    // keeps them level.
    for (CustomButtonNew* button : {hold, m_checkout}) {
        button->setMinimumHeight(int(customSizeScaler(44)));
        buttons->addWidget(button, 1);
    }
    column->addWidget(new CustomBottomContainerWithShadow(content, this));
    // These two subscriptions forward later changes into the cells the button watches. Without
    // them it would stay as it was when the page opened.
    m_bindings += checkout.isCheckoutEnabled.subscribe([enabled](bool now) { enabled->set(now); });
    m_bindings += checkout.busyText.subscribe([busy](const QString& text) { busy->set(!text.isEmpty()); });
    // Comes last, once the widgets and subscriptions are in place, so the controller is not given
    // a half-built page.
    m_controller->attachView(this);
}

// Creates the sections in screen order, then subscribes them to the values they read. Gaps between
// parts that are always there are added here; the address, split bill and reference sections add
// their own leading space, so that when hidden they leave no hole.
QWidget* PosCheckMobView::buildBody()
{
    PosItemsListingMobController& sale = m_controller->sale();
    PosCheckoutBaseController& checkout = sale.checkout();
    // Without a frame or a fill: the page's own background shows through, and the headings take
    // the theme's colours as it changes.
    auto* body = new kitcards::ThemedCard();
    body->setObjectName(QStringLiteral("posMobCheckoutBody"));
    auto* layout = new QVBoxLayout(body);
    const int side = int(customSizeScaler(15));
    layout->setContentsMargins(side, side, side, side);
    layout->setSpacing(0);
    const auto gap = [layout](qreal units) { layout->addSpacing(int(customSizeScaler(units))); };
    // Ties a section to one of the fill methods through a member pointer. A fill can run many
    // times, so it must read everything afresh and add widgets only to the box it is given.
    const auto section = [this, layout](const QString& name, void (PosCheckMobView::*fill)(QVBoxLayout*)) {
        auto* part = new PosMobSection(name, [this, fill](QVBoxLayout* box) { (this->*fill)(box); });
        layout->addWidget(part);
        return part;
    };

    PosMobSection* customer = section(QStringLiteral("customerSection"), &PosCheckMobView::fillCustomer);
    gap(20);
    layout->addWidget(pageHeading(TranslationKeys::textchooseOrderType()));
    gap(10);
    PosMobSection* types = section(QStringLiteral("orderTypeSection"), &PosCheckMobView::fillOrderTypes);
    PosMobSection* address = section(QStringLiteral("addressSection"), &PosCheckMobView::fillAddress);
    PosMobSection* table = section(QStringLiteral("tableSection"), &PosCheckMobView::fillTable);
    gap(16);
    PosMobSection* heading = section(QStringLiteral("summaryHeading"), &PosCheckMobView::fillSummaryHeading);
    gap(10);
    // The summary is a widget of its own, not a section, and gets the shared pointer to the sale;
    // no redraw below touches it.
    layout->addWidget(new PosMobOrderSummary(m_controller->saleShared(), kScreenTag));
    gap(20);
    layout->addWidget(pageHeading(TranslationKeys::textChoosePayment()));
    gap(10);
    PosMobSection* payment = section(QStringLiteral("paymentMethodSection"), &PosCheckMobView::fillPaymentMethods);
    gap(16);
    layout->addWidget(new PosCreateSeparateCopySwitch(checkout.createSeparateCopy));
    PosMobSection* split = section(QStringLiteral("splitBillSlot"), &PosCheckMobView::fillSplitBill);
    gap(12);
    PosMobSection* advance = section(QStringLiteral("advancePaymentSection"), &PosCheckMobView::fillAdvancePayment);
    gap(12);
    PosMobSection* guest = section(QStringLiteral("guestOrderSection"), &PosCheckMobView::fillGuestOrder);
    PosMobSection* reference = section(QStringLiteral("referenceSection"), &PosCheckMobView::fillReference);
    gap(16);
    layout->addWidget(pageHeading(TranslationKeys::textSpecialInstruction()));
    gap(8);
    kit::TextInputOptions special =
        posCheckoutFieldOptions(QStringLiteral("specialInstructionField"), TranslationKeys::textSpecialInstructionDescription());
    special.maxLines = 4;
    special.minLines = 2;
    special.maxLength = 250;
    layout->addWidget(new kit::TextInputField(sale.specialInstructionController, special));
    layout->addStretch(1);

    // Which values each part shows.
    const auto redraw = [](std::initializer_list<PosMobSection*> parts) {
        // The generic parameter lets one helper serve values of different types, such as a string,
        // a flag or a customer. The new value itself is ignored, since the fill methods read the
        // sale again. The list is copied into the callback because an initializer_list does not
        // outlive the call.
        return [list = std::vector<PosMobSection*>(parts)](const auto&) {
            for (PosMobSection* part : list)
                part->redraw();
        };
    };
    // When a fill method starts to depend on another value, that value needs a subscription here
    // too, or the section keeps showing the old state until something else redraws it.
    m_bindings += sale.selectedCustomer.subscribe(redraw({customer}));
    // The order type reaches furthest: going from home delivery to take-away, for instance,
    // removes the address block and brings up the reference field.
    m_bindings += checkout.selectedOrderType.subscribe(redraw({types, address, table, split, advance, guest, reference}));
    m_bindings += sale.selectedAddress.subscribe(redraw({address}));
    m_bindings += sale.selectedTable.subscribe(redraw({table}));
    m_bindings += checkout.orderNumberDisplay.subscribe(redraw({heading}));
    m_bindings += sale.selectedPaymentMethod.subscribe(redraw({payment}));
    m_bindings += checkout.selectedPaymentMode.subscribe(redraw({advance}));
    // The split bill and advance sections are included so that the checkout is asked again whether
    // each should be shown.
    m_bindings += checkout.guestOrderSelected.subscribe(redraw({split, advance, guest}));
    m_bindings += checkout.isSplitBillConfigured.subscribe(redraw({split, advance}));
    m_bindings += appThemeIsDarkMode().subscribe(redraw({customer, types, table, payment}));
    return body;
}

// Shows either the chosen customer's card or a plain prompt; a tap on either opens the same
// customer selection. The loyalty part follows only when the programme is active.
void PosCheckMobView::fillCustomer(QVBoxLayout* box)
{
    PosItemsListingMobController& sale = m_controller->sale();
    // Captures the shared pointer instead of the reference above, so the callback holds the sale
    // itself.
    const auto pick = [sale = m_controller->saleShared()] {
        fw::spawn(sale->selectCustomer(), QStringLiteral("posMob.selectCustomer"));
    };
    // Whether a customer is on the sale is the order's receiver; what the card says is the
    // customer the cashier chose.
    const bool onOrder = !sale.orderHolder().currentOrder.value().receiverInfo.id.trimmed().isEmpty();
    const CustomerInfo& customer = sale.selectedCustomer.value();
    PosCheckoutSelectTile* tile = nullptr;
    if (onOrder) {
        tile = new PosCheckoutSelectTile(PosCheckoutSelectTile::leadingIcon(MaterialIcon::person),
                                         checkoutCustomerLines(customer), pick);
        tile->setObjectName(QStringLiteral("selectedCustomerCard"));
    } else {
        auto* label = pageText(TranslationKeys::textSelectCustomer(), 14, 500);
        tile = new PosCheckoutSelectTile(PosCheckoutSelectTile::leadingIcon(MaterialIcon::person), label, pick);
        tile->setObjectName(QStringLiteral("selectCustomerTile"));
    }
    tile->setAccessibleName(TranslationKeys::textSelectCustomer());
    box->addWidget(tile);
    if (sale.loyalty().isLoyaltyProgramActive()) {
        // Either an id or a phone number is enough: a customer with an empty id and the phone
        // "555" counts as chosen, while one with only spaces in both does not.
        const bool chosen = !customer.id.trimmed().isEmpty() || !customer.phoneNo.trimmed().isEmpty();
        box->addWidget(new PosLoyaltyRedeemSection(sale.loyalty(), chosen));
    }
}

// Adds one button for each order type on offer, sharing the row's width equally. With dine-in and
// take-away on and delivery off there are two buttons, each half the width less the spacing.
void PosCheckMobView::fillOrderTypes(QVBoxLayout* box)
{
    PosItemsListingMobController& sale = m_controller->sale();
    const PosSettings settings = sale.posSettings();
    const QString selected = sale.checkout().selectedOrderType.value();
    auto* row = new QHBoxLayout;
    row->setSpacing(int(customSizeScaler(10)));
    // Each entry holds the type's code, whether it is offered, and its icon. Dine-in and delivery
    // follow the settings directly, while take-away is decided by the checkout.
    const std::tuple<QString, bool, MaterialIcon> types[] = {
        {pos_order_panel::kInStore, settings.dineInEnabled, MaterialIcon::storefront},
        {pos_order_panel::kTakeAway, sale.checkout().showPosTakeAwayOption(), MaterialIcon::shoppingBag},
        {pos_order_panel::kHomeDelivery, settings.deliveryEnabled, MaterialIcon::deliveryDining}};
    for (const auto& [code, shown, icon] : types) {
        if (!shown)
            continue;
        // A named copy, because a structured binding cannot be captured by a lambda before C++20.
        // The tap handler then owns its string and does not depend on the local array.
        const QString type = code;
        auto* button = new OrderTypeButton(posOrderTypeLabel(type), icon, type == selected,
                                           [sale = m_controller->saleShared(), type] { sale->onOrderTypeTapped(type); });
        // The suffix is the type's code, not its translated label, so the name stays the same in
        // every language.
        button->setObjectName(QStringLiteral("orderType_") + type);
        button->setMinimumHeight(int(customSizeScaler(64)));
        row->addWidget(button, 1);
    }
    box->addLayout(row);
}

void PosCheckMobView::fillAddress(QVBoxLayout* box)
{
    PosItemsListingMobController& sale = m_controller->sale();
    // Both must hold: delivery is offered and home delivery is the selected type. Returning before
    // the spacing keeps the hidden section empty.
    if (!sale.checkout().showPosDeliveryOption() || sale.checkout().selectedOrderType.value() != pos_order_panel::kHomeDelivery)
        return;
    box->addSpacing(int(customSizeScaler(10)));
    box->addWidget(new AddLocation(sale.selectedAddress.value(), [sale = m_controller->saleShared()] {
        fw::spawn(sale->onSelectShippingAddressClickedMorvessa(), QStringLiteral("posMob.selectAddress"));
    }));
}

void PosCheckMobView::fillTable(QVBoxLayout* box)
{
    posAddTableTile(box, m_controller->saleShared(), QStringLiteral("posMob.selectTable"), true);
}

void PosCheckMobView::fillSummaryHeading(QVBoxLayout* box)
{
    posAddSummaryHeading(box, m_controller->sale());
}

void PosCheckMobView::fillPaymentMethods(QVBoxLayout* box)
{
    // The same 64 scaled units as the minimum height of the order type buttons.
    posAddPaymentMethods(box, m_controller->saleShared(), int(customSizeScaler(64)));
}

// Gathers what the shared split bill widget needs: pointers to live values, and callbacks that
// start the configuring and the collecting.
void PosCheckMobView::fillSplitBill(QVBoxLayout* box)
{
    PosItemsListingMobController& sale = m_controller->sale();
    PosCheckoutBaseController& checkout = sale.checkout();
    if (!checkout.showSplitBillSection())
        return;
    PosSplitBillCheckoutInputs inputs;
    inputs.visible = true;
    // This and the summary are pointers into the checkout, not copies, so the checkout has to
    // outlive the widget. The controller's hold on the sale provides for that.
    inputs.configured = &checkout.isSplitBillConfigured;
    inputs.summary = &checkout.splitBillSummary;
    inputs.configure = [sale = m_controller->saleShared()] {
        fw::spawn(sale->checkout().openSplitBillConfigurator(), QStringLiteral("posMob.splitConfigure"));
    };
    // Collecting needs an order to collect against: a blank source order id gives false, and an id
    // such as "A12" gives true.
    inputs.canCollect = !sale.orderHolder().currentOrder.value().sourceOrderId.trimmed().isEmpty();
    inputs.collect = [sale = m_controller->saleShared()] {
        fw::spawn(sale->checkout().openSplitBillPayments(), QStringLiteral("posMob.splitCollect"));
    };
    box->addSpacing(int(customSizeScaler(10)));
    box->addWidget(new PosSplitBillCheckoutSection(std::move(inputs)));
}

// Has three outcomes: nothing when the option is not offered, the switch row alone when part
// payment is off, and the row with the amount field when it is on.
void PosCheckMobView::fillAdvancePayment(QVBoxLayout* box)
{
    PosCheckoutBaseController& checkout = m_controller->sale().checkout();
    if (!checkout.showPartialPaymentOption())
        return;
    // Without the right to take part payments the row shows, but neither it nor its switch moves.
    box->addWidget(new CheckoutSwitchRow(TranslationKeys::textPartialPaymentQuestion(), QStringLiteral("advancePaymentTile"),
                                         checkout.isPartialPaymentSelected(), checkout.canUsePartialPayment(),
                                         [sale = m_controller->saleShared()](bool partial) {
                                             // The selection is applied first, so that
                                             // onPaymentTypeChanged() runs with the new choice
                                             // already in the checkout.
                                             sale->checkout().applyPartialPaymentSelection(partial);
                                             sale->onPaymentTypeChanged();
                                         }));
    if (!checkout.isPartialPaymentSelected())
        return;
    box->addWidget(pageText(QStringLiteral("Partial/Advance Payment"), 13, 600));
    // Built on the checkout's own form field, so a redraw makes a new widget over the same field
    // and the page holds no amount itself.
    box->addWidget(
        new kit::TextInputField(checkout.advanceAmountController,
                                posCheckoutFieldOptions(QStringLiteral("advanceAmountField"),
                                                        TranslationKeys::textEnterAdvanceAmount() + kCheckoutAmountUnit)));
}

// The switch row is added whatever the order type and is always active; only the amount field
// depends on the selection.
void PosCheckMobView::fillGuestOrder(QVBoxLayout* box)
{
    PosCheckoutBaseController& checkout = m_controller->sale().checkout();
    box->addWidget(new CheckoutSwitchRow(QStringLiteral("Guest order (VIP / family)"), QStringLiteral("guestOrderTile"),
                                         checkout.guestOrderSelected.value(), true,
                                         [sale = m_controller->saleShared()](bool selected) {
                                             // Same order as for the advance payment: store the
                                             // choice, then let the sale react to it.
                                             sale->checkout().applyGuestOrderSelection(selected);
                                             sale->onPaymentTypeChanged();
                                         }));
    if (!checkout.guestOrderSelected.value())
        return;
    box->addWidget(pageText(QStringLiteral("Amount received from guest"), 13, 600));
    box->addWidget(new kit::TextInputField(
        checkout.guestAmountController,
        posCheckoutFieldOptions(QStringLiteral("guestAmountField"),
                                QStringLiteral("0 — leave empty if nothing collected yet") + kCheckoutAmountUnit)));
}

// Adds its own space and heading, because the whole block, heading included, exists only for
// take-away orders.
void PosCheckMobView::fillReference(QVBoxLayout* box)
{
    PosItemsListingMobController& sale = m_controller->sale();
    if (sale.checkout().selectedOrderType.value() != pos_order_panel::kTakeAway)
        return;
    box->addSpacing(int(customSizeScaler(16)));
    box->addWidget(pageHeading(QStringLiteral("Reference")));
    box->addWidget(
        new kit::TextInputField(sale.referenceController,
                                posCheckoutFieldOptions(QStringLiteral("referenceField"),
                                                        QStringLiteral("Enter reference (e.g., Table Number, Car, Person)"))));
}

// Prepares the route before page() runs. If the context leads to no sale, no controller is
// registered, and page() then shows the "no sale" page instead.
void PosCheckMobView::dependencies(const fw::RouteContext& ctx)
{
    std::shared_ptr<PosItemsListingMobController> sale = posMobSaleOf(ctx);
    if (!sale)
        return;
    // The id is copied because the callback runs long after this call, when the context reference
    // may no longer be valid.
    const fw::RouteId route = ctx.id;
    auto leave = [route] {
        // Without a root navigator there is nothing to close, and the press has no effect.
        // Otherwise the route is closed by its id, with the result map handed over in a std::any.
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->close(route, std::any(fw::ArgMap{{QStringLiteral("result"), std::any(true)}}));
    };
    ctx.registry().put(std::make_shared<PosCheckMobController>(std::move(sale), std::move(leave)));
}

// Returns a page in either case. The view takes over the shared pointer found here and keeps the
// controller for its own lifetime.
QWidget* PosCheckMobView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PosCheckMobController>();
    if (!controller)
        return posMobNoSalePage(QStringLiteral("Checkout"));
    return new PosCheckMobView(std::move(controller));
}

// The colour is read at every paint, so a repaint after a theme change picks up the new background
// without a stored copy.
void PosCheckMobView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppColors::instance().pageBackground);
}
