#include "app/modules/promos/shared/manage_promo_code_web_controller.h"

#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/ui_text.h"

#include <algorithm>

namespace {

// "ManagePromoCodeWebView_<n>_": n is the time the desk is set up, in microseconds since the
// epoch, moved past the last one given, so two desks set up in one microsecond (or on a clock
// set back) never share an input.
QString promoDeskFieldPrefix()
{
    static qint64 last = 0;
    last = std::max(fw::Clock::instance().now().toMSecsSinceEpoch() * 1000, last + 1);
    return QStringLiteral("ManagePromoCodeWebView_") + QString::number(last) + u'_';
}

} // namespace

ManagePromoCodeWebController::ManagePromoCodeWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator)
    : ManagePromoListController(navigator),
      CreateUpdatePromoFormMixin(static_cast<BaseController&>(*this), promoDeskFieldPrefix()),
      m_dialogs(std::move(dialogs))
{}

ManagePromoCodeWebController::~ManagePromoCodeWebController() = default;

void ManagePromoCodeWebController::onClose()
{
    releaseFormFields();
    ManagePromoListController::onClose();
}

void ManagePromoCodeWebController::clearPromoData()
{
    ++m_openSeq;
    rightPanelActive.set(false);
    setPromoCode(PromoCode::empty(businessZone()), true);
}

QCoro::Task<void> ManagePromoCodeWebController::updatePromoCode(PromoCode promo)
{
    const int seq = ++m_openSeq;
    searchBox.set(QString());
    auto hydrate = ListingDetailHydrator::ensureFullPromoCode(std::move(promo));
    PromoCode full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    if (seq != m_openSeq)
        co_return;
    rightPanelActive.set(true);
    setPromoCode(std::move(full), false);
}

void ManagePromoCodeWebController::onPromoTabClicked(const QString& id)
{
    searchBox.set(QString());
    promos.search.set(QString());
    ManagePromoListController::onPromoTabClicked(id);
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
