// The collect sheet of a placed split order (one card per part, "Pay" on each open part) and the
// collect bar of an order's summary that opens it.
#pragma once

#include "framework/controller_view.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

namespace QCoro {
template <typename T>
class Task;
}
namespace fw {
class DialogHandle;
}
class PosSplitBillPayController;
class PosSplitBillCollectBarController;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class CustomButtonNew;

class PosSplitBillPaySheet : public fw::ControllerView<PosSplitBillPayController> {
public:
    PosSplitBillPaySheet(std::shared_ptr<PosSplitBillPayController> controller, const fw::DialogHandle& handle,
                         QWidget* parent = nullptr);

    // Opens the sheet; a tap outside does not close it. True only when it closed with every part
    // paid.
    static QCoro::Task<bool> show(QString businessId, QString orderId, QString paymentMethod = QStringLiteral("CASH"));

private:
    void redraw();

    QLabel* m_header = nullptr;
    QWidget* m_spinner = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QProgressBar* m_paying = nullptr;
    CustomButtonNew* m_action = nullptr;
    std::shared_ptr<fw::Rx<bool>> m_actionEnabled;
    std::shared_ptr<fw::Rx<bool>> m_payEnabled;
};

class PosSplitBillCollectBar : public fw::ControllerView<PosSplitBillCollectBarController> {
public:
    explicit PosSplitBillCollectBar(std::shared_ptr<PosSplitBillCollectBarController> controller, QWidget* parent = nullptr);

private:
    void redraw();

    QVBoxLayout* m_layout = nullptr;
};
