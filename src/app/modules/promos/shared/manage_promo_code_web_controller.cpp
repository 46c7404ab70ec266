#include "app/modules/promos/shared/manage_promo_code_web_controller.h"

#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "framework/ui_text.h"

ManagePromoCodeWebController::ManagePromoCodeWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator)
    : ManagePromoListController(navigator),
      CreateUpdatePromoFormMixin(static_cast<BaseController&>(*this)),
      m_dialogs(std::move(dialogs))
{}

ManagePromoCodeWebController::~ManagePromoCodeWebController() = default;

void ManagePromoCodeWebController::clearPromoData()
{
    ++m_openSeq;
    rightPanelActive.set(false);
    setPromoCode(PromoCode::empty(businessZone()), true);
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
    auto shown = promoFormShowSaved(*m_dialogs, created);
    co_await fw::guarded(lifeToken(), std::move(shown));
    clearPromoData();
    auto load = promos.reload();
    co_await fw::guarded(lifeToken(), std::move(load));
}
