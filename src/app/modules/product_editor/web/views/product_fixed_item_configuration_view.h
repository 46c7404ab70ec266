// The configuration dialog of one fixed item: its variation, its options and its quantity, with
// the required-group checks at Select; and its opener.
#pragma once

#include "app/models/product.h"
#include "framework/clock.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace fw {
class Navigator;
}

class ProductFixedItemConfigurationView : public QWidget {
public:
    ProductFixedItemConfigurationView(Product product, std::optional<Product> existingItem, int64_t initialQuantity,
                                      std::function<void(std::optional<Product>)> close, QWidget* parent = nullptr);
    ~ProductFixedItemConfigurationView() override;

    // The size `fixedItemConfigurationSize` gives over the window the dialog sits in.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// The dialog's size over a window of `window`: at most 760 wide and 780 high (scaled), kept 72
// from the sides and 40 from the top and bottom.
QSize fixedItemConfigurationSize(QSize window);

// How long a variation's row takes to take on, or give up, the chosen look.
inline constexpr fw::Millis kFixedItemVariationChange{180};

// How far a row is into the chosen look (0 none, 1 whole), `elapsed` into a change from `from` to
// `to`: evenly over the change, then held at `to`.
double fixedItemVariationEmphasis(double from, double to, fw::Millis elapsed);

// Opens the dialog over `navigator`; resolves to the configured copy, or none when cancelled.
QCoro::Task<std::optional<Product>> openFixedItemConfigurationDialog(fw::Navigator& navigator, Product product,
                                                                     std::optional<Product> existingItem,
                                                                     int64_t initialQuantity);
