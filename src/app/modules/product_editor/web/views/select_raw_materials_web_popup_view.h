// The ingredient picker's screen: the raw materials in a searchable card grid beside the ticked
// ones with their quantities; and its opener.
#pragma once

#include "app/models/business.h"
#include "app/models/composite_product_info.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectRawMaterialsWebPopupController;
class RawMaterialCatalogue;

namespace fw {
class Navigator;
}

class SelectRawMaterialsWebPopupView : public QWidget {
public:
    explicit SelectRawMaterialsWebPopupView(std::shared_ptr<SelectRawMaterialsWebPopupController> controller,
                                            QWidget* parent = nullptr);
    ~SelectRawMaterialsWebPopupView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void editQuantity(int row);
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Opens the picker as a dialog over `navigator` on the program's raw materials (or `catalogue`);
// resolves to the new ingredient list, or none when it was cancelled.
QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
openSelectRawMaterialsDialog(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous, Business business,
                             int selectedIndex, QString contextLabel, std::shared_ptr<RawMaterialCatalogue> catalogue = {});
