// The raw-material quick add's pop-up, and its opener.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class AddRawMaterialWebPopupController;
class ProductFormEnvironment;

namespace fw {
class Navigator;
}

class AddRawMaterialWebPopupView : public QWidget {
public:
    explicit AddRawMaterialWebPopupView(std::shared_ptr<AddRawMaterialWebPopupController> controller, QWidget* parent = nullptr);
    ~AddRawMaterialWebPopupView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Opens the quick add over `navigator` (the unit picker over the same navigator); resolves to a
// copy of the raw material the back end stored, or none when it was cancelled.
QCoro::Task<std::optional<Product>> openRawMaterialQuickAddDialog(fw::Navigator& navigator,
                                                                  std::shared_ptr<ProductFormEnvironment> environment,
                                                                  Business business, std::optional<Product> existing);
