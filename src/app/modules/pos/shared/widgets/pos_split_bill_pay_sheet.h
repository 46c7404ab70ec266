// The collect sheet of a placed split order (one card per part, "Pay" on each open part) and the
// collect bar of an order's summary that opens it.
#pragma once

#include "framework/rx.h"
#include "framework/signal.h"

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

class PosSplitBillPaySheet : public QWidget {
public:
    PosSplitBillPaySheet(std::shared_ptr<PosSplitBillPayController> controller, const fw::DialogHandle& handle,
                         QWidget* parent = nullptr);
    ~PosSplitBillPaySheet() override;

    // Opens the sheet; a tap outside does not close it. True only when it closed with every part
    // paid.
    static QCoro::Task<bool> show(QString businessId, QString orderId, QString paymentMethod = QStringLiteral("CASH"));

private:
    void redraw();

    std::shared_ptr<PosSplitBillPayController> m_controller;
    fw::SubscriptionBag m_bindings;
    QLabel* m_header = nullptr;
    QWidget* m_spinner = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QProgressBar* m_paying = nullptr;
    CustomButtonNew* m_action = nullptr;
    std::shared_ptr<fw::Rx<bool>> m_actionEnabled;
    std::shared_ptr<fw::Rx<bool>> m_payEnabled;
};

class PosSplitBillCollectBar : public QWidget {
public:
    explicit PosSplitBillCollectBar(std::shared_ptr<PosSplitBillCollectBarController> controller, QWidget* parent = nullptr);
    ~PosSplitBillCollectBar() override;

private:
    void redraw();

    std::shared_ptr<PosSplitBillCollectBarController> m_controller;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_layout = nullptr;
};
