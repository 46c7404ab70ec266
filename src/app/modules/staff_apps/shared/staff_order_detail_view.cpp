/*
 * Draws an order's detail page from a controller that already holds the order.
 * staffOrderDetailPage sets up two regions: the cards, rebuilt by staffDetailBody when isLoading
 * changes, and the action bar, rebuilt when isActionBusy changes. The bar calls `actions` on each
 * build, and staffStepBar can make its answer from a role's steps. Taps go back to the controller
 * or into the caller's callbacks. The closures hold the controller by raw pointer, so whoever
 * opens the page must keep it alive as long as the page.
 */
#include "app/modules/staff_apps/shared/staff_order_detail_view.h"

#include "app/core/printing/print_data_util.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

namespace {

namespace dcard = kit::listing_card;
using namespace staff_widgets;

// Reads c->order as it stands when the region builds, so a later change to the order shows only
// after another build. Each sectionCard call returns the card to add and points its out argument
// at the layout that takes the card's rows.
QWidget* staffDetailBody(StaffOrderDetailBase* c, bool riderForm, const StaffPlaces& places, QWidget* parent)
{
    const Order& order = c->order;
    auto* body = new QWidget(parent);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(15, 15, 15, 15);
    v->setSpacing(20);
    v->addWidget(statusCard(c->getOrderStatusText(), c->getOrderStatusColor(),
                            riderForm ? MaterialIcon::localShipping : MaterialIcon::restaurant, body));
    // An unset `showQuickActions` counts as no, which is how a page opened with default places has
    // no such card.
    if (places.showQuickActions && places.showQuickActions()) {
        QVBoxLayout* quick = nullptr;
        v->addWidget(sectionCard(QStringLiteral("quickActionsCard"), QStringLiteral("Quick Actions"), {}, {}, &quick, body));
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(12);
        tiles->addWidget(placeTile(QStringLiteral("riderPickupLocation"), QStringLiteral("🍴"),
                                   statusColour(QStringLiteral("HOME_DELIVERY")), QStringLiteral("Pickup Location"),
                                   places.toRestaurant, body),
                         1);
        tiles->addWidget(placeTile(QStringLiteral("riderDeliveryLocation"), QStringLiteral("📍"),
                                   statusColour(QStringLiteral("DELIVERED")), QStringLiteral("Delivery Location"),
                                   places.toCustomer, body),
                         1);
        quick->addLayout(tiles);
    }

    QVBoxLayout* info = nullptr;
    v->addWidget(sectionCard(QStringLiteral("orderInfoCard"), QStringLiteral("Order Information"), {}, {}, &info, body));
    info->addWidget(infoRow(QStringLiteral("Order ID"), orderNumber(order), body));
    info->addWidget(infoRow(QStringLiteral("Order Date"),
                            BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("dd MMM yyyy, hh:mm a")), body));
    // The cook reads the order as the kitchen ticket names it: how it is served ("POS (Take
    // Away)", not "POS" alone) and, for a dine-in, the table it goes to.
    info->addWidget(infoRow(QStringLiteral("Order Type"),
                            riderForm ? order.getOrderTypeDesc(true) : printing::PrintDataUtil::orderTypeText(order), body));
    // For the cook only, and left out when the order has no table text, so no empty row appears.
    if (const QString table = printing::PrintDataUtil::tableText(order); !riderForm && !table.isEmpty()) {
        QWidget* row = infoRow(QStringLiteral("Table"), table, body);
        row->setObjectName(QStringLiteral("orderTableRow"));
        info->addWidget(row);
    }

    QVBoxLayout* customer = nullptr;
    v->addWidget(sectionCard(QStringLiteral("customerCard"), QStringLiteral("Customer Information"), {}, {}, &customer, body));
    const QString name = order.receiverInfo.name.trimmed();
    customer->addWidget(infoRowKeyOnTop(QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("N/A") : name, body));
    const QStringList phones = c->customerPhoneList();
    // The rider gets a row for each number, the cook only the first. With two numbers the rider
    // has "Phone" as callCustomer_0 and "Phone (alternate)" as callCustomer_1; with none there is
    // no phone row and the address follows the name.
    for (int i = 0; i < phones.size() && (riderForm || i == 0); ++i) {
        customer->addWidget(new DottedDivider(riderForm, body));
        const QString number = phones[i];
        customer->addWidget(infoRowWithAction(
            i == 0 ? QStringLiteral("Phone") : QStringLiteral("Phone (alternate)"), number, QStringLiteral("📞"),
            QStringLiteral("callCustomer_%1").arg(i),
            [c, number, single = phones.size() == 1, call = places.callCustomer] {
                // `single` looks at the whole list, not the rows drawn: a cook's order with two
                // numbers shows one row but still dials that number. With exactly one number and a
                // callback set, the callback decides how the call is made.
                if (single && call)
                    call();
                else
                    c->callCustomerWithPhone(number);
            },
            body));
    }
    customer->addWidget(new DottedDivider(riderForm, body));
    // The whole address: the floor and street the customer typed as well as the place.
    const QString address = order.shippingAddress.displayLine();
    const QString addressLine = address.isEmpty() ? QStringLiteral("Address not available") : address;
    // Without `toCustomer` there is nowhere to send a tap, so the address is a plain row with no
    // button.
    if (places.toCustomer)
        customer->addWidget(infoRowWithAction(QStringLiteral("Address"), addressLine, QStringLiteral("🧭"),
                                              QStringLiteral("navigateToCustomer"), places.toCustomer, body));
    else
        customer->addWidget(infoRowKeyOnTop(QStringLiteral("Address"), addressLine, body));

    QVBoxLayout* restaurant = nullptr;
    v->addWidget(sectionCard(QStringLiteral("restaurantCard"), QStringLiteral("Restaurant Info"), {}, {}, &restaurant, body));
    const QString sender = order.senderInfo.name.trimmed();
    restaurant->addWidget(infoRowKeyOnTop(QStringLiteral("Name"), sender.isEmpty() ? QStringLiteral("N/A") : sender, body));
    restaurant->addWidget(new DottedDivider(riderForm, body));
    // The button works apart from the text: callRestaurant reads the number again and falls back
    // to the default business's, so a row that reads "N/A" may still dial.
    const QString senderPhone = order.senderInfo.phoneNo.trimmed();
    restaurant->addWidget(infoRowWithAction(
        QStringLiteral("Phone"), senderPhone.isEmpty() ? QStringLiteral("N/A") : senderPhone, QStringLiteral("📞"),
        QStringLiteral("callRestaurant"), [c] { c->callRestaurant(); }, body));

    QVBoxLayout* items = nullptr;
    v->addWidget(sectionCard(QStringLiteral("orderItemsCard"), QStringLiteral("Order Items"), {}, {}, &items, body));
    items->addWidget(orderItems(order, body));

    QVBoxLayout* payment = nullptr;
    v->addWidget(sectionCard(QStringLiteral("paymentCard"), QStringLiteral("Payment Information"), {}, {}, &payment, body));
    addPaymentRows(order, payment, body);

    if (!order.specialInstruction.isEmpty()) {
        QVBoxLayout* notes = nullptr;
        v->addWidget(
            sectionCard(QStringLiteral("specialInstructionsCard"), QStringLiteral("Special Instructions"), {}, {}, &notes, body));
        QLabel* text = dcard::text(order.specialInstruction, theme::TextRole::Body, body);
        text->setWordWrap(true);
        notes->addWidget(text);
    }
    v->addSpacing(100);
    return body;
}

} // namespace

// `waiting` is tested before `finishing`, so if both are set the reject and accept pair is
// offered; with neither, `steps` stays empty and the page draws the final line.
StaffActionBar staffStepBar(const StaffSteps& s)
{
    const auto step = [&s](const QString& word, const QString& label, const QColor& colour,
                           const std::function<QCoro::Task<void>()>& run) {
        // For a role of "rider" and the word "Reject" the button is named "riderReject" and the
        // task runs as "rider reject".
        const QString named = s.role + QLatin1Char(' ') + word.toLower();
        // The tap keeps its own copies of `run` and `named`, because it fires after this function
        // has returned and `s` may be gone.
        return StaffActionBar::Step{s.role + word, label, colour, [run, named] { fw::spawn(run(), named); }};
    };
    StaffActionBar bar;
    if (s.waiting)
        bar.steps = {step(QStringLiteral("Reject"), QStringLiteral("Reject"), AppColors::instance().danger, s.reject),
                     step(s.acceptWord, s.acceptLabel, AppColors::primary(), s.accept)};
    else if (s.finishing)
        bar.steps = {step(s.finishWord, s.finishLabel, s.finishColour, s.finish)};
    else {
        bar.finalName = s.finalName;
        bar.finalText = s.finalText;
    }
    return bar;
}

QWidget* staffOrderDetailPage(std::shared_ptr<StaffOrderDetailBase> controller, bool riderForm, StaffActions actions,
                              QWidget* parent, StaffPlaces places)
{
    StaffOrderDetailBase* c = controller.get();
    auto* page = new QWidget(parent);
    page->setObjectName(riderForm ? QStringLiteral("RiderOrderDetailView") : QStringLiteral("PreparingOrderDetailView"));
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("staff order detail back")); },
                                           QStringLiteral("Order Details"), {}, page));
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* cards = new fw::Region([c, riderForm, places](QVBoxLayout* into) {
        // onInit sets isLoading to false, and that change is what swaps these placeholder blocks
        // for the cards.
        if (c->isLoading.value()) {
            into->addWidget(skeletonBlock(80, nullptr));
            into->addWidget(skeletonBlock(120, nullptr));
            into->addStretch(1);
            return;
        }
        into->addWidget(staffDetailBody(c, riderForm, places, nullptr));
    });
    cards->watch(c->isLoading);
    scroll->setWidget(cards);
    root->addWidget(scroll, 1);
    auto* bar = new fw::Region([c, actions](QVBoxLayout* into) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(15, 10, 15, 10);
        row->setSpacing(10);
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("orderActionBar"));
        holder->setLayout(row);
        // Asked inside the build, so the steps follow the order's status at each redraw. `actions`
        // is called without a test and must be set.
        const StaffActionBar now = actions();
        // One value taken at this build and shared by the row's buttons, so they turn together; a
        // later change of isActionBusy brings new buttons with a new value rather than updating
        // these.
        auto busy = std::make_shared<fw::Rx<bool>>(c->isActionBusy.value());
        for (const StaffActionBar::Step& step : now.steps) {
            CustomButtonOptions o;
            o.buttonColor = step.colour;
            o.buttonHeight = 50;
            o.isLoading = busy;
            auto* b = new CustomButtonNew(step.label, step.tap, o, holder);
            b->setObjectName(step.name);
            row->addWidget(b, 1);
        }
        if (now.steps.empty()) {
            auto* done = dcard::text(now.finalText, theme::TextRole::BodyStrong, holder);
            done->setObjectName(now.finalName);
            done->setAlignment(Qt::AlignCenter);
            row->addWidget(done, 1);
        }
        into->addWidget(holder);
    });
    // isActionBusy goes back to false after a step, so the bar also picks up the status the step
    // left behind.
    bar->watch(c->isActionBusy);
    root->addWidget(bar);
    return page;
}
