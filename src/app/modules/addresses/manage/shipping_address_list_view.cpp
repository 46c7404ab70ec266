/*
 * Turns a ShippingAddressListController into a listing page. build fills a set of options with
 * callbacks that read the controller's reactive fields, lets the look change them, and gives them
 * to kit::listingPage. Taps go the other way, into the controller's tasks, whose reloads set
 * shippingAddressList again; watchBody names the fields that redraw the body. managePage puts that
 * list on a named page of its own, while fillAddressCard lays out the content of the default card
 * and of any card a caller builds with it.
 */
#include "app/modules/addresses/manage/shipping_address_list_view.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace manage_addresses_view {

// Cuts the scaled size down to whole pixels, as the layouts take integers: a scaled 13.8 becomes
// 13.
int px(qreal design)
{
    return int(customSizeScaler(design));
}

// A text button led by its icon, in the link colour.
QPushButton* textButton(const QString& text, MaterialIcon icon, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    kitlooks::linkButton(button);
    const int side = px(18);
    // The picture is drawn for the screen's pixel ratio, so that at a ratio of 2 the icon has
    // twice the pixels per side and does not blur.
    button->setIcon(QIcon(materialicons::pixmap(icon, side, AppColors::primary(), button->devicePixelRatioF())));
    button->setIconSize(QSize(side, side));
    return button;
}

// The default card, used when the look brings none. The address id ends the object names of the
// card and its buttons, which keeps them distinct from row to row.
QWidget* addressCard(const std::shared_ptr<ShippingAddressListController>& c, const ShippingAddress& address,
                     QWidget* holder)
{
    QFrame* card = kit::listing_card::plain(holder);
    card->setObjectName(QStringLiteral("shippingAddressCard_") + address.id);
    // The buttons hold the controller weakly, so a card never keeps it alive and a click after it
    // has gone does nothing. The address is captured by value, because the list it came from is
    // replaced on every load and search.
    std::weak_ptr<ShippingAddressListController> weak = c;
    QPushButton* edit = textButton(QStringLiteral("Edit"), MaterialIcon::edit, QStringLiteral("shippingAddressEdit_") + address.id, card);
    QObject::connect(edit, &QPushButton::clicked, edit, [weak, address] {
        if (auto held = weak.lock())
            fw::spawn(held->onEditClick(address), QStringLiteral("addresses.edit"));
    });
    QPushButton* remove = textButton(QStringLiteral("Delete"), MaterialIcon::deleteOutline, QStringLiteral("shippingAddressDelete_") + address.id, card);
    QObject::connect(remove, &QPushButton::clicked, remove, [weak, address] {
        if (auto held = weak.lock())
            fw::spawn(held->onDeleteClick(address), QStringLiteral("addresses.delete"));
    });
    // The order here is the order on screen: Edit, then Delete at the far right.
    shipping_address_list_view::fillAddressCard(card, address, {edit, remove});
    return card;
}

} // namespace manage_addresses_view

// `card` must come without a layout, since a widget takes only one. The widgets in `trailing`
// become the card's children through the layout, whatever parent they had.
QVBoxLayout* shipping_address_list_view::fillAddressCard(QWidget* card, const ShippingAddress& address,
                                                         const std::vector<QWidget*>& trailing)
{
    using manage_addresses_view::px;
    auto* into = new QVBoxLayout(card);
    into->setContentsMargins(px(12), px(10), px(12), px(12));
    into->setSpacing(px(2));
    auto* top = new QHBoxLayout;
    top->setSpacing(px(10));
    // The icon is given no parent here; it gets the card as its parent when `top` is added to the
    // card's column below.
    top->addWidget(AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_inventory_item.svg"), 40.0));
    QLabel* name = kit::listing_card::text(address.fullName, theme::TextRole::BodyStrong, card);
    name->setObjectName(QStringLiteral("shippingAddressName"));
    // The stretch gives the name all the spare width, which pushes the trailing widgets to the
    // right edge.
    top->addWidget(name, 1);
    for (QWidget* widget : trailing)
        top->addWidget(widget);
    into->addLayout(top);
    auto* lines = new QVBoxLayout;
    // 50 is the icon's 40 plus the row's spacing of 10, so the address and number start under the
    // name. Change one of the three and the others have to follow.
    lines->setContentsMargins(px(50), 0, 0, 0);
    lines->setSpacing(px(2));
    QLabel* text = kit::listing_card::text(address.address, theme::TextRole::Body, card);
    text->setObjectName(QStringLiteral("shippingAddressText"));
    // A long address grows downwards instead of forcing the card wider.
    text->setWordWrap(true);
    lines->addWidget(text);
    QLabel* contact = kit::listing_card::muted(address.contactNo, theme::TextRole::Label, card);
    contact->setObjectName(QStringLiteral("shippingAddressContact"));
    lines->addWidget(contact);
    into->addLayout(lines);
    return into;
}

QWidget* shipping_address_list_view::build(std::shared_ptr<ShippingAddressListController> controller, const Look& look,
                                           QWidget* parent)
{
    using namespace manage_addresses_view;
    auto* page = new QWidget(parent);
    page->setObjectName(look.viewName);
    auto c = std::move(controller);
    // Some callbacks below hold the controller itself, others only this bare pointer. The bare
    // ones rely on the shared copies stored beside them in the same options.
    ShippingAddressListController* raw = c.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("shippingAddresses"), fw::text(look.title), [c] {
        fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("addresses.back"), std::any{});
    });
    o.onRefresh = [c] { fw::spawnHeld(c, &ShippingAddressListController::fetchDataFromServer, QStringLiteral("addresses.refresh")); };
    o.contentMargins = QMargins(px(15), px(10), px(15), px(10));
    // The search box edits the controller's own searchText, which is read again after a load;
    // onSearch only filters the rows already loaded and sends no request.
    o.searchBinding = &raw->searchText;
    o.onSearch = [raw](const QString& text) { raw->filterList(text); };
    // Under the search field, always usable, also while a load runs.
    o.aboveBody = [c](QWidget* parent) -> QWidget* {
        QPushButton* add = kit::outlinedButton(QStringLiteral("Add New Address"), QStringLiteral("shippingAddressesAdd"), parent);
        add->setCursor(Qt::PointingHandCursor);
        const int side = px(18);
        add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, side, AppColors::primary(), add->devicePixelRatioF())));
        add->setIconSize(QSize(side, side));
        // Whoever may not keep the profile's addresses is not offered a new one either.
        if (!RoleBasedPermissions::keepsProfileAddresses())
            add->hide();
        QObject::connect(add, &QPushButton::clicked, add, [c] {
            fw::spawnHeld(c, &ShippingAddressListController::addNewDeliveryAddresss, QStringLiteral("addresses.add"));
        });
        auto* row = new QWidget(parent);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // Left alignment keeps the button at its natural width; alone in the row it would
        // otherwise be stretched across the page.
        h->addWidget(add, 0, Qt::AlignLeft);
        return row;
    };
    o.isLoading = [raw] { return raw->isLoading.value(); };
    // A failed load with nothing to show says why (the bar's Refresh reads again); with addresses
    // shown they stay.
    o.error = [raw] { return raw->shippingAddressList.value().empty() ? raw->loadError.value() : QString(); };
    // This is the filtered list, so a search without a match counts as empty too, although the
    // controller still holds its loaded addresses.
    o.isEmpty = [raw] { return raw->shippingAddressList.value().empty(); };
    // Copied out because `look` is only a reference and the skeleton may be built after the
    // caller's object has gone.
    const bool actionPlaceholders = look.actionPlaceholders;
    o.skeleton = [actionPlaceholders](QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        auto* v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(px(10));
        for (int i = 0; i < 15; ++i) {
            auto* row = new QHBoxLayout;
            row->setSpacing(px(10));
            row->addWidget(new ShimmerListRow(holder), 1);
            // Where a card's Edit and Delete will be.
            if (actionPlaceholders)
                for (int k = 0; k < 2; ++k)
                    row->addWidget(new ShimmerBox(48, 18, 4, holder), 0, Qt::AlignTop);
            v->addLayout(row);
        }
        // The stretch takes the height left over, so the loading rows stay together at the top.
        v->addStretch(1);
        return holder;
    };
    // The look's card maker is copied for the same reason as the placeholders flag. An empty one
    // selects addressCard, which needs the controller for its buttons.
    o.cards = [c, card = look.card](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(px(10));
        for (const ShippingAddress& address : c->shippingAddressList.value())
            into->addWidget(card ? card(address, holder) : addressCard(c, address, holder));
    };
    // These are the fields that the loading, error, empty and card callbacks read. A callback that
    // comes to read another field needs it watched as well, or the body will not follow its
    // changes.
    o.watchBody = [raw](fw::Region& body) {
        body.watch(raw->shippingAddressList).watch(raw->isLoading).watch(raw->loadError);
    };
    // Runs after all the defaults are set and before the options are moved away, so a screen can
    // replace any of them as well as add its own.
    if (look.extend)
        look.extend(o);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), page));
    return page;
}

// The page is made without a parent, so the caller takes it over. It carries `pageName`, while the
// list inside it carries look.viewName.
QWidget* shipping_address_list_view::managePage(std::shared_ptr<ShippingAddressListController> controller,
                                                const QString& pageName, const Look& look)
{
    auto* page = new QWidget;
    page->setObjectName(pageName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(build(std::move(controller), look, page));
    return page;
}
