/*
 * Runs a staff member's status change on one order from tap to closed screen. confirmedStep turns
 * away a move the order's state forbids and hands the rest to runStep, which asks, sends the
 * change through the workflow base's changeStatus and closes the screen with the result. Two flags
 * keep this in order: m_stepTaken blocks a second step from tap to end, while isActionBusy drives
 * the buttons' spinner and is down while a question is up. AskingScreen sits between the base and
 * the real screen port to report the payment question, and lifeToken guards what runs after a
 * wait.
 */
#include "app/modules/staff_apps/shared/staff_order_detail_base.h"

#include "app/base/json/json_map.h"
#include "app/core/constants/app_enums.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/url_utils.h"
#include "app/models/business.h"
#include "app/models/tab_status.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

// The screen as the workflow base sees it, telling the detail while the delivered payment step
// is open: the step is a question, and nothing is sent while it is up.
class StaffOrderDetailBase::AskingScreen final : public OrderWorkflowScreenPort {
public:
    explicit AskingScreen(std::shared_ptr<OrderWorkflowScreenPort> inner) : m_inner(std::move(inner)) {}
    // Set by the controller's constructor once the wrapper exists; called with true before the
    // payment question and false after it. It may be empty, so it is tested before each call.
    std::function<void(bool open)> onAsking;

    bool hasTaskPermission(const QString& taskId, const Business& business) const override
    {
        return m_inner->hasTaskPermission(taskId, business);
    }
    QString taskRefusalText(const QString& taskId, const Business& business) const override
    {
        return m_inner->taskRefusalText(taskId, business);
    }
    void closeScreen(const jsonio::JsonMap& result) override { m_inner->closeScreen(result); }
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        // Held here, not read from this after the wait: the detail may be gone by then.
        const std::function<void(bool)> asking = onAsking;
        const std::shared_ptr<OrderWorkflowScreenPort> inner = m_inner;
        if (asking)
            asking(true);
        auto confirm = inner->confirmDeliveredPayment(std::move(order));
        std::optional<jsonio::JsonMap> result = co_await std::move(confirm);
        if (asking)
            asking(false);
        co_return result;
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool copyEnabledAtPos) override
    {
        return m_inner->chooseDeliveredCopy(copyEnabledAtPos);
    }
    QCoro::Task<void> printStatusReceipts(Order order, QStringList options, std::optional<bool> printOnDeliver) override
    {
        return m_inner->printStatusReceipts(std::move(order), std::move(options), printOnDeliver);
    }
    QCoro::Task<bool> printReceipt(ReceiptStation station, Order order) override
    {
        return m_inner->printReceipt(station, std::move(order));
    }
    QCoro::Task<void> showSplitBillPaySheet(QString businessId, QString posOrderId, QString paymentMethod) override
    {
        return m_inner->showSplitBillPaySheet(std::move(businessId), std::move(posOrderId), std::move(paymentMethod));
    }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments arguments) override
    {
        return m_inner->openRefundWizard(std::move(arguments));
    }
    QString currentRoute() const override { return m_inner->currentRoute(); }
    bool isLargeScreenBuild() const override { return m_inner->isLargeScreenBuild(); }

private:
    std::shared_ptr<OrderWorkflowScreenPort> m_inner;
};

// Delegates so that one AskingScreen reaches both the base's constructor and m_screenPort; the
// base is initialised before the members, so the wrapper must exist before either.
StaffOrderDetailBase::StaffOrderDetailBase(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                           std::shared_ptr<StaffOrderQuestions> questions, std::any arguments)
    : StaffOrderDetailBase(std::make_shared<AskingScreen>(std::move(screen)), std::move(questions), std::move(arguments))
{}

StaffOrderDetailBase::StaffOrderDetailBase(std::shared_ptr<AskingScreen> asking, std::shared_ptr<StaffOrderQuestions> questions,
                                           std::any arguments)
    : OrderWorkflowBaseController(asking),
      m_questions(std::move(questions)),
      m_screenPort(asking),
      m_arguments(std::move(arguments))
{
    // While the payment step is up the buttons do not spin; once it is answered and the change
    // goes out, they do again until it ends.
    asking->onAsking = [this, life = lifeToken()](bool open) {
        // m_stepTaken limits this to a change sent by runStep. There isActionBusy goes true at
        // sending, false while the payment question is open, true once it is answered and false at
        // the end. `life` covers an answer that comes after the controller is gone.
        if (life && m_stepTaken)
            isActionBusy.set(!open);
    };
}

void StaffOrderDetailBase::onInit()
{
    OrderWorkflowBaseController::onInit();
    // No order under "order" leaves m_hasOrder false, and onReady then closes the screen; onInit
    // must therefore run first.
    if (std::optional<Order> given = fw::argValue<Order>(m_arguments, QStringLiteral("order"))) {
        order = std::move(*given);
        m_hasOrder = true;
    }
    // The screen shows what the opener handed over; nothing else is loaded for it.
    isLoading.set(false);
}

void StaffOrderDetailBase::onReady()
{
    OrderWorkflowBaseController::onReady();
    if (m_hasOrder)
        return;
    m_screenPort->closeScreen(jsonio::JsonMap());
    fw::toastError(QStringLiteral("Order not found"));
}

QStringList StaffOrderDetailBase::customerPhoneList() const
{
    return staff_orders::customerPhoneList(order);
}

namespace {

// Shared by both calls: what dialableNumber leaves of the trimmed number is what gets dialled, and
// `missing` is the caller's toast when nothing is left.
void dial(const QString& number, const QString& missing)
{
    const QString dialable = UrlUtils::dialableNumber(number.trimmed());
    if (dialable.isEmpty()) {
        fw::toastError(missing);
        return;
    }
    if (UrlUtils::makePhoneCall(dialable))
        fw::toastError(QStringLiteral("Cannot make phone call"));
}

} // namespace

void StaffOrderDetailBase::callCustomerWithPhone(const QString& number)
{
    dial(number, QStringLiteral("Phone number not available"));
}

void StaffOrderDetailBase::callRestaurant()
{
    // The order's own sender number comes first; a blank one, say two spaces, trims to empty and
    // the default business's number takes its place.
    QString number = order.senderInfo.phoneNo.trimmed();
    if (number.isEmpty())
        number = BusinessContext::getDefaultBusiness().phoneNo.trimmed();
    dial(number, QStringLiteral("Restaurant phone number not available"));
}

QString StaffOrderDetailBase::getOrderStatusText() const
{
    return AppEnums::getStatusConfig(order.hasRefund(), order.currentState).currentState;
}

QColor StaffOrderDetailBase::getOrderStatusColor() const
{
    return AppEnums::getStatusConfig(order.hasRefund(), order.currentState).stateDotColor;
}

// `allowed` is the caller's finding at the tap and is not looked at again after the question. A
// refusal leaves m_stepTaken alone, so the next tap is taken as usual.
QCoro::Task<void> StaffOrderDetailBase::confirmedStep(bool allowed, QString refusal, QString target, QString title,
                                                      QString message, QString confirmText, bool withOrderInResult,
                                                      std::function<void()> beforeClose)
{
    if (!allowed) {
        fw::toastError(refusal);
        co_return;
    }
    std::function<QCoro::Task<bool>()> ask = [this, title, message, confirmText] {
        return questions().confirm(title, message, confirmText);
    };
    auto step = runStep(std::move(target), std::move(ask), withOrderInResult, std::move(beforeClose));
    co_await std::move(step);
}

QCoro::Task<void> StaffOrderDetailBase::runStep(QString target, std::function<QCoro::Task<bool>()> ask, bool withOrderInResult,
                                                std::function<void()> beforeClose)
{
    // Both flags are needed: during the delivered payment question isActionBusy is false and only
    // m_stepTaken holds a second tap off.
    if (m_stepTaken || isActionBusy.value())
        co_return;
    // The step is held from the tap, so a second tap while the question is open does nothing; the
    // buttons show their loading state only once the change is on its way, not behind the question.
    m_stepTaken = true;
    const auto life = lifeToken();
    if (ask) {
        auto asking = ask();
        const bool agreed = co_await std::move(asking);
        // The controller may have gone while the question was open; no member may be touched then,
        // not even to release the step.
        if (!life) {
            co_return;
        }
        if (!agreed) {
            m_stepTaken = false;
            co_return;
        }
    }
    isActionBusy.set(true);
    // Set before changeStatus, so it is in place when the change succeeds. beforeClose runs before
    // the order is written out, so what it alters in `order` is in the result.
    onSuccess = [this, withOrderInResult, beforeClose] {
        if (beforeClose)
            beforeClose();
        boost::json::object result;
        result["statusChanged"] = true;
        if (withOrderInResult)
            result["order"] = order.toMap();
        m_screenPort->closeScreen(jsonio::JsonMap(std::move(result)));
    };
    auto change = changeStatus(TabStatus{QString(), target}, Session::getLoggedInUser());
    co_await std::move(change);
    // Does not depend on onSuccess having run: a change that returns without success also frees
    // the buttons for another try.
    if (life) {
        isActionBusy.set(false);
        m_stepTaken = false;
    }
}
