/*
 * Puts the kitchen's and rider's controller ports on top of the navigator, the dialogs and the
 * order list fetch. The classes stay private to this code; callers get them through the four make
 * functions as shared pointers to the port types. Most calls are coroutines that finish when a
 * dialog or an opened screen gives its result. The navigator is held weakly, because it may be
 * destroyed while such a call is waiting.
 */
#include "app/modules/staff_apps/shared/staff_order_screen.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/order_workflow/order_workflow_base_controller.h"
#include "app/modules/staff_apps/rider/packed_items_dialog.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/route_context.h"

namespace {

// The order detail's screen, less what the kitchen and the rider do not do from their details.
class StaffOrderScreen final : public OrderDetailScreen {
public:
    using OrderDetailScreen::OrderDetailScreen;

    // Answers at once with no choice and opens no dialog; the overrides below likewise finish
    // without waiting.
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return std::nullopt; }
    // The kitchen and the rider print nothing from their details and take no split payments or
    // refunds there.
    QCoro::Task<bool> printReceipt(ReceiptStation, Order) override { co_return false; }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    bool isLargeScreenBuild() const override { return false; }
};

class StaffOrderDialogs final : public StaffOrderQuestions {
public:
    explicit StaffOrderDialogs(fw::Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        // The flag is shared with the confirm callback, so it lives as long as either side needs
        // it. It starts false, so a dialog that closes without running the callback counts as a
        // no.
        auto agreed = std::make_shared<bool>(false);
        auto handle = PopDialog::confirmationDialog(
            message, [agreed] { *agreed = true; }, confirmText, title);
        auto closed = handle.result();
        co_await std::move(closed);
        co_return *agreed;
    }
    QCoro::Task<bool> verifyPackedItems(std::vector<PackedItemLine> lines) override
    {
        auto checking = PackedItemsDialog::show(m_navigator, std::move(lines));
        co_return co_await std::move(checking);
    }

private:
    QPointer<fw::Navigator> m_navigator;
};

class NavigatorOpener final : public StaffOrderOpener {
public:
    explicit NavigatorOpener(fw::Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<std::any> openDetail(QString route, Order order) override
    {
        // The order is completed before the route opens, so the detail screen receives the result
        // of that step and not the order from the list.
        auto completing = ensureFullOrderForDetail(std::move(order), true);
        Order full = co_await std::move(completing);
        // Tested after the wait, since the navigator may have gone in the meantime and the weak
        // pointer then reads null. The empty result means no screen was opened.
        if (!m_navigator)
            co_return std::any();
        // The detail route finds its order under the key "order", held as an Order value.
        fw::ArgMap args{{QStringLiteral("order"), std::any(std::move(full))}};
        auto opened = m_navigator->toNamed(route, std::any(args));
        co_return co_await std::move(opened);
    }
    QCoro::Task<std::any> openScreen(QString route, std::any arguments) override
    {
        if (!m_navigator)
            co_return std::any();
        // A screen already on top is not opened twice.
        if (m_navigator->currentRoute() == route)
            co_return std::any();
        auto opened = m_navigator->toNamed(route, std::move(arguments));
        co_return co_await std::move(opened);
    }
    // Asks the navigator's route table and opens nothing; without a navigator the answer is false.
    bool hasScreen(const QString& route) const override { return m_navigator && m_navigator->routes().match(route); }

private:
    QPointer<fw::Navigator> m_navigator;
};

class RestAssignedOrders final : public AssignedOrdersSource {
public:
    QCoro::Task<Reply> assignedOrders(QString businessId, QString personId, Person person) override
    {
        // The range is counted back from the business's date, not the device's, so both ends fall
        // on the business's calendar.
        const QDate today = BusinessDateTime::now().date();
        const bool cook = person == Person::cook;
        // The person's id goes into one of two filter places, the earlier for a cook and the last
        // for a rider. The other one stays empty, so swapping them would ask for the wrong role's
        // orders.
        auto fetching = RoleScopedOrderListFetch::fetchSummaryOrders(
            businessId, today.addDays(-365), today, OrderDataModeUtils::activeModeTag(), cook ? personId : QString(), QString(),
            cook ? QString() : personId);
        RoleScopedOrderListFetch::Fetched fetched = co_await std::move(fetching);
        Reply reply;
        // The failure travels beside the orders, so the caller can tell a failed read from a
        // person with no orders.
        reply.failure = fetched.failure;
        reply.orders = std::move(fetched.orders);
        co_return reply;
    }
};

} // namespace

std::shared_ptr<OrderWorkflowScreenPort> makeStaffOrderScreen(fw::Navigator* navigator, uint64_t routeId)
{
    return std::make_shared<StaffOrderScreen>(navigator, routeId);
}

std::shared_ptr<StaffOrderQuestions> makeStaffOrderQuestions(fw::Navigator* navigator)
{
    return std::make_shared<StaffOrderDialogs>(navigator);
}

std::shared_ptr<StaffOrderOpener> makeStaffOrderOpener(fw::Navigator* navigator)
{
    return std::make_shared<NavigatorOpener>(navigator);
}

std::shared_ptr<AssignedOrdersSource> makeRestAssignedOrdersSource()
{
    return std::make_shared<RestAssignedOrders>();
}
