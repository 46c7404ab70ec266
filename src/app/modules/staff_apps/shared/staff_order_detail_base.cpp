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

StaffOrderDetailBase::StaffOrderDetailBase(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                           std::shared_ptr<StaffOrderQuestions> questions, std::any arguments)
    : OrderWorkflowBaseController(screen),
      m_questions(std::move(questions)),
      m_screenPort(std::move(screen)),
      m_arguments(std::move(arguments))
{}

void StaffOrderDetailBase::onInit()
{
    OrderWorkflowBaseController::onInit();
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
    QString number = order.senderInfo.phoneNo.trimmed();
    if (number.isEmpty())
        number = BusinessContext::getDefaultBusiness().phoneNo.trimmed();
    dial(number, QStringLiteral("Restaurant phone number not available"));
}

QString StaffOrderDetailBase::getOrderStatusText() const
{
    return AppEnums::getStatusConfig(!order.refundId.trimmed().isEmpty(), order.currentState).currentState;
}

QColor StaffOrderDetailBase::getOrderStatusColor() const
{
    return AppEnums::getStatusConfig(!order.refundId.trimmed().isEmpty(), order.currentState).stateDotColor;
}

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
    if (m_stepTaken || isActionBusy.value())
        co_return;
    // The step is held from the tap, so a second tap while the question is open does nothing; the
    // buttons show their loading state only once the change is on its way, not behind the question.
    m_stepTaken = true;
    const auto life = lifeToken();
    if (ask) {
        auto asking = ask();
        const bool agreed = co_await std::move(asking);
        if (!life) {
            co_return;
        }
        if (!agreed) {
            m_stepTaken = false;
            co_return;
        }
    }
    isActionBusy.set(true);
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
    if (life) {
        isActionBusy.set(false);
        m_stepTaken = false;
    }
}
