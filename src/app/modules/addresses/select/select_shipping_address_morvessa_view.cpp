/*
 * Draws the address selection by adapting the shared address list view rather than building a list
 * of its own. `build` fills a Look with the card factory and an extension of the page options, and
 * the list view does the rest. A click sets the controller's selection, the watched selection
 * redraws the body, and each new card asks isSelected how to draw itself.
 */
#include "app/modules/addresses/select/select_shipping_address_morvessa_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/addresses/manage/shipping_address_list_view.h"
#include "app/modules/addresses/select/select_shipping_address_morvessa_controller.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace select_shipping_address_view {
namespace {

QWidget* selectableCard(const std::shared_ptr<SelectShippingAddressMorvessaController>& c, const ShippingAddress& address,
                        QWidget* holder)
{
    QPushButton* card = kit::listing_card::tappable(QStringLiteral("selectShippingAddressCard_") + address.id, holder);
    card->setCheckable(true);
    // Read once, while the card is built. A later change of the choice shows because the body is
    // drawn again with new cards.
    card->setChecked(c->isSelected(address));
    QVBoxLayout* v = shipping_address_list_view::fillAddressCard(card, address);
    // The card's own minimum height would keep the layout from growing it to a wrapped address.
    v->setSizeConstraint(QLayout::SetMinimumSize);
    kit::listing_card::passClicks(card);
    kit::listing_card::pressWithEnter(card);
    std::weak_ptr<SelectShippingAddressMorvessaController> weak = c;
    // The address is copied into the handler, since the reference passed in need not outlive the
    // drawing. With the card as context object the connection ends with the card, and the weak
    // pointer keeps a card from holding the controller alive.
    QObject::connect(card, &QPushButton::clicked, card, [weak, address, card] {
        // The card shows the controller's choice, not its own press; the list draws it again.
        card->setChecked(true);
        if (auto held = weak.lock())
            held->select(address);
    });
    return card;
}

} // namespace

QWidget* build(std::shared_ptr<SelectShippingAddressMorvessaController> controller, QWidget* parent)
{
    auto c = std::move(controller);
    SelectShippingAddressMorvessaController* raw = c.get();
    shipping_address_list_view::Look look;
    look.viewName = QStringLiteral("selectShippingAddressMorvessaList");
    look.actionPlaceholders = false;
    look.title = QStringLiteral("Select Shipping Address");
    std::weak_ptr<SelectShippingAddressMorvessaController> weak = c;
    look.card = [weak](const ShippingAddress& address, QWidget* holder) -> QWidget* {
        if (auto held = weak.lock())
            return selectableCard(held, address, holder);
        // With the controller gone a blank widget still stands in, so the list gets a real widget
        // for the address.
        return new QWidget(holder);
    };
    look.extend = [c, raw](kit::ListingPageOptions& o) {
        // The list's own watcher is moved into the new one before the member is overwritten, and
        // is called first. Dropping it would lose what the list already redraws for; dropping the
        // selection watch would leave the old card marked.
        o.watchBody = [watch = std::move(o.watchBody), raw](fw::Region& body) {
            if (watch)
                watch(body);
            body.watch(raw->selection);
        };
        kit::ListingFooter select;
        select.text = QStringLiteral("Select");
        select.objectName = QStringLiteral("selectShippingAddressSelect");
        select.onClick = [c] {
            fw::spawnHeld(c, &SelectShippingAddressMorvessaController::handleSelection, QStringLiteral("addresses.select"));
        };
        select.shownWhen = [raw] { return !raw->isLoading.value(); };
        o.footer = std::move(select);
    };
    return shipping_address_list_view::build(c, look, parent);
}

QWidget* page(const fw::RouteContext& ctx)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SelectShippingAddressMorvessaView"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(build(ctx.registry().find<SelectShippingAddressMorvessaController>(), page));
    return page;
}

} // namespace select_shipping_address_view
