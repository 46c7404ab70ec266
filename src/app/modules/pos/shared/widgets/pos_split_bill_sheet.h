// The split bill set-up sheet: three tabs (equal, by amount, by item) over the sheet's controller,
// the quantity split dialog of one line, and the entry points that open the sheet for a sale at
// checkout or for an order already placed.
#pragma once

#include "app/core/utils/pos_split_bill_util.h"
#include "framework/controller_view.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}
namespace fw {
class DialogHandle;
}
class PosSplitBillSheetController;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;
class CustomButtonNew;
class DetailCustomButtonTabs;

class PosSplitBillSheet : public fw::ControllerView<PosSplitBillSheetController> {
public:
    PosSplitBillSheet(std::shared_ptr<PosSplitBillSheetController> controller, const fw::DialogHandle& handle,
                      QWidget* parent = nullptr);

    // Checkout mode: the split the cashier confirmed, nothing when the sheet was cancelled.
    static QCoro::Task<std::optional<PosSplitBillConfigResult>> showCheckoutConfig(std::vector<jsonio::JsonMap> lines,
                                                                                   int64_t startingGuests, Decimal orderTotal);
    // Existing-order mode: true when the split was saved on the back end.
    static QCoro::Task<bool> showConfigureExisting(QString businessId, std::vector<jsonio::JsonMap> lines, int64_t startingGuests,
                                                   QString orderId, Decimal orderTotal);

private:
    QWidget* buildEqualTab();
    QWidget* buildAmountTab();
    QWidget* buildItemTab();
    void refreshEqual();
    void rebuildAmountFields();
    void rebuildItemRows();
    void openQuantitySplit(int line);

    DetailCustomButtonTabs* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_equalCount = nullptr;
    QLabel* m_estimate = nullptr;
    QWidget* m_minus = nullptr;
    QWidget* m_plus = nullptr;
    QLabel* m_amountHeader = nullptr;
    CustomButtonNew* m_addGuest = nullptr;
    QVBoxLayout* m_amountRows = nullptr;
    QVBoxLayout* m_itemRows = nullptr;
    QProgressBar* m_saving = nullptr;
    std::shared_ptr<fw::Rx<bool>> m_addGuestEnabled;
    std::shared_ptr<fw::Rx<bool>> m_confirmEnabled;
};
