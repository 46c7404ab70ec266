// ExpansionCustomRadioButton: a bordered, collapsible group with one look and five contents:
//
//   dashboard-menu / side-menu allocation  header: the menu's title; body: one chip per business
//                                          role; a chip tap toggles that role on that menu
//   order-tab settings                     header: a first-level order tab; body: one chip per
//                                          status tab; a chip tap shows or hides that tab
//   FAQ entry                              header: the question; body: the answers as bullets
//   default-business choice                header: the business image and name; body: five detail
//                                          rows and a "Select" button
//
// Despite the name the chips are not a radio group: each toggles on its own. Chip states live in
// the screen's controller; a group only reads them and reports taps, and a chip changes only
// when the controller has changed its data.
//
// Object names: the group as given (`name`), its tile parts after it ("<name>Header" …); chips
// "roleChip_<ROLE>" and "tabChip_<tab id>"; "businessSelectButton".
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/models/business.h"
#include "app/models/faq_info.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

// What the allocation groups need of the dashboard-menu and side-menu allocation controllers.
class RoleAllocations {
public:
    virtual ~RoleAllocations() = default;
    // Menu id → the role codes allowed on it; the controller refreshes it after each change.
    virtual const fw::Rx<QHash<QString, QStringList>>& allocationMap() const = 0;
    virtual void toggleAllocation(const QString& menuId, const QString& roleCode) = 0;
};

// What the order-tab group needs of the second-level tab settings controller.
class SecondLevelTabToggles {
public:
    virtual ~SecondLevelTabToggles() = default;
    virtual void toggleTab(const QString& groupKey, const QString& firstLevelTabId, const QString& secondLevelTabId) = 0;
};

// What the default-business group needs of the default-business listing controller.
class DefaultBusinessSelection {
public:
    virtual ~DefaultBusinessSelection() = default;
    virtual void handleBusinessSelection(const Business& business) = 0;
};

// A menu entry of the allocation screens; a missing title reads as empty.
struct AllocationMenuItem {
    QString id;
    QString title;
};

// A second-level (status) tab under an order tab; a missing "isSelected" reads as off.
struct SecondLevelTabItem {
    QString id;
    QString title;
    bool isSelected = false;
};

// One chip as shown: its code (role code or tab id), label and state.
struct OptionChipState {
    QString code;
    QString label;
    bool on = false;
    friend bool operator==(const OptionChipState&, const OptionChipState&) = default;
};

// A raised, rounded chip with a one-line label; on: primary fill, white label; off: muted grey
// fill, black label in both modes.
class OptionChip : public kit::Tappable<QWidget> {
public:
    OptionChip(OptionChipState state, QMargins designPadding, std::function<void()> onTap, QWidget* parent = nullptr);
    bool isOn() const { return m_state.on; }
    void setOn(bool on);
    const OptionChipState& state() const { return m_state; }
    QColor fillNow() const;
    QColor labelColorNow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OptionChipState m_state;
    QMargins m_padding; // scaled
};

class ExpansionCustomRadioButton : public kitcards::ThemedCard {
public:
    enum class Variant { dashboardMenuAllocation, sideMenuAllocation, orderTabSettings, faqEntry, defaultBusinessChoice };

    static ExpansionCustomRadioButton* dashboardMenuAllocation(const AllocationMenuItem& item,
                                                               std::shared_ptr<RoleAllocations> controller,
                                                               std::shared_ptr<kitcards::ExpansionMemory> memory = {},
                                                               QWidget* parent = nullptr);
    static ExpansionCustomRadioButton* sideMenuAllocation(const AllocationMenuItem& item,
                                                          std::shared_ptr<RoleAllocations> controller,
                                                          std::shared_ptr<kitcards::ExpansionMemory> memory = {},
                                                          QWidget* parent = nullptr);
    // `groupKey` is "OFFLINE" for point-of-sale order tabs, "ONLINE" for online order tabs.
    static ExpansionCustomRadioButton* orderTabSettings(const QString& title, const QString& firstLevelTabId,
                                                        const QString& groupKey, const std::vector<SecondLevelTabItem>& tabs,
                                                        std::shared_ptr<SecondLevelTabToggles> controller,
                                                        std::shared_ptr<kitcards::ExpansionMemory> memory = {},
                                                        QWidget* parent = nullptr);
    static ExpansionCustomRadioButton* faqEntry(const FaqInfo& faq, std::shared_ptr<kitcards::ExpansionMemory> memory = {},
                                                QWidget* parent = nullptr);
    static ExpansionCustomRadioButton* defaultBusinessChoice(const Business& business,
                                                             std::shared_ptr<DefaultBusinessSelection> controller,
                                                             std::shared_ptr<kitcards::ExpansionMemory> memory = {},
                                                             QWidget* parent = nullptr);

    // The business roles the allocation chips are drawn from, in order (code, label); the last
    // row, "CUSTOMER", never becomes a chip.
    static const std::vector<std::pair<QString, QString>>& businessRoles();
    // The eight role chips of a menu: on when the menu's list holds the role code.
    static std::vector<OptionChipState> roleChips(const QHash<QString, QStringList>& allocations, const QString& menuId);
    static std::vector<OptionChipState> tabChips(const std::vector<SecondLevelTabItem>& tabs);
    // Name, Description, Address, City, Phone No, always in this order.
    static std::vector<ItemDetails> getDetails(const Business& business);

    Variant variant() const { return m_variant; }
    kitcards::CustomExpansionTile* tile() const { return m_tile; }
    std::vector<OptionChip*> chips() const;

private:
    ExpansionCustomRadioButton(Variant variant, qreal borderWidth, QWidget* parent);
    void setContent(QWidget* title, QWidget* body, const QString& memoryKey, std::shared_ptr<kitcards::ExpansionMemory> memory);
    static ExpansionCustomRadioButton* allocation(Variant variant, const AllocationMenuItem& item,
                                                  std::shared_ptr<RoleAllocations> controller,
                                                  std::shared_ptr<kitcards::ExpansionMemory> memory, QWidget* parent);

    Variant m_variant;
    kitcards::CustomExpansionTile* m_tile = nullptr;
    std::shared_ptr<void> m_controller; // keeps the controller a chip calls alive
    fw::Subscription m_allocationSub;
};
