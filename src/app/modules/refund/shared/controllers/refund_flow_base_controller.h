// One refund in preparation: the order being refunded, its refundable lines, the refund type,
// reason and notes, the totals, the customer's payment method, and the submission. The desktop
// refund desk extends it, so the rules, the totals and the submission live here once.
//
// The submission is guarded three ways: a second press while one runs is ignored; every form
// carries its own request key, so a resend of the same form (after a time-out whose reply was
// lost) is taken once by the back end; and the back end refunds an order only once, so a form
// sent again after a restart is refused instead of refunding twice.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "app/models/pos_refund.h"
#include "app/models/refund_model.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/pos/pos_refund_api.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// What the refund screens read and write at the back end.
class RefundGateway {
public:
    virtual ~RefundGateway() = default;
    // The point-of-sale order's JSON map; nothing when it cannot be read.
    virtual QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool showLoading) = 0;
    // The online order's JSON map as the back end keeps it, with the lines it charged; nothing
    // when it cannot be read.
    virtual QCoro::Task<std::optional<jsonio::Object>> onlineOrder(QString businessId, QString orderId, bool showLoading) = 0;
    virtual QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest request) = 0;
    // The business's delivered and refunded orders, its till sales and its online orders, newest
    // number first; nothing on a failure. A search term that is not blank asks the back end for
    // the orders whose number it finds, wherever they stand in the listing.
    virtual QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString businessId, QString search) = 0;
    // The refund record of an order; nothing when it has none or it cannot be read.
    virtual QCoro::Task<std::optional<RefundModel>> refundOf(QString orderId) = 0;
};

// The dialogs of a refund, behind a port so the controller includes no widgets: the two of a
// submission, the question before an add-on item is removed, and the add-on picker.
class RefundDialogs {
public:
    virtual ~RefundDialogs() = default;
    virtual QCoro::Task<void> error(QString title, QString message, QString buttonText) = 0;
    virtual QCoro::Task<void> success(QString message, QString buttonText) = 0;
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) = 0;
    // The products chosen in the business's catalogue, starting from `previous`; none when the
    // picker was cancelled.
    virtual QCoro::Task<std::optional<std::vector<Product>>> pickAddOns(std::vector<Product> previous, Business business) = 0;
};

class RefundFlowBaseController : public BaseController {
public:
    RefundFlowBaseController(std::shared_ptr<RefundGateway> gateway, std::shared_ptr<RefundDialogs> dialogs);

    fw::FormField notes;
    // The type and reason drop-downs: a choice made in either reaches selectRefundType and
    // selectReason.
    fw::FormField typeChoice;
    fw::FormField reasonChoice;
    // How the customer pays what the add-on items cost beyond the refund; reaches
    // setCustomerPaymentMethod.
    fw::FormField paymentChoice;
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isSubmitting{false};
    fw::Rx<QString> refundType{RefundFlowLogic::kFull};
    fw::Rx<QString> reason;
    fw::Rx<bool> hasReason{false};
    fw::Rx<std::vector<RefundLineState>> lineStates;
    fw::Rx<std::vector<RefundAddOnItem>> addOnItems;
    // What the refund gives back, its tax included, and that tax on its own.
    fw::Rx<Decimal> refundTotalAmount;
    fw::Rx<Decimal> refundTaxAmount;
    fw::Rx<Decimal> addOnTotalAmount;
    fw::Rx<Decimal> netRefundAmount;
    fw::Rx<Decimal> customerPaysAmount;
    fw::Rx<QString> customerPaymentMethod{QStringLiteral("CASH")};

    std::optional<Order> order;
    QString apiOrderId;
    QString businessId;
    int64_t orderNo = 0;

    bool isFullRefund() const { return refundType.value() == RefundFlowLogic::kFull; }
    bool needsReplacement() const { return refundType.value() == RefundFlowLogic::kReplacement; }
    bool needsAddOns() const { return refundType.value() == RefundFlowLogic::kWithAddItems; }

    void applyOrderData(const jsonio::Object& data, const QString& type);
    void recalcTotals();
    void resetRefundForm();
    // An order's refund data as loaded, with the ids the request needs: the cart's lines unless
    // the point-of-sale record has its own, or, for an online order, the lines the back end
    // charged (the cart's own prices may leave out what its options cost). Nothing of the
    // controller changes until it is applied, so a load overtaken by another selection leaves no
    // trace.
    struct LoadedOrder {
        jsonio::Object data;
        Order order;
        QString apiOrderId;
        QString businessId;
        int64_t orderNo = 0;
    };
    QCoro::Task<LoadedOrder> loadOrderDataForRefund(Order target, bool showLoader);
    // Sets order, apiOrderId, businessId and orderNo, and the lines as `type` starts them.
    void applyLoadedOrder(const LoadedOrder& loaded, const QString& type);

    void selectReason(const QString& text);
    void selectRefundType(const QString& type);
    void toggleLine(int index, bool on);
    void setLineAction(int index, const QString& action);
    void setLineQty(int index, Decimal qty);
    void setLineDisposition(int index, const QString& preset);
    void setLineInventoryQty(int index, Decimal qty);
    void setLineWasteQty(int index, Decimal qty);
    void setCustomerPaymentMethod(const QString& method);

    // The add-on items. A line of the same product, variant and options takes the units of a new
    // one; every change ends in recalcTotals.
    void addAddOnItem(const RefundAddOnItem& line);
    void incrementAddOnQty(int index);
    // One unit less; the line goes at one unit.
    void decrementAddOnQty(int index);
    void removeAddOnItem(int index);
    // Asks first ("Yes, Delete"), then removes.
    QCoro::Task<void> confirmRemoveAddOnItem(int index);
    // The picker over the default business's catalogue, starting from the present items; what it
    // gives back is the new list. Cancelled, the list stays.
    QCoro::Task<void> openAddOnCatalogPicker();

    std::optional<QString> validateBeforeSubmit() const;
    QString resolveApiOrderId() const;
    std::vector<RefundLineItem> refundLinesForApi() const { return RefundFlowLogic::refundLines(lineStates.value()); }
    std::vector<RefundReplacementItem> replacementLinesForApi() const
    {
        return RefundFlowLogic::replacementLines(lineStates.value());
    }

    // True only when the back end took the refund, once the person has been told it was processed.
    QCoro::Task<bool> submitRefundCore();
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefundApi();

    // The signed-in user may refund in the default business ("ORDERS_REFUND" or "REFUND_PERFORM").
    static bool canPerformRefund();
    static QString permissionErrorMessage();

protected:
    std::shared_ptr<RefundGateway> m_gateway;
    std::shared_ptr<RefundDialogs> m_dialogs;
    // A form's loads are numbered: a later selection drops an earlier one's late reply.
    fw::RequestGuard m_loads{this};

private:
    void changeLine(int index, const std::function<void(RefundLineState&)>& change);
    void setAddOns(std::vector<RefundAddOnItem> items, std::vector<std::optional<Product>> sources);
    // The product each add-on line came from in the picker (none for a line made otherwise), so
    // the picker is handed back its own choice with its options, not a product rebuilt from the line.
    std::vector<std::optional<Product>> m_addOnSources;
    // The bill of the order being refunded, shared out over its lines.
    RefundFlowLogic::BillCharges m_bill;
    fw::SubscriptionBag m_choices;
};
