// What the product editor's card pickers (a deal's fixed items, a recipe's ingredients) share as
// dialog content: the kit's card form over the picker's controller, the state the view publishes
// to it and the bindings that publish it, kept for the view's life; the form's loading follows the
// controller's, and both searches, Select and Cancel go to the controller alike. What the cards
// and lines show and what a tap does belong to each picker.
#pragma once

#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "app/models/product.h"
#include "framework/rx_collections.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class CardPickerPopupView : public QWidget {
protected:
    // A `wide` picker shows the grid beside the chosen lines, so it asks for a large dialog.
    CardPickerPopupView(const QString& objectName, bool wide, std::shared_ptr<void> controller, QWidget* parent);
    ~CardPickerPopupView() override;

public:
    // A wide picker asks for 80 % of the width and 90 % of the height of the pop-up layer it sits on.
    QSize sizeHint() const override;

protected:

    template <typename Controller>
    static kit::PickCardsActions sharedActions(Controller* c)
    {
        kit::PickCardsActions actions;
        actions.search = [c](const QString& text) { c->filterBySearch(text); };
        actions.searchLines = [c](const QString& text) { c->filterRightPanelBySearch(text); };
        actions.select = [c] { c->confirmSelection(); };
        actions.cancel = [c] { c->cancel(); };
        return actions;
    }

    // A card per product shown (its id, name and first picture); `fill(card, product)` adds the
    // picker's own figures and marks.
    template <typename Fill>
    static std::vector<kit::PickCard> productCards(const fw::RxList<const Product*>& products, Fill fill)
    {
        std::vector<kit::PickCard> cards;
        cards.reserve(products.size());
        for (const Product* p : products) {
            kit::PickCard card;
            card.key = p->id;
            card.title = p->productName;
            card.imageUrl = p->firstImage();
            fill(card, *p);
            cards.push_back(std::move(card));
        }
        return cards;
    }

    // A line per chosen row, in the picker's order; `fill(line, row)` says what the line shows.
    template <typename Row, typename Fill>
    static std::vector<kit::PickLine> pickLines(const fw::RxList<Row>& rows, Fill fill)
    {
        std::vector<kit::PickLine> lines;
        for (const Row& row : rows) {
            kit::PickLine line;
            fill(line, row);
            lines.push_back(std::move(line));
        }
        return lines;
    }

    kit::PickCardsState* state() const { return m_state.get(); }
    fw::SubscriptionBag& bindings() { return m_bindings; }
    void followLoading(const fw::Rx<bool>& loading);
    // Lays the form over the whole view.
    void mount(kit::PickCardsSetup setup, kit::PickCardsActions actions);

private:
    // Declared first so the controller outlives the bindings on its observables.
    std::shared_ptr<void> m_controller;
    std::shared_ptr<kit::PickCardsState> m_state = std::make_shared<kit::PickCardsState>();
    fw::SubscriptionBag m_bindings;
    bool m_wide = false;
};
