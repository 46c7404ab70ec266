// The state of the split bill set-up sheet: the guest count of the equal split, the amount fields,
// the guests of the split by item with each line's shares, and the confirm step. In checkout mode
// the confirmed split goes back to the caller; for an order already placed the sheet saves it on
// the back end itself. Nothing is sent before confirm, and a refusal leaves everything as it was.
#pragma once

#include "app/core/utils/pos_split_bill_util.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}

class PosSplitBillSheetController : public fw::Controller {
public:
    struct Inputs {
        Decimal orderTotal;
        int64_t startingGuests = 0; // the order's table guest count
        std::vector<jsonio::JsonMap> lines;
        QString orderId;    // existing-order mode only
        QString businessId; // existing-order mode only
        bool checkoutMode = true;
    };

    enum Tab { Equal = 0, ByAmount = 1, ByItem = 2 };

    explicit PosSplitBillSheetController(Inputs inputs);

    fw::Rx<int> tab{Equal};
    fw::Rx<int> equalCount;
    fw::Rx<QStringList> amountFields;
    fw::Rx<int> itemGuestCount;
    fw::Rx<std::vector<PosLineShares>> lineShares;
    fw::Rx<bool> saving{false};

    // Set once the sheet is done: the confirmed split, handed back to the checkout (checkout mode)
    // or saved on the back end (an existing order). The sheet closes itself when it sees it.
    fw::Rx<std::optional<PosSplitBillConfigResult>> done{std::nullopt};

    Decimal orderTotal() const { return m_inputs.orderTotal; }
    bool checkoutMode() const { return m_inputs.checkoutMode; }
    const std::vector<PosSplitLine>& lines() const { return m_lines; }

    // "Equal" tab.
    bool canDecrease() const { return equalCount.value() > PosSplitBillUtil::kMinGuests; }
    bool canIncrease() const { return equalCount.value() < PosSplitBillUtil::kMaxGuests; }
    QString estimateText() const;
    // One guest more or fewer for the equal split; the amount fields and the line shares start
    // over for the new count.
    void changeEqualCount(int delta);

    // "By amount" tab.
    bool canAddGuest() const { return amountFields.value().size() < PosSplitBillUtil::kMaxGuests; }
    void addGuestField();
    void setAmountText(int index, const QString& text);

    // "By item" tab.
    void setItemGuestCount(int guests);
    void assignLine(int line, int guest);
    bool canSplitLine(int line) const;
    // The quantity split dialog's fields: each item guest's share of the line.
    QStringList quantityPrefill(int line) const;
    // Applies the typed shares of one line; false (and the refusal shown) when they do not add up.
    bool applyQuantitySplit(int line, const QStringList& typed);

    QString confirmText() const;
    // Checks the active tab's split and hands it on (checkout mode) or saves it (existing order).
    QCoro::Task<> confirm();

private:
    void rebuildForGuests(int guests);

    Inputs m_inputs;
    std::vector<PosSplitLine> m_lines;
};
