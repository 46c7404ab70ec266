// The product form's component tables: a deal's fixed items and the ingredients of a composite
// product or of one of its variations, each row with its remove button. They show the form's
// lists and follow them; a removal goes through the form controller, which asks first.
#pragma once

#include "app/models/composite_product_info.h"
#include "framework/rx_collections.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CreateUpdateProductWebController;

namespace kit {
class ComponentTable;
}

class FixedItemsTableWidget final : public QWidget {
public:
    FixedItemsTableWidget(std::shared_ptr<CreateUpdateProductWebController> controller, QWidget* parent = nullptr);
    ~FixedItemsTableWidget() override;
    kit::ComponentTable* table() const { return m_table; }

private:
    void redraw();
    std::shared_ptr<CreateUpdateProductWebController> m_controller;
    kit::ComponentTable* m_table = nullptr;
    fw::Subscription m_follow;
};

class IngredientsTableWidget final : public QWidget {
public:
    using UnitLabel = std::function<QString(const CompositeProductInfo&)>;
    // `owner` keeps `items` alive while the table shows them; `onRemove` gets the row tapped.
    IngredientsTableWidget(const fw::RxList<CompositeProductInfo>& items, std::shared_ptr<const void> owner,
                           UnitLabel unitLabelOf, std::function<void(int row)> onRemove, const QString& name,
                           QWidget* parent = nullptr);
    ~IngredientsTableWidget() override;
    kit::ComponentTable* table() const { return m_table; }

private:
    void redraw();
    const fw::RxList<CompositeProductInfo>& m_items;
    std::shared_ptr<const void> m_owner;
    UnitLabel m_unitLabelOf;
    kit::ComponentTable* m_table = nullptr;
    fw::Subscription m_follow;
};
