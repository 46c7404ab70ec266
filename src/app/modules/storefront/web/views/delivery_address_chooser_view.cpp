#include "app/modules/storefront/web/views/delivery_address_chooser_view.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The row's title and second line: the label when it has one, with the address and city under
// it; else the address, with the city alone under it.
std::pair<QString, QString> rowTexts(const ShippingAddress& a)
{
    if (!a.label.trimmed().isEmpty()) {
        QString second = a.address;
        if (!a.address.isEmpty() && !a.city.isEmpty())
            second += QStringLiteral(", ") + a.city;
        else if (a.address.isEmpty())
            second = a.city;
        return {a.label.trimmed(), second};
    }
    return {a.address, a.city};
}

QCoro::Task<void> clearWhenClosed(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                                  fw::TypedRouteResult<bool> closed)
{
    co_await closed;
    controller->isAddressDialogOpen = false;
}

} // namespace

struct DeliveryAddressChooserView::Parts {
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller;
    fw::DialogHandle handle;
};

DeliveryAddressChooserView::DeliveryAddressChooserView(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                                                       std::vector<ShippingAddress> saved, fw::DialogHandle handle,
                                                       QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("DeliveryAddressChooserView"));
    sfui::stylePage(this);
    setMinimumWidth(520);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    p.handle = std::move(handle);
    auto c = p.controller;
    Parts* parts = &p;
    const auto choose = [parts](const ShippingAddress& a) {
        parts->handle.close();
        parts->controller->onAddressSelected(a);
    };
    const MorvessaSfrRestaurantsListingMobController::AddressChoice choice =
        MorvessaSfrRestaurantsListingMobController::addressChoice(c->address, saved);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    auto* header = new QHBoxLayout();
    header->addWidget(sfui::label(QStringLiteral("Manage Shipping Addresses"), this, 14, true), 1);
    auto* close = sfui::quietButton(QStringLiteral("Close"), this, "addressChooserClose");
    header->addWidget(close);
    root->addLayout(header);

    auto* card = sfui::card(this);
    auto* cardLayout = new QVBoxLayout(card);
    PlatformMapPreview::Config map;
    map.latitude = choice.latitude;
    map.longitude = choice.longitude;
    map.zoom = 15;
    map.height = 118;
    auto* preview = new PlatformMapPreview(map, card);
    preview->setObjectName(QStringLiteral("addressChooserMap"));
    cardLayout->addWidget(preview);
    auto* currentRow = new QHBoxLayout();
    currentRow->addWidget(sfui::label(QStringLiteral("✓"), card, 12, true));
    auto* currentText = new QVBoxLayout();
    auto* shownAddress = sfui::label(choice.shown.address, card, 10, true, "addressChooserCurrent");
    shownAddress->setWordWrap(true);
    currentText->addWidget(shownAddress);
    if (!choice.shown.city.isEmpty())
        currentText->addWidget(sfui::label(choice.shown.city, card, 10));
    currentRow->addLayout(currentText, 1);
    cardLayout->addLayout(currentRow);
    root->addWidget(card);

    int n = 0;
    for (const ShippingAddress& a : choice.others) {
        const auto [title, second] = rowTexts(a);
        auto* row = sfui::quietButton(
            QStringLiteral("○  ") + title + (second.isEmpty() ? QString() : QStringLiteral("\n     ") + second), this, nullptr);
        row->setObjectName(QStringLiteral("addressChoice_") + QString::number(n++));
        row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
        const ShippingAddress chosen = a;
        connect(row, &QPushButton::clicked, this, [choose, chosen] { choose(chosen); });
        root->addWidget(row);
    }
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    root->addWidget(divider);
    connect(close, &QPushButton::clicked, this, [parts] { parts->handle.close(); });
}

DeliveryAddressChooserView::~DeliveryAddressChooserView() = default;

void DeliveryAddressChooserView::open(const std::shared_ptr<MorvessaSfrRestaurantsListingMobController>& controller)
{
    if (controller->isAddressDialogOpen)
        return;
    controller->isAddressDialogOpen = true;
    const std::vector<ShippingAddress> saved =
        CustomBaseController::instance()->shippingAddressController()->shippingAddresses.value();
    auto* navigator = fw::Navigator::root();
    if (saved.empty() || !navigator) {
        controller->isAddressDialogOpen = false;
        if (controller->address.city.trimmed().isEmpty())
            fw::spawn(controller->loadForSavedAddress(), QStringLiteral("storefront.listing.saved_address"));
        else
            controller->onAddressSelected(controller->address);
        return;
    }
    fw::PopupOptions options;
    options.name = QStringLiteral("deliveryAddressChooser");
    options.placement = fw::Placement::Bottom;
    const fw::DialogHandle handle = navigator->openSheet(
        [controller, saved](const fw::RouteContext& ctx) -> QWidget* {
            return new DeliveryAddressChooserView(controller, saved, ctx.dialog());
        },
        std::move(options));
    fw::spawn(clearWhenClosed(controller, handle.outcome<bool>()), QStringLiteral("storefront.listing.chooser_closed"));
}
