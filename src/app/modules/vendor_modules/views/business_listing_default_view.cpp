/*
 * Shows a list of businesses to choose from, either as a routed page or inside a pop-up. One page
 * function serves both: it finds its controller through the context, and asks the context whether
 * it is in a pop-up to decide how to leave. The pop-up function therefore has to put a controller
 * into the pop-up's registry before it calls the page function, and it then waits for the pop-up's
 * outcome.
 */
#include "app/modules/vendor_modules/views/business_listing_default_view.h"

#include "app/custom_widgets/cards/expansion_custom_radio_button.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendor_modules/shared/business_listing_for_default_selection_controller.h"
#include "app/theme/custom_font_style.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QVBoxLayout>

QWidget* businessListingForDefaultSelectionPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<BusinessListingForDefaultSelectionController>();
    BusinessListingForDefaultSelectionController* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("defaultBusiness"), QStringLiteral("Select Business"), {},
                                                    QStringLiteral("BusinessListingForDefaultSelectionView"));
    // Inside a pop-up, leaving means closing that dialog; going back through the controller is for
    // the routed page. The dialog handle is copied into the callback, which may run long after ctx
    // is gone.
    if (ctx.isPopup())
        o.onBack = [dialog = ctx.dialog()] { dialog.close(); };
    else
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("defaultBusiness.back")); };
    o.searchBinding = &c->search;
    o.searchPlaceholder = fw::text("Search...");
    o.isLoading = [] { return false; };
    o.isEmpty = [c] { return c->shown.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    o.watchBody = [c](fw::Region& body) { body.watch(c->shown); };
    o.spacing = 10;
    // This callback captures the shared pointer and not c, since each card is given shared
    // ownership of the controller. It also keeps the controller alive for as long as the page
    // options hold the callback.
    o.cards = [controller](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(10);
        for (const Business& business : controller->shown.value())
            into->addWidget(ExpansionCustomRadioButton::defaultBusinessChoice(business, controller, {}, holder));
    };
    return kit::listingPage(std::move(o), nullptr);
}

QCoro::Task<void> showDefaultBusinessPicker(std::vector<Business> businesses)
{
    ScreenPopupOptions options;
    options.name = QStringLiteral("/business/listing-default-desktop");
    // Each opening starts clean: the pop-up's own scope holds a fresh controller.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [businesses = std::move(businesses)](const fw::RouteContext& ctx) -> QWidget* {
            // The controller must be registered before the page function runs, because that
            // function looks it up in this same context. The list is copied into the controller,
            // so the builder's own list stays whole if it is called again.
            ctx.registry().put(std::make_shared<BusinessListingForDefaultSelectionController>(
                ctx.registry().require<ControllerDialogs>(), businesses));
            QWidget* page = businessListingForDefaultSelectionPage(ctx);
            // Tall enough that an opened tile shows its details and "Select" without scrolling.
            page->setMinimumHeight(qRound(customSizeScaler(560)));
            return page;
        },
        std::move(options));
    // A handle with id 0 is taken to mean that no pop-up was opened, so there is no outcome to
    // wait for.
    if (handle.id() == 0)
        co_return;
    // Only the end of the pop-up matters here. The bool it yields is dropped, and the caller
    // learns nothing about a choice from this function.
    auto waiting = handle.outcome<bool>();
    co_await std::move(waiting);
}
