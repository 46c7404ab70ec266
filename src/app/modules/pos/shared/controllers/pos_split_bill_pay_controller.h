// Collecting the parts of a placed split order: the collect sheet, which pays one part at a time
// and closes by itself once every part is paid, and the collect bar of an order's summary, which
// shows how far the split is paid. Both read the order and its parts fresh from the back end and
// drop replies that come after they closed.
#pragma once

#include "app/core/utils/pos_split_bill_util.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}

// The order's split as read from the back end.
struct PosSplitBillState {
    std::vector<PosSplitBillPart> parts;
    Decimal orderTotal;
    bool active = false; // the order carries a split

    friend bool operator==(const PosSplitBillState&, const PosSplitBillState&) = default;
};

namespace PosSplitBillTexts {
// "Rs. 400.00 / Rs. 1,000.00": paid amount over the part's total.
QString partSubtitle(const PosSplitBillPart& part);
// "Pay " and what the part still owes.
QString payText(const PosSplitBillPart& part);
// "Total Rs. 3,000.00 · 1/3 paid".
QString sheetHeader(const PosSplitBillState& state);
// "Split bill: 1/3 paid · Rs. 3,000.00".
QString barText(const PosSplitBillState& state);
} // namespace PosSplitBillTexts

// What the sheet and the bar both stand on: the placed order they read, the method its parts are
// paid with, and the order's split as last read.
class PosSplitOrderController : public fw::Controller {
public:
    fw::Rx<bool> loading{true};
    fw::Rx<PosSplitBillState> split;

    const QString& businessId() const { return m_businessId; }
    const QString& orderId() const { return m_orderId; }
    const QString& paymentMethod() const { return m_paymentMethod; }

protected:
    PosSplitOrderController(QString businessId, QString orderId, QString paymentMethod);

private:
    QString m_businessId;
    QString m_orderId;
    QString m_paymentMethod;
};

class PosSplitBillPayController : public PosSplitOrderController {
public:
    PosSplitBillPayController(QString businessId, QString orderId, QString paymentMethod = QStringLiteral("CASH"));

    fw::Rx<bool> paying{false};

    // Set once the sheet is done, to what it closes with: true only when every part is paid. The
    // sheet closes itself when it sees it.
    fw::Rx<std::optional<bool>> finished{std::nullopt};

    // Reads the order; closes with true when every part is paid, with false when it has no parts.
    QCoro::Task<> load();
    // Collects what the part still owes. Ignored while a payment runs and for a paid part.
    QCoro::Task<> pay(QString partId);
    // "Done" once every part is paid, else "Close"; closing answers whether all are paid.
    QString actionText() const;
    void closeWithState();

protected:
    void onReady() override;
};

class PosSplitBillCollectBarController : public PosSplitOrderController {
public:
    PosSplitBillCollectBarController(QString businessId, QString orderId, QString paymentMethod);

    // Hidden while loading and without parts.
    bool shown() const { return !loading.value() && !split.value().parts.empty(); }
    QCoro::Task<> load();

protected:
    void onReady() override;
};
