// BusinessAllocationItem: one option of an options menu as a bordered, rounded card: the option's
// icon (24 by 24), its title, its description (at most two lines, cut with an ellipsis) and a
// forward arrow. A click or Enter/Space anywhere on the card runs the tap callback.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/pointer_states.h"

#include <functional>

// The options menu's text colours, for the headings above its tiles too.
namespace allocation_item {
extern const kitcards::ModeColor kTitle;
extern const kitcards::ModeColor kDescription;
} // namespace allocation_item

class BusinessAllocationItem : public kit::KeyActivated<kitcards::ThemedCard> {
public:
    struct Content {
        QString icon; // an asset path of an SVG picture
        QString title;
        QString description;
    };
    BusinessAllocationItem(Content content, std::function<void()> onTap, QWidget* parent = nullptr);

    kitcards::CardText* titleText() const { return m_title; }
    kitcards::CardText* descriptionText() const { return m_description; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
    kitcards::CardText* m_title = nullptr;
    kitcards::CardText* m_description = nullptr;
};
