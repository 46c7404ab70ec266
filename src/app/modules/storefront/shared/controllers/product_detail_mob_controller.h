// The product page of the storefront: one product, or one product's variations, with its option
// groups, a quantity, special instructions and what the restaurant should do if the item is not
// available. "Add to cart" writes one line of the order in progress, or replaces the line the
// page was opened to edit.
//
// The quantity on the page is what is added: it starts at 1 when adding (never at the cart's
// count, which would add those units a second time) and at the line's quantity when editing.
// Options that are not available can be neither picked nor restored, so they never fill a
// required group.
#pragma once

#include "app/models/product.h"
#include "app/models/reviews.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class StorefrontSource;

namespace QCoro {
template <typename T>
class Task;
}

class ProductDetailMobController : public fw::Controller {
public:
    ProductDetailMobController(std::vector<Product> products, std::optional<Product> cartItemForEdit = std::nullopt);
    ~ProductDetailMobController() override;

    std::vector<Product> productItems;
    std::optional<Product> cartItemForEdit;
    bool containVariation = false;
    fw::Rx<QString> productTitle;
    fw::Rx<QString> itemDescription;
    fw::Rx<int> selectedIndex{-1};
    fw::Rx<int64_t> count{1};
    fw::Rx<std::vector<OptionGroup>> optionGroups;
    fw::Rx<QHash<QString, QStringList>> selectedOptions;
    fw::Rx<std::optional<int>> scrollRequestIndex;
    QString specialInstructions;
    fw::Rx<QString> ifNotAvailableOption{QStringLiteral("remove")};
    // The carousel's addresses: the product's pictures once it is approved, else one empty
    // address, which the carousel shows as the fallback picture.
    QStringList imageViewerUrls;
    // Groups whose options past the first five are shown; absent counts as not.
    fw::Rx<QHash<QString, bool>> expandedOptionGroups;
    // Groups show at most this many options until the customer asks for the rest.
    static constexpr int kShownOptions = 5;

    void handleVariationSelection(int index);
    void toggleOptionSelection(const QString& groupId, const QString& optionId);
    bool isOptionSelected(const QString& groupId, const QString& optionId) const;
    void toggleOptionGroupExpanded(const QString& groupId);
    // Whether a group's rule is met by its available selected options (the status label follows it).
    bool isGroupSatisfied(const OptionGroup& group) const;
    bool areAllRequiredOptionsSelected() const;
    std::optional<int> getFirstUnselectedRequiredGroupIndex() const;
    int64_t getTotalPriceWithOptions() const;
    std::vector<OptionGroup> createSelectedOptionGroups() const;
    bool isAddToCartEnabled() const;
    void handlePlusClick();
    void handleMinusClick();
    // Checks and writes the line; false (with a toast) when something is missing. The page closes
    // on true.
    bool handleNextClick();

    // The product's newest review, asked for once the page shows (where a source is given); a
    // failed request leaves it empty and says nothing.
    fw::Rx<std::optional<Reviews>> productRating;
    std::shared_ptr<StorefrontSource> reviewSource;
    QCoro::Task<void> getProductRating();

protected:
    void onReady() override;

private:
    void updateUI();
    void loadOptionGroupsForVariation(int index);
    // Where the edited line's variation stands in the family: its own, or another of its product.
    int variationIndexOf(const QString& lineBase) const;
    void applyDefaults();
    // Editing a line shows every option of its groups: a choice past the first five is in sight.
    void expandAllOptionGroupsForEdit();
    // Takes over a cart line's note, if-not-available choice and options.
    void restoreFrom(const Product& line);
    void restoreNotes(const Product& line);
    void restoreOptions(const Product& line);
    // The cart line that adding `product` with the choices on the page now would add to.
    const Product* existingLine(const Product& product) const;
    QString productLevelDescriptionText() const;
    // The product's own description when it has one, else the chosen variation's.
    void refreshItemDescription();
    const Product* chosenProduct() const;
    const OptionItem* optionOf(const QString& groupId, const QString& optionId) const;
};
