// AddUpdateOptionGroupWithItemsWebController: the editor of one option group (toppings, sauces)
// of a product or of one of its variations. The group's items come from the business's own
// catalogue: one row per simple product or per combined variant.
//
// The editor works on copies of the group's items, so Cancel leaves the product form as it was.
// A group whose minimum can never be met (above its maximum, or above the items on offer) is
// refused, since such a product could never be ordered.
#pragma once

#include "app/models/business.h"
#include "app/models/option_group.h"
#include "app/models/product.h"
#include "app/modules/product_editor/shared/controllers/option_group_place.h"
#include "app/modules/product_editor/shared/controllers/product_form_environment.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class TextEditingController;

struct OptionGroupWidget {
    explicit OptionGroupWidget(const OptionGroupPlace& place);
    ~OptionGroupWidget();
    OptionGroupWidget(const OptionGroupWidget&) = delete;
    OptionGroupWidget& operator=(const OptionGroupWidget&) = delete;

private:
    std::shared_ptr<TextEditingController> m_titleText; // the registry's, kept while the editor lives
    std::shared_ptr<TextEditingController> m_descText;

public:
    fw::FormField& titleField;
    fw::FormField& descField;
    fw::FormField selectionTypeField;
    fw::FormField minSelField;
    fw::FormField maxSelField;

    std::vector<fw::FormField*> getFieldsForValidation(const QString& selectionType);
};

struct OptionItemWidget {
    OptionItem item;
    int index = 0;
    std::shared_ptr<fw::FormField> itemNameField = std::make_shared<fw::FormField>();
    std::shared_ptr<fw::FormField> itemPriceField = std::make_shared<fw::FormField>();
    std::shared_ptr<fw::FormField> itemDescField = std::make_shared<fw::FormField>();
    std::shared_ptr<fw::FormField> itemQuantityField = std::make_shared<fw::FormField>();
};

struct LeftPanelProductRow {
    Product product;
    std::optional<CombinedVariant> combinedVariant;
    QString displayName;
    QString displayImageUrl;
    QString searchKey; // lower-cased name, product code and variant code, for the search box

    static LeftPanelProductRow make(const Product& product, std::optional<CombinedVariant> variant);
    // The row's second line: the currency label and the variant's price (the product's for a
    // whole product); none when that price is not above 0.
    std::optional<QString> priceLine() const;
};

// What the option item popup answers.
struct OptionItemPopupValue {
    QString name;
    std::optional<QString> displayName;
    QString description;
    int64_t price = 0;
    int64_t quantity = 0;
    bool isAvailable = true;
    std::optional<bool> isFree;
};

// The option item popup's fields as typed, and what its Save makes of them: the first failing
// check's message, or the value to hand back. The item's own name is never changed by the popup.
struct OptionItemPopupInput {
    QString displayName;
    QString description;
    QString price;
    QString quantity;
    bool isAvailable = true;
    bool isFree = false;

    // The fields as the popup opens on `item`: no price for -1, "0" below 1, quantity at least 1.
    static OptionItemPopupInput from(const OptionItem& item);
    std::variant<QString, OptionItemPopupValue> check(const OptionItem& item) const;
    // "Add option item" or "Edit option item", with " - <name>" when the item has one.
    static QString title(const OptionItem& item, bool editing);
};

// The catalogue the editor lists; the program's reads the products area.
class OptionGroupCatalogue {
public:
    virtual ~OptionGroupCatalogue() = default;
    // Every available product of the business (general, composite, raw); none on failure.
    virtual QCoro::Task<std::optional<std::vector<Product>>> products(QString businessId) = 0;
    // Why the last read failed, in the back end's words for the user (else its technical ones);
    // empty when not known.
    virtual QString lastFailure() const { return {}; }
};

class OptionItemPopupOpener {
public:
    virtual ~OptionItemPopupOpener() = default;
    virtual QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem item, QString productId,
                                                                  std::optional<int> editIndex) = 0;
    virtual QCoro::Task<bool> confirmDelete() = 0;
};

class AddUpdateOptionGroupWithItemsWebController : public fw::Controller {
public:
    static constexpr int64_t kMaxValue = 112233445555;

    AddUpdateOptionGroupWithItemsWebController(std::shared_ptr<OptionGroupCatalogue> catalogue,
                                               std::shared_ptr<OptionItemPopupOpener> popups, QString currentProductId,
                                               std::optional<OptionGroup> editingGroup, Business business,
                                               OptionGroupPlace place = {});
    ~AddUpdateOptionGroupWithItemsWebController() override;

    const std::optional<OptionGroup> editingGroup;
    const Business business;
    const QString currentProductId;
    const OptionGroupPlace place;

    std::unique_ptr<OptionGroupWidget> groupFields;
    fw::Rx<bool> isRequired{false};
    fw::Rx<QString> selectionType{QStringLiteral("single")};
    fw::RxList<OptionItemWidget> optionItems;
    fw::Rx<bool> isLoadingFields{true};
    fw::RxList<LeftPanelProductRow> leftPanelProducts;
    fw::Rx<bool> isLoadingLeftPanelProducts{false};
    fw::Rx<QString> leftPanelSearchQuery;
    fw::Rx<int> selectedItemIndex{-1};

    void loadAllFields();
    void setValues();
    QCoro::Task<void> loadProductsForLeftPanel();
    // The catalogue read again (a product made meanwhile in another window shows up).
    QCoro::Task<void> refreshProducts();
    // Whether the search (name or code) leaves the row in the catalogue list.
    bool isShownInLeftPanel(const LeftPanelProductRow& row) const;
    void onLeftPanelSearchChanged(const QString& text) { leftPanelSearchQuery.set(text); }
    void updateSelectionType(const QString& type);
    void updateIsRequired(bool flag) { isRequired.set(flag); }
    QCoro::Task<void> openOptionItemCenterPopup(std::optional<LeftPanelProductRow> row, std::optional<int> editIndex);
    void addOptionItem(const OptionItem& proposed, const OptionItemPopupValue& value);
    void updateOptionItem(int index, const OptionItemPopupValue& value);
    QCoro::Task<void> deleteOptionItem(int index);
    void clearSelectedItem();
    bool validateAndSave();
    void updateOptionItemFromFields(int index);
    OptionGroup getOptionGroup() const;

    // The item the popup proposes for a catalogue row.
    static OptionItem proposedItem(const LeftPanelProductRow& row);

protected:
    void onInit() override;

private:
    OptionItemWidget makeRow(OptionItem item, int index) const;
    // The row's registered texts (name, description, price) for position `index`.
    void takeRegisteredFields(OptionItemWidget& row, int index) const;
    void fillRowFields(OptionItemWidget& row) const;

    std::shared_ptr<OptionGroupCatalogue> m_catalogue;
    std::shared_ptr<OptionItemPopupOpener> m_popups;
    fw::RequestGuard m_listGuard{this};
};
