/*
 * Builds the supplier options page and opens the product form settings as a pop-up. The page draws
 * itself again from scratch whenever the controller's options or its sign-up flag change, and
 * passes a tap on a tile or on the bar's back to the controller as a spawned task. The view holds
 * the controller, while the callbacks hold it weakly. The system back runs the same controller
 * method as the bar's back, through a guard set on the route.
 */
#include "app/modules/vendor_modules/views/vendor_access_options_view.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/business_allocation_item.h"
#include "app/core/constants/routes.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendor_modules/shared/product_form_configurations_controller.h"
#include "app/modules/vendor_modules/shared/vendor_access_options_controller.h"
#include "app/modules/vendor_modules/views/product_form_configurations_view.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace vendor_access_view {

class VendorAccessOptionsView : public kitcards::ThemedCard {
public:
    explicit VendorAccessOptionsView(std::shared_ptr<VendorAccessOptionsController> controller)
        : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("VendorAccessOptionsView"));
        m_layout = kit::flatLayout<QVBoxLayout>(this, 0);
        // Both values can change while the page is open, and both decide what is drawn, so each
        // leads to a full rebuild.
        m_bindings += m_controller->options.subscribe([this](const auto&) { rebuild(); });
        m_bindings += m_controller->isFromSignUp.subscribe([this](const bool&) { rebuild(); });
        rebuild();
    }

private:
    // Empties the layout and builds the bar, the headings and the tiles from the controller's
    // present values. Nothing is carried over, so the scroll area also starts at its top again.
    void rebuild()
    {
        // takeAt hands over the layout item but does not delete its widget, so the two are
        // disposed of separately. The widget waits for the event loop, because a rebuild may be
        // set off by a tap on one of the very tiles it removes.
        while (QLayoutItem* item = m_layout->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        auto* c = m_controller.get();
        CustomAppBarOptions barOptions;
        // During sign-up the bar has no back button: isFromSignUp true gives showBackButton false.
        barOptions.showBackButton = !c->isFromSignUp.value();
        // A tap that arrives after the controller is gone finds nothing to lock and does nothing.
        std::weak_ptr<VendorAccessOptionsController> weak = m_controller;
        auto* bar = new CustomAppBarCustom(
            [weak] {
                if (auto held = weak.lock())
                    fw::spawn(held->handleBackClicked(), QStringLiteral("vendorAccessOptions.back"));
            },
            QStringLiteral("Supplier Options"), barOptions, this);
        bar->setObjectName(QStringLiteral("vendorAccessOptionsAppBar"));
        m_layout->addWidget(bar);

        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget(scroll);
        body->setAutoFillBackground(false);
        const int pad = qRound(customSizeScaler(20));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(qRound(customSizeScaler(12)));
        auto* heading = new kitcards::CardText(QStringLiteral("Manage access with streamlined options"), 20, 700,
                                               allocation_item::kTitle, kitcards::CardText::Lines::Wrap, body);
        heading->setObjectName(QStringLiteral("textManageAccessWithOptions"));
        auto* subheading = new kitcards::CardText(QStringLiteral("Select below options and customize data"), 14, 400,
                                                  allocation_item::kDescription, kitcards::CardText::Lines::Wrap, body);
        subheading->setObjectName(QStringLiteral("textSelectOptionAndCustomize"));
        column->addWidget(heading);
        column->addWidget(subheading);
        for (const CustomAllocationItem& option : c->options.value()) {
            // The option is copied into the callback, since a reference into the options would
            // dangle once the controller sets a new list.
            auto* tile = new BusinessAllocationItem(
                {.icon = option.icon, .title = option.title, .description = option.description},
                [weak, option] {
                    if (auto held = weak.lock())
                        fw::spawn(held->onSelectedOption(option), QStringLiteral("vendorAccessOptions.option"));
                },
                body);
            tile->setObjectName(QStringLiteral("vendorAccessOption_") + option.id);
            column->addWidget(tile);
        }
        // Takes the spare height, so that a few tiles stay together at the top.
        column->addStretch(1);
        scroll->setWidget(body);
        m_layout->addWidget(scroll, 1);
    }

    std::shared_ptr<VendorAccessOptionsController> m_controller;
    QVBoxLayout* m_layout = nullptr;
    fw::SubscriptionBag m_bindings;
};

} // namespace vendor_access_view

QWidget* vendorAccessOptionsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<VendorAccessOptionsController>();
    auto* page = new vendor_access_view::VendorAccessOptionsView(controller);
    // The system back hands the business back the same way the bar's back does. The route
    // enters the stack after its page is built, so the guard is set from the event loop.
    const QPointer<fw::Navigator> navigator(ctx.navigator());
    const fw::RouteId id = ctx.id;
    std::weak_ptr<VendorAccessOptionsController> weak = controller;
    // The page is the timer's context, so the call is dropped when the page is destroyed first.
    // The navigator is checked by itself because it may be gone while the page still stands.
    QTimer::singleShot(0, page, [navigator, id, weak] {
        if (!navigator)
            return;
        navigator->setBackGuard(id, [weak]() -> QCoro::Task<bool> {
            // The lock lives in the coroutine's frame and keeps the controller alive across the
            // wait below, even if the page goes away meanwhile.
            auto held = weak.lock();
            if (!held)
                co_return true;
            auto leaving = held->handleBackClicked();
            co_await std::move(leaving);
            co_return false; // the back handling has closed the route with its result
        });
    });
    return page;
}

QCoro::Task<void> showProductFormConfigurationsPopup()
{
    ScreenPopupOptions options;
    options.name = Routes::PATH_PRODUCT_FORM_CONFIG;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [](const fw::RouteContext& ctx) -> QWidget* {
            // The pop-up's own scope: every opening starts from a fresh controller.
            ctx.registry().put(
                std::make_shared<ProductFormConfigurationsController>(ctx.registry().require<ControllerDialogs>()));
            // The controller has to be registered before this call, as the page is given nothing
            // but the context to find it through.
            return productFormConfigurationsPage(ctx);
        },
        std::move(options));
    // A handle with id 0 is not waited on; the task completes at once.
    if (handle.id() == 0)
        co_return;
    // The outcome is awaited for its timing and then dropped: the caller learns that the pop-up
    // has closed, not how.
    auto waiting = handle.outcome<bool>();
    co_await std::move(waiting);
}
