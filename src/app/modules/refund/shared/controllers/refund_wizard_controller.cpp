/*
 * Takes the phone refund from its route arguments to its result: the arguments become an order
 * with loaded lines, the type and items steps are checked before the next route opens, and a
 * refund that was taken closes the wizard again. The line states, the totals and the submission
 * come from the base controller; start-up, navigation and closing are added here. setSelf has to
 * be called before a step moves on, because each step hands the next one this controller through
 * that weak reference and does nothing when it is empty.
 */
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"

#include "app/base/json/json_write.h"
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

namespace {

const QString kWizardKey = QStringLiteral("refundWizard");

} // namespace

RefundWizardController::RefundWizardController(std::shared_ptr<RefundGateway> gateway, std::shared_ptr<RefundDialogs> dialogs,
                                               fw::Navigator* navigator, std::any arguments)
    : RefundFlowBaseController(std::move(gateway), std::move(dialogs)),
      originRoute(Routes::REFUND_MANAGE_HOME_S1),
      m_navigator(navigator),
      m_arguments(std::move(arguments))
{}

std::any RefundWizardController::stepArguments(const std::shared_ptr<RefundWizardController>& controller)
{
    // The map holds a shared pointer, so the arguments keep the controller alive for as long as
    // they exist. The value is found again only under this key and as this exact pointer type.
    fw::ArgMap map;
    map[kWizardKey] = controller;
    return std::any(map);
}

std::shared_ptr<RefundWizardController> RefundWizardController::fromStepArguments(const std::any& arguments)
{
    return fw::argValue<std::shared_ptr<RefundWizardController>>(arguments, kWizardKey).value_or(nullptr);
}

void RefundWizardController::onReady()
{
    RefundFlowBaseController::onReady();
    fw::spawn(ensureInitializedFromArguments(), QStringLiteral("refund.wizard.start"));
}

QCoro::Task<void> RefundWizardController::ensureInitializedFromArguments()
{
    // The flag is set at the end of a run, with or without an order. A run that leaves early, for
    // a missing permission or an order already refunded, does not set it.
    if (isInitialized)
        co_return;
    if (!canPerformRefund()) {
        fw::toastError(permissionErrorMessage());
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    originRoute = fw::argValue<QString>(m_arguments, QStringLiteral("originRoute")).value_or(Routes::REFUND_MANAGE_HOME_S1);
    const std::optional<Order> given = fw::argValue<Order>(m_arguments, QStringLiteral("order"));
    businessId = fw::argValue<QString>(m_arguments, QStringLiteral("businessId")).value_or(QString());
    // The argument goes before the order's sender, which is used when the argument is missing or
    // empty.
    if (businessId.isEmpty() && given)
        businessId = given->senderInfo.id;
    orderNo = given ? std::max<int64_t>(given->serialNo, 0) : 0;
    if (given) {
        // An order refunded since the list that offered it was loaded is not offered again; the
        // back end refuses it in any case.
        if (RefundFlowConstants::isAlreadyRefundedOrder(*given)) {
            fw::toastError(TranslationKeys::textOrderAlreadyRefunded());
            auto leaving = handleBackClicked();
            co_await fw::guarded(lifeToken(), std::move(leaving));
            co_return;
        }
        // Set before the load is awaited, so proceedFromTypeStep already finds an order while the
        // lines are still on their way.
        order = *given;
        resetRefundForm();
        isLoading.set(true);
        auto loading = loadOrderDataForRefund(*given, false);
        const LoadedOrder loaded = co_await fw::guarded(lifeToken(), std::move(loading));
        // The lines start as the type chosen by now: a type picked while they loaded stays.
        applyLoadedOrder(loaded, refundType.value());
        isLoading.set(false);
    }
    isInitialized = true;
}

QCoro::Task<void> RefundWizardController::proceedFromTypeStep()
{
    if (reason.value().isEmpty()) {
        fw::toastError(TranslationKeys::textSelectReason());
        co_return;
    }
    if (!order) {
        fw::toastError(QStringLiteral("Error While requesting"));
        co_return;
    }
    if (lineStates.value().empty()) {
        isLoading.set(true);
        auto loading = loadOrderDataForRefund(*order, true);
        const LoadedOrder loaded = co_await fw::guarded(lifeToken(), std::move(loading));
        applyLoadedOrder(loaded, refundType.value());
        isLoading.set(false);
    }
    // The reference is weak because a controller holding a shared pointer to itself would never be
    // released; it becomes a shared one just for the hand-over.
    const std::shared_ptr<RefundWizardController> self = m_self.lock();
    if (!m_navigator || !self)
        co_return;
    auto opened = m_navigator->toNamed(Routes::REFUND_ITEMS_S4, stepArguments(self));
    co_await fw::guarded(lifeToken(), std::move(opened));
}

void RefundWizardController::proceedFromItemsStep()
{
    if (const auto problem = RefundFlowLogic::validate(lineStates.value(), refundType.value())) {
        fw::toastError(*problem);
        return;
    }
    const std::shared_ptr<RefundWizardController> self = m_self.lock();
    if (!m_navigator || !self)
        return;
    (void)m_navigator->toNamed(needsAddOns() ? Routes::REFUND_ADDONS_S5 : Routes::REFUND_SUMMARY_S6, stepArguments(self));
}

void RefundWizardController::proceedFromAddonsStep()
{
    const std::shared_ptr<RefundWizardController> self = m_self.lock();
    if (!m_navigator || !self)
        return;
    (void)m_navigator->toNamed(Routes::REFUND_SUMMARY_S6, stepArguments(self));
}

QCoro::Task<void> RefundWizardController::confirmRefund()
{
    auto submitting = submitRefundCore();
    const bool done = co_await fw::guarded(lifeToken(), std::move(submitting));
    // On false the wizard stays open at its summary step, and no result reaches the screen that
    // opened it.
    if (!done)
        co_return;
    finishWizard();
}

void RefundWizardController::finishWizard()
{
    // Everything this needs is taken first: closing the type step releases this controller.
    fw::Navigator* navigator = m_navigator;
    if (!navigator)
        return;
    const QString typeStep = Routes::REFUND_TYPE_S3;
    // The type step is looked for first because until closes routes down to a match; when none is
    // on the stack, nothing is closed.
    bool hasTypeStep = false;
    for (const fw::RouteInfo& r : navigator->stack())
        hasTypeStep = hasTypeStep || r.pattern == typeStep;
    if (!hasTypeStep)
        return;
    (void)navigator->until([&typeStep](const fw::RouteInfo& r) { return r.pattern == typeStep; });
    // The result is a JsonMap inside std::any, so a plain any_cast has to name exactly that type.
    navigator->back(std::any(jsonio::JsonMap(jsonio::Object{{"result", true}})));
}
