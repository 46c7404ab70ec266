// The program's side of the product form's ports: rights from the session, the configuration's
// field rules, the upload counter, the program's dialogs, and the catalogue from the products area.
#pragma once

#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/shared/controllers/product_form_environment.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"

#include <functional>
#include <memory>

namespace fw {
class Navigator;
}

class RestOptionGroupCatalogue final : public OptionGroupCatalogue {
public:
    QCoro::Task<std::optional<std::vector<Product>>> products(QString businessId) override;
    QString lastFailure() const override { return *m_lastFailure; }

private:
    // Shared with a read still running, which may outlive this catalogue.
    std::shared_ptr<QString> m_lastFailure = std::make_shared<QString>();
};

class RestRawMaterialCatalogue final : public RawMaterialCatalogue {
public:
    QCoro::Task<std::optional<std::vector<Product>>> availableRawMaterials(QString businessId) override;
    QCoro::Task<std::optional<std::vector<Product>>> allRawMaterials(QString businessId) override;
    QString lastFailure() const override { return *m_lastFailure; }

private:
    // Shared with a read still running, which may outlive this catalogue.
    std::shared_ptr<QString> m_lastFailure = std::make_shared<QString>();
};

// The pickers as pages of their own on the narrow layouts; each resolves to the choice, or none
// on back.
struct ProductFormMobileNavigation {
    static QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openSelectRawProducts(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous, int selectedIndex,
                          Business business);
    static QCoro::Task<std::optional<std::pair<Category, SubCategory>>> openSelectSubCategory(fw::Navigator& navigator,
                                                                                              Business business);
};

// The category link of a saved product over the business area of the back end.
QCoro::Task<std::optional<Business>> linkProductCategoryToBusiness(Business business, Product saved);
// Links a picked category and sub-category to the business (BusinessOperationsRemote's ensure).
QCoro::Task<void> linkCategoryToBusiness(Business business, Category category, SubCategory subCategory);

class AppProductFormEnvironment final : public ProductFormEnvironment {
public:
    // The form closes by going back on `navigator`, or, when `close` is given (a form shown in a
    // pop-up over another screen), through it.
    explicit AppProductFormEnvironment(fw::Navigator* navigator, std::function<void(std::any)> close = nullptr)
        : m_navigator(navigator), m_close(std::move(close))
    {}

    bool hasTaskPermission(const QString& task, const Business& business) const override;
    std::optional<QString> taskErrorMessage(const QString& task, const Business& business) const override;
    bool isSystemAdmin() const override;
    bool inventoryCheckEnabled(const Business& business) const override;
    bool hasPendingUploads() const override;
    ProductFieldRules productFormFields() const override;
    QCoro::Task<bool> confirm(QString title, QString message, QString yes, QString no) override;
    QCoro::Task<bool> success(QString title, QString message, QString positive, QString negative) override;
    QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditor(QString currentProductId, std::optional<OptionGroup> group,
                                                                  Business business, OptionGroupPlace place) override;
    QCoro::Task<std::optional<std::vector<Product>>> openFixedItemsPicker(QString currentProductId, std::vector<Product> previous,
                                                                          Business business) override;
    QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business business, int selectedIndex,
                          QString contextLabel) override;
    QCoro::Task<std::optional<Product>> openRawMaterialQuickAdd(Business business, std::optional<Product> existing) override;
    QCoro::Task<std::optional<std::pair<Category, SubCategory>>> openSubCategoryPicker(Business business) override;
    QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openUnitPicker(QString unitId, QString subUnitId) override;
    QCoro::Task<std::optional<Business>> linkSavedProductCategory(Business business, Product saved) override;
    QCoro::Task<void> linkPickedCategory(Business business, Category category, SubCategory subCategory) override;
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString folder) override;
    QCoro::Task<std::optional<QString>> uploadImageFile(QString path, QString folder) override;
    void closeForm(std::any result) override;

    // Reads the "productFormFields" map of the configuration's form fields.
    static ProductFieldRules readRules(const jsonio::Object& formFieldsConfig);

private:
    // The form's own navigator, else the program's: what the pickers open over and the form closes on.
    fw::Navigator* formNavigator() const;

    fw::Navigator* m_navigator;
    std::function<void(std::any)> m_close;
};
