// The pop-up in which the low-stock thresholds of every variant of one product are typed at once.
// It saves nothing: OK hands back every variant's threshold (-1 for no alert), Cancel, the close
// button and a tap outside hand back nothing.
#pragma once

#include "app/models/product.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "framework/form_field.h"
#include "framework/route_context.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QLineEdit;

class LowInventoryAlertVariationsPopupView : public QWidget {
public:
    // `starting` overrides a variant's own threshold; a variant missing from it shows its own.
    LowInventoryAlertVariationsPopupView(Product product, const VariantAlerts& starting, fw::DialogHandle dialog,
                                         QWidget* parent = nullptr);

    // Every variant id of the product with the threshold its field reads as, in variant order.
    VariantAlerts collectAlerts() const;

private:
    void onOk();
    void onCancel();

    Product m_product;
    fw::DialogHandle m_dialog;
    // The variants' fields, by variant id; each lives as long as the view.
    std::vector<std::pair<QString, std::unique_ptr<fw::FormField>>> m_inputs;
};

namespace LowInventoryAlertVariationsPopup {
// Completes with the thresholds when OK closed the pop-up, else with nothing.
QCoro::Task<std::optional<VariantAlerts>> show(Product product, VariantAlerts starting);
} // namespace LowInventoryAlertVariationsPopup
