// The desktop waste catalogue as cards: one page of products painted by a delegate over a small
// model (no widget per product), in 4 columns from a width of 500, 3 from 400, 2 from 300, else 1.
// A card shows the product's picture (or the business type's placeholder), its type and stock
// pills, its name, its unit value and, at the bottom right, its quantity control: the add button
// at 0, the count in a circle, or the pill with minus and plus while it is open. Object name
// "wasteCardGrid".
#pragma once

#include "app/custom_widgets/controls/quantity_control.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "framework/subscription.h"

#include <memory>

class WasteRecordingController;
struct Product;

// The catalogue's pills of a product, as the point of sale shows them: its type, and its stock
// while the business keeps the sale within stock (low at or under its alert, out below 1).
struct WasteProductPills {
    QString type;
    QString stock;
    bool low = false;
    bool out = false;
};
WasteProductPills wasteProductPills(const Product& product);
class WasteCardModel;
class RowImagePainter;

class WasteCardGridView final : public kit::CardGridView {
public:
    explicit WasteCardGridView(std::shared_ptr<WasteRecordingController> controller, QWidget* parent = nullptr);
    ~WasteCardGridView() override;

    // The columns for an available width.
    static int columnsForWidth(int width);
    // What a card's quantity control shows now, and where it stands inside the card's rectangle
    // (in the card's own coordinates).
    kit::quantity::Shown controlShown(const QModelIndex& index) const;
    kit::quantity::Parts controlParts(const QModelIndex& index) const;
    QString productIdAt(const QModelIndex& index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Delegate;
    void tap(const QModelIndex& index, QPoint inCard);

    std::shared_ptr<WasteRecordingController> m_controller;
    WasteCardModel* m_model = nullptr;
    std::unique_ptr<RowImagePainter> m_images;
    fw::SubscriptionBag m_bindings;
};
