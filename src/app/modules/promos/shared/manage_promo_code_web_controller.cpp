#include "app/modules/promos/shared/manage_promo_code_web_controller.h"

#include "app/core/business/catalogue_cache.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/promos/web/promo_usage_stats_dialog.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

#include <algorithm>
#include <map>

namespace promo_desk {

Business defaultBusinessOrEmpty()
{
    const Business* business = session_view::defaultBusiness();
    return business ? *business : Business{};
}

// The products a promo may name, as the till sells them: a product with variants by each
// available variant ("<product>_<variant>"), a raw item only when it is sold online.
std::vector<Product> promoCandidates(const std::vector<Product>& products)
{
    std::vector<Product> out;
    for (const Product& p : products) {
        if (p.productType == QLatin1String("CP") || p.productType == QLatin1String("G")) {
            if (p.hasCatalogVariations()) {
                for (const CombinedVariant& v : p.variations.combinedVariants)
                    if (v.isAvailable)
                        out.push_back(v.convertVariantToProduct(p));
            } else {
                out.push_back(p);
            }
        } else if (p.productType == QLatin1String("RM") && p.sellOnline) {
            out.push_back(p);
        }
    }
    return out;
}

struct Candidates {
    bool loaded = false;
    QString error;
    std::vector<Product> products;
    std::vector<kit::PickTab> tabs;
};

QCoro::Task<void> loadCandidates(std::shared_ptr<Candidates> into, QString businessId)
{
    auto subCategoriesLoad = CatalogueCache::getAllSubCategoriesList(businessId);
    const std::vector<SubCategory> subCategories = co_await std::move(subCategoriesLoad);
    boost::json::object filters{{"isCurrentlyAvailable", true}};
    auto request = ProductApi::listAll(businessId, QStringLiteral("pos"), jsonio::JsonMap(std::move(filters)));
    const auto reply = co_await std::move(request);
    if (reply.isFailure() || !reply.data()) {
        into->error = reply.error() ? reply.error()->userMessage() : QStringLiteral("Could not load the products.");
        co_return;
    }
    std::vector<Product> products(reply.data()->items.begin(), reply.data()->items.end());
    std::stable_sort(products.begin(), products.end(), [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    into->products = promoCandidates(products);
    const SubCategory all = AppUtils::allSubCategoriesOption();
    into->tabs = {{all.id, all.name}};
    for (const SubCategory& sub : subCategories) {
        const bool used = std::any_of(into->products.begin(), into->products.end(),
                                      [&](const Product& p) { return p.subCategory.id == sub.id; });
        if (used)
            into->tabs.push_back({sub.id, sub.name});
    }
    into->loaded = true;
}

} // namespace promo_desk


ManagePromoCodeWebController::ManagePromoCodeWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator)
    : CreateUpdatePromoFormMixin(static_cast<BaseController&>(*this)),
      promos(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
             {.pageSize = 10, .tab = QStringLiteral("00"), .clearOnFailure = true, .tag = QStringLiteral("promos.load")}),
      m_dialogs(std::move(dialogs)),
      m_navigator(navigator)
{
}

ManagePromoCodeWebController::~ManagePromoCodeWebController() = default;

void ManagePromoCodeWebController::onReady()
{
    BaseController::onReady();
    fw::spawn(openDesk(), QStringLiteral("promos.open"));
}

QCoro::Task<void> ManagePromoCodeWebController::openDesk()
{
    const Business business = promo_desk::defaultBusinessOrEmpty();
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("PROMO_VIEW"), business)) {
        fw::toastError(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("PROMO_VIEW"), business)
                           .value_or(fw::text("textOperationNotAllowed")));
        auto back = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(back));
        co_return;
    }
    clearPromoData();
    auto load = promos.reload();
    co_await fw::guarded(lifeToken(), std::move(load));
}

QCoro::Task<void> ManagePromoCodeWebController::refreshScreen()
{
    return promos.reload();
}

QCoro::Task<fw::ListingPage<PromoCode>> ManagePromoCodeWebController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    jsonio::Object filters;
    if (query.tab == QLatin1String("01") || query.tab == QLatin1String("02"))
        filters["discountTypeCode"] = jsonio::str(query.tab);
    else if (query.tab == QLatin1String("03"))
        filters["endTo"] = jsonio::str(fw::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs));
    auto request = PromoCodeApi::list(promo_desk::defaultBusinessOrEmpty().id, jsonio::JsonMap(std::move(filters)), query.pageSize,
                                      query.page + 1, query.search.trimmed());
    const auto reply = co_await std::move(request);
    fw::ListingPage<PromoCode> page;
    if (token.isCancelled())
        co_return page;
    if (reply.isFailure()) {
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return page;
        page.error = reply.error()->userMessage();
        fw::toastError(page.error);
        co_return page;
    }
    page.rows.assign(reply.data()->items.begin(), reply.data()->items.end());
    page.total = reply.data()->pagination ? reply.data()->pagination->total : int(page.rows.size());
    page.hasMore = reply.data()->pagination && reply.data()->pagination->hasNext;
    co_return page;
}

PromoManageCore::Row ManagePromoCodeWebController::tableRow(const PromoCode& promo) const
{
    const PromoManageCore::Rows rows = PromoManageCore::buildTableRowMap({promo});
    return rows.empty() ? PromoManageCore::Row{} : rows.front().second;
}

void ManagePromoCodeWebController::clearPromoData()
{
    ++m_openSeq;
    rightPanelActive.set(false);
    setPromoCode(PromoCode::empty(), true);
}

QCoro::Task<void> ManagePromoCodeWebController::updatePromoCode(PromoCode promo)
{
    const int seq = ++m_openSeq;
    promos.search.set(QString());
    auto hydrate = ListingDetailHydrator::ensureFullPromoCode(std::move(promo));
    PromoCode full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    if (seq != m_openSeq)
        co_return;
    rightPanelActive.set(true);
    setPromoCode(std::move(full), false);
}

QCoro::Task<void> ManagePromoCodeWebController::checkFromCollection()
{
    return persistPromoFromForm();
}

QCoro::Task<void> ManagePromoCodeWebController::promoFormOnSaveSuccess(bool created)
{
    auto shown = m_dialogs->success(fw::text("textSuccess"),
                                    created ? fw::text("textNewPromoCodeAdded") : fw::text("textPromoCodeUpdatedDescription"),
                                    fw::text("textContinue"));
    co_await fw::guarded(lifeToken(), std::move(shown));
    clearPromoData();
    auto load = promos.reload();
    co_await fw::guarded(lifeToken(), std::move(load));
}

QCoro::Task<void> ManagePromoCodeWebController::selectProducts()
{
    if (!canApplyPromoToSpecificProducts() || !canEditPromoForm->value())
        co_return;
    const QString businessId = promo_desk::defaultBusinessOrEmpty().id;
    auto candidates = std::make_shared<promo_desk::Candidates>();
    kit::Pick<Product> p;
    p.setup.title = fw::text("textAppBarSelectProducts");
    p.setup.name = QStringLiteral("promoProductsPicker");
    p.setup.mode = kit::PickMode::Many;
    p.setup.selectText = fw::text("textSelect");
    for (const PromoProduct& row : promoFormProducts())
        p.setup.preselected << row.id;
    // The products load once; a tab shows its own and a search narrows them by name.
    p.load = [candidates, businessId](QString, QString tab, QString* error) -> QCoro::Task<std::optional<std::vector<Product>>> {
        if (!candidates->loaded) {
            auto loading = promo_desk::loadCandidates(candidates, businessId);
            co_await std::move(loading);
        }
        if (!candidates->loaded) {
            *error = candidates->error;
            co_return std::nullopt;
        }
        std::vector<Product> shown;
        for (const Product& product : candidates->products)
            if (tab.isEmpty() || tab == AppUtils::allSubCategoriesOption().id || product.subCategory.id == tab)
                shown.push_back(product);
        co_return shown;
    };
    p.tabs = [candidates] { return candidates->tabs; };
    p.setup.matches = [](const kit::ChoiceRow& row, const QString& query) {
        return row.title.toLower().contains(query.trimmed().toLower());
    };
    p.row = [](const Product& product) {
        kit::ChoiceRow row;
        row.key = product.id;
        row.title = product.productName;
        row.subtitle = product.subCategory.name;
        return row;
    };
    // Nothing chosen is refused, as the picker's own message says.
    p.confirm = [](std::vector<Product> chosen) -> QCoro::Task<bool> {
        if (chosen.empty())
            fw::toastError(fw::text("textSelectProductsAndProceed"));
        co_return !chosen.empty();
    };
    auto picking = kit::pick<Product>(m_navigator, std::move(p));
    const auto picked = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!picked || !candidates->loaded)
        co_return;
    std::vector<Product> chosen;
    for (const auto& one : *picked)
        chosen.push_back(one.value);
    QStringList listed;
    for (const Product& product : candidates->products)
        listed << product.id;
    applyPickedProducts(chosen, listed);
}

QCoro::Task<void> ManagePromoCodeWebController::showPromoUsageStats(PromoCode promo)
{
    const QString businessId = promo_desk::defaultBusinessOrEmpty().id.trimmed();
    if (businessId.isEmpty() || promo.code.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Please select a business and valid promo code."));
        co_return;
    }
    auto request = PromoCodeApi::getUsageStats(businessId, promo.code);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    auto shown = promo_stats::showPromoUsageStats(promo, reply.data().value_or(PromoUsageStats{}));
    co_await fw::guarded(lifeToken(), std::move(shown));
}
