// One option group of the product form as a card: its title and description, whether a choice is
// required, how many choices it takes, and its items in a table. It keeps no group of its own:
// each drawing looks the group up again at its place in the form (the product's own groups, or
// one variation's), so after a group before it is deleted the card shows the group now there.
// Edit opens the group's editor; delete asks first, then the card slides away and fades, and
// the group goes once it has: a second delete meanwhile does nothing.
#pragma once

#include "app/models/option_group.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class CreateUpdateProductWebController;
struct ProductVariationValueWidget;

namespace kit {
class ComponentTable;
}

namespace option_group_card {

// The title shown: the group's own, "Untitled Group" when it has none.
QString titleOf(const OptionGroup& group);
// "Multi Selection" for a group that takes several choices, else "Single Selection".
QString selectionText(const OptionGroup& group);
// The limits of a group that takes several choices ("Min: 1 | Max: Unlimited" for a maximum below
// 1); none for a single choice.
std::optional<QString> limitsText(const OptionGroup& group);
// An item's name in the table: its display name, else its name, else "Unnamed".
QString itemTitle(const OptionItem& item);
// The card's soft tint for the group at `groupIndex` (one of ten, repeating), light or dark.
QColor tint(int groupIndex, bool dark);

} // namespace option_group_card

class OptionGroupCard final : public QWidget {
public:
    // `variationIndex` -1 for a group of the product itself. `group` is shown when no group is
    // found at the card's place.
    OptionGroupCard(std::shared_ptr<CreateUpdateProductWebController> controller, int variationIndex, int groupIndex,
                    OptionGroup group, QWidget* parent = nullptr);
    ~OptionGroupCard() override;

    // The group at the card's place in the form now, else the one it was made with.
    const OptionGroup& shownGroup() const;
    kit::ComponentTable* itemsTable() const { return m_items; }
    // Between a yes to the delete and the group's going, while the card leaves.
    bool isDeleting() const { return m_deleting; }

private:
    void redraw();
    void deleteGroup();
    std::shared_ptr<CreateUpdateProductWebController> m_controller;
    std::shared_ptr<ProductVariationValueWidget> m_variation; // kept while its groups are read
    int m_variationIndex;
    int m_groupIndex;
    OptionGroup m_group;
    QWidget* m_content = nullptr;
    kit::ComponentTable* m_items = nullptr;
    bool m_deleting = false;
    // The card while it lives, for a delete that outlasts it (null once it is gone).
    std::shared_ptr<OptionGroupCard*> m_self = std::make_shared<OptionGroupCard*>(this);
    fw::SubscriptionBag m_follow;
};
