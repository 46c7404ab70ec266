// The category side panel of the catalogue: a search field over the category names and, under it,
// the categories as rows (list mode) or as a two-column grid of tiles (grid mode), painted by one
// delegate (no widget per category). The selected category is drawn in the brand colour; the
// selection lives in the controller, so it survives a change of display mode.
//
// Keyboard: the arrows move between categories, Enter chooses one.
//
// Object names: "pos_category_search_field" (the search box), "posCategoryList",
// "posCategoryShimmer", "posCategoryNone" ("No categories"), "posCategoryNoMatch" ("No categories
// found").
#pragma once

#include "framework/controller_view.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtWidgets/QListView>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PointOfSaleSelectItemsListingBaseController;
struct SubCategory;
class QLabel;
class QStackedLayout;
namespace fw {
template <typename T>
class ListModel;
}
namespace kit {
class CustomSearchField;
}

namespace pos_category {
// The symbol a category shows: its emoji, the all entry's clipboard, else the upper-cased first
// letter of its name ("•" without a name). `isLetter` tells the letter apart from an emoji.
struct Symbol {
    QString text;
    bool isLetter = false;
};
Symbol symbolFor(const SubCategory& category);
} // namespace pos_category

class PosCategorySidePanel final : public fw::ControllerView<PointOfSaleSelectItemsListingBaseController> {
public:
    // `onTap` gets the index of the chosen category in the controller's filtered categories.
    PosCategorySidePanel(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                         const fw::Rx<QString>& displayMode, std::function<void(int)> onTap, QWidget* parent = nullptr);
    ~PosCategorySidePanel() override;

    QListView* list() const { return m_list; }

    // The name of the category in `row` as its tile or row paints it: the lines and their box.
    struct ShownName {
        QStringList lines;
        QRectF box;
    };
    ShownName shownName(int row) const;

private:
    class Delegate;
    class Shimmer;
    void refresh();
    ShownName shownNameIn(int row, const QRect& cell) const;

    const fw::Rx<QString>& m_displayMode;
    std::function<void(int)> m_onTap;
    kit::CustomSearchField* m_search = nullptr;
    std::unique_ptr<fw::ListModel<SubCategory>> m_model;
    QListView* m_list = nullptr;
    Delegate* m_delegate = nullptr;
    Shimmer* m_shimmer = nullptr;
    QLabel* m_none = nullptr;
    QLabel* m_noMatch = nullptr;
    QStackedLayout* m_stack = nullptr;
    fw::SubscriptionBag m_bindings;
};
