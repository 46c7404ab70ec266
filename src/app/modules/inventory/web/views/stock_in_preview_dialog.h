// The review before a stock-in is saved: the delivery's supplier and documents, a read-only table
// of the lines about to be received, and "Confirm & Save", which checks everything again and saves
// through the stock-in controller. Cancel and a tap outside close it and keep every typed value.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class QPushButton;
class QVBoxLayout;

class StockInPreviewDialog : public fw::ControllerView<StockInController> {
public:
    StockInPreviewDialog(std::shared_ptr<StockInController> controller, fw::DialogHandle dialog, QWidget* parent = nullptr);

    // Shows the dialog centred over the stock-in screen; it closes itself on a confirmed save.
    static fw::DialogHandle show(std::shared_ptr<StockInController> controller);

private:
    // The supplier and documents, then the lines: one form of two sections.
    QWidget* buildSections();
    QWidget* buildProductsTable(QWidget* parent);
    // The supplier and the document fields beside the receipt images on a wide dialog, above
    // them on a narrow one.
    QWidget* buildSupplierDocumentBody(QWidget* parent);
    void fillSupplier(QVBoxLayout* into);
    void fillReceipts(QVBoxLayout* into);

    fw::DialogHandle m_dialog;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};
