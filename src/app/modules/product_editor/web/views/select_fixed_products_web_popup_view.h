// The fixed-items picker's screen: the catalogue (search, category tabs, card grid) beside the
// chosen lines (search, rows with stepper, edit and remove, Select); and its opener.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectFixedProductsWebPopupController;
class OptionGroupCatalogue;

namespace fw {
class Navigator;
}

class SelectFixedProductsWebPopupView : public QWidget {
public:
    explicit SelectFixedProductsWebPopupView(std::shared_ptr<SelectFixedProductsWebPopupController> controller,
                                             QWidget* parent = nullptr);
    ~SelectFixedProductsWebPopupView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Opens the picker as a dialog over `navigator` on the program's catalogue (or `catalogue`);
// resolves to the chosen lines, or none when it was cancelled.
QCoro::Task<std::optional<std::vector<Product>>>
openSelectFixedProductsDialog(fw::Navigator& navigator, QString currentProductId, std::vector<Product> previous,
                              Business business, std::shared_ptr<OptionGroupCatalogue> catalogue = {});
