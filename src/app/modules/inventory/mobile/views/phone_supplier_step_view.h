// The phone's supplier step of a stock-in, opened by the stock-in table with its controller: the
// products that received a quantity, the supplier tile, the delivery's documents (the invoice
// number and notes wherever the inventory profile shows them, so a profile that requires them can
// be saved here too) and "Save", which asks whether to choose a supplier first when none is.
// A stored delivery closes this step with true; going back keeps everything typed.
#pragma once

#include "framework/form_field.h"
#include "framework/route_context.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class QLabel;
class QVBoxLayout;

// What the step's route holds: the table's stock-in, which stays the table's to close.
struct PhoneSupplierStepInput {
    std::shared_ptr<StockInController> stockIn;
    // Opened without a stock-in, the step has nothing to list and nothing to save.
    static void bind(const fw::RouteContext& ctx);
};

class PhoneSupplierStepView : public fw::ControllerView<StockInController> {
public:
    explicit PhoneSupplierStepView(std::shared_ptr<StockInController> controller, QWidget* parent = nullptr);
    ~PhoneSupplierStepView() override;
    static QWidget* page(const fw::RouteContext& ctx);

    // Opens the supplier picker; a chosen one becomes the delivery's supplier and, with
    // `saveAfter`, the delivery is saved with it at once.
    void pickSupplier(bool saveAfter);
    // Save with the supplier as it is (chosen, or none after the person declined to choose).
    void saveWithoutAsking();

private:
    QWidget* buildTile(QWidget* parent);
    void fillProducts(QVBoxLayout* into);
    void showSupplier();
    void save(bool askForSupplier);

    fw::FormField m_search; // narrows the lines shown, not what is saved
    QWidget* m_form = nullptr;
    QLabel* m_supplierName = nullptr;
    QLabel* m_supplierContact = nullptr;
    QLabel* m_supplierPhone = nullptr;
};
