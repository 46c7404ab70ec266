// The review before a stock-in is saved: the delivery's supplier and documents, a read-only table
// of the lines about to be received, and "Confirm & Save", which checks everything again and saves
// through the stock-in controller. Cancel and a tap outside close it and keep every typed value.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class QComboBox;
class QPushButton;
class QHBoxLayout;

class StockInPreviewDialog : public QWidget {
public:
    StockInPreviewDialog(std::shared_ptr<StockInController> controller, fw::DialogHandle dialog, QWidget* parent = nullptr);

    // Shows the dialog centred over the stock-in screen; it closes itself on a confirmed save.
    static fw::DialogHandle show(std::shared_ptr<StockInController> controller);

private:
    QWidget* buildDocumentCard();
    QWidget* buildProductsCard();
    void rebuildReceipts();

    std::shared_ptr<StockInController> m_controller;
    fw::DialogHandle m_dialog;
    fw::SubscriptionBag m_bindings;
    QComboBox* m_supplier = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    QHBoxLayout* m_receipts = nullptr;
};
