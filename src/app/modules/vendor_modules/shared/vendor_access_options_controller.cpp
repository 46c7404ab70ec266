/*
 * Runs a menu whose entries lead either to a route or to a settings pop-up. onReady fills the
 * options and takes the starting business from the route's arguments. Each selection then passes
 * the held business on, waits for the opened screen to finish and adopts the business it returns,
 * so a later selection or the way back carries the latest one.
 */
#include "app/modules/vendor_modules/shared/vendor_access_options_controller.h"

#include "app/core/constants/routes.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

QString CustomAllocationItem::toString() const
{
    return QStringLiteral("CustomAllocationItem{id: ") + id + QStringLiteral(", icon: ") + icon +
           QStringLiteral(", title: ") + title + QStringLiteral(", description: ") + description + QStringLiteral("}");
}

VendorAccessOptionsController::VendorAccessOptionsController(fw::Navigator* navigator, std::any arguments,
                                                             ConfigurationsPopup showConfigurations)
    : m_navigator(navigator), m_arguments(std::move(arguments)), m_showConfigurations(std::move(showConfigurations))
{}

// The ids are keys and not positions: they run 01, 02, 03, 05, 06, so the fourth entry is "05". A
// new option needs its own id here and either a route in routeOf or a branch in onSelectedOption.
std::vector<CustomAllocationItem> VendorAccessOptionsController::allOptions()
{
    const QString first = QStringLiteral("assets/common/svgs/ic_buisness_type1.svg");
    const QString other = QStringLiteral("assets/common/svgs/ic_buisness_type3.svg");
    const QString allocate = QStringLiteral("Click to allocate dashboard side options");
    return {
        {kUploadBulkProducts, first, QStringLiteral("Upload Bulk Products"),
         QStringLiteral("Click to upload the products from excel file")},
        {kAllBusinesses, other, QStringLiteral("All Businesses"), allocate},
        {kAllProducts, other, QStringLiteral("All Products"), allocate},
        {kAllUsers, other, QStringLiteral("All Users"), allocate},
        {kProductConfigurations, other, QStringLiteral("Products Configurations"), allocate},
    };
}

QString VendorAccessOptionsController::routeOf(const QString& optionId)
{
    if (optionId == kUploadBulkProducts)
        return Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD;
    if (optionId == kAllBusinesses)
        return Routes::BUSINESS_LISTING_FOR_APPROVAL;
    if (optionId == kAllProducts)
        return Routes::PRODUCT_LISTING_FOR_APPROVAL;
    if (optionId == kAllUsers)
        return Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP;
    // kProductConfigurations ends here as well, since it has no route of its own in this menu.
    return {};
}

void VendorAccessOptionsController::onReady()
{
    BaseController::onReady();
    options.set(allOptions());
    // Without arguments the flag stays false and the business stays a default one. The same
    // defaults stand in when an argument is missing.
    if (m_arguments.has_value()) {
        isFromSignUp.set(fw::argValue<bool>(m_arguments, QStringLiteral("isFromSignUp")).value_or(false));
        m_business = fw::argValue<Business>(m_arguments, QStringLiteral("business")).value_or(Business{});
    }
}

// The option is taken by value because the coroutine can outlive the caller's item across its
// awaits.
QCoro::Task<void> VendorAccessOptionsController::onSelectedOption(CustomAllocationItem option)
{
    // This must come before the route lookup, which gives an empty route for this id and would end
    // the selection silently.
    if (option.id == kProductConfigurations) {
        if (!m_showConfigurations)
            co_return;
        auto shown = m_showConfigurations();
        co_await fw::guarded(lifeToken(), std::move(shown));
        co_return;
    }
    const QString route = routeOf(option.id);
    if (route.isEmpty() || !m_navigator)
        co_return;
    fw::ArgMap arguments;
    arguments[QStringLiteral("business")] = m_business;
    auto opened = m_navigator->toNamed(route, std::any(std::move(arguments)));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // A tool that hands a business back changes the one the next tool gets.
    if (auto returned = fw::argValue<Business>(result, QStringLiteral("business")))
        m_business = std::move(*returned);
}

// The caller's result is ignored on purpose of the signature: whatever is passed in, the base
// class receives a map holding the current business.
QCoro::Task<void> VendorAccessOptionsController::handleBackClicked(std::any)
{
    fw::ArgMap result;
    result[QStringLiteral("business")] = m_business;
    auto leaving = BaseController::handleBackClicked(std::any(std::move(result)));
    co_await std::move(leaving);
}
