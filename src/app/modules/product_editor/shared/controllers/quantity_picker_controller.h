// What the narrow layouts' pickers with a quantity box on each row have in common (a deal's fixed
// items, a recipe's ingredients): the business's items and sub-categories read together, the
// boxes that keep what was typed across a read again, the tabs ("All", then the sub-categories an
// item sits in), and the kit's picker over them, which reads the items the first time and on a
// Refresh (the same tab asked again) and only filters on a tab change. What is offered, how a box
// starts and what Select answers belong to each picker.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/product.h"
#include "framework/controller.h"
#include "framework/request_guard.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class QuantityPickerController : public fw::Controller {
public:
    static inline const QString kAllId = QStringLiteral("AllSubCategories");
    // The business's items; nothing when they cannot be read.
    using ItemsLoader = std::function<QCoro::Task<std::optional<std::vector<Product>>>(QString businessId)>;
    using SubCategoriesLoader = std::function<QCoro::Task<std::vector<SubCategory>>(QString businessId)>;

    const Business business;

    // What the box keeps of `typed` (its digits, never past the largest quantity).
    QString setQuantity(const QString& key, const QString& typed);
    QString quantityText(const QString& key) const { return m_boxes.value(key); }
    bool loadFailed() const { return m_loadFailed; }

protected:
    QuantityPickerController(ItemsLoader items, SubCategoriesLoader subCategories, Business business);

    struct Read {
        bool current = false; // false: superseded or closed meanwhile; touch nothing
        std::optional<std::vector<Product>> items;
        std::vector<SubCategory> subCategories;
    };
    // Reads the sub-categories (when there is a loader) and the items; a current read records
    // whether the items failed.
    QCoro::Task<Read> readItems();
    // The boxes after a read, one (key, preset) per item: a read again keeps what was typed; a
    // box met for the first time starts from its preset.
    void refillBoxes(const std::vector<std::pair<QString, QString>>& presets);
    // "All", then those of `subCategories` that hold an item (`used`), in their order.
    static std::vector<SubCategory> tabsOver(const std::vector<SubCategory>& subCategories, const QStringList& used);

    struct PickPage {
        QString title;
        QString name;
        QString loadFailedText; // told when the picker's own `loadFailure` has no words
    };
    // The kit's picker over `controller`: typed quantity boxes; Select asks the picker's rules
    // even with no box filled (the rules answer with their own message, or count what is held
    // without being listed). It holds the controller weakly; the caller adds the preselection.
    static kit::PickSetup quantityPick(const std::shared_ptr<QuantityPickerController>& controller, PickPage page);

    // Select's ending: closes with `chosen` through `close`, or refuses with `refusal` and answers
    // false when it holds nothing.
    template <typename Item>
    static bool closeWith(const std::function<void(std::optional<std::vector<Item>>)>& close, std::vector<Item> chosen,
                          const QString& refusal)
    {
        if (chosen.empty()) {
            refuse(refusal);
            return false;
        }
        if (close)
            close(std::move(chosen));
        return true;
    }
    static void refuse(const QString& text);

    // The picker's read of the items (quiet: the picker shows a failure itself).
    virtual QCoro::Task<void> readForPicker() = 0;
    // Why the last read failed, as the user is to read it; empty when the picker has no words.
    virtual QString loadFailure() const { return {}; }
    // The rows of `tab` and the tabs, after a read or on a tab change.
    virtual void fillTab(const QString& tab, kit::PickLoad& out) = 0;
    // Select: closes through the picker's `close`, or refuses with a toast and answers false.
    virtual bool confirmChoice() = 0;

    QHash<QString, QString> m_boxes;
    bool m_fetched = false;
    bool m_loadFailed = false;

private:
    static QCoro::Task<kit::PickLoad> loadTab(std::weak_ptr<QuantityPickerController> weak, QString tab, QString failedText);

    ItemsLoader m_loadItems;
    SubCategoriesLoader m_loadSubCategories;
    QString m_shownTab; // the tab the picker last loaded: the same tab again is a Refresh
    fw::RequestGuard m_guard{this};
};
