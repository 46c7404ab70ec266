// The raw-material quick add: a compact pop-up that creates a raw material ("RM"), or edits one,
// without the full product form: name, the price of exactly one unit, the unit, availability,
// sale on its own and a picture. It works on its own copy of the record, so a cancelled or
// failed save leaves the caller's record as it was, and it hands back what the back end stored.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "app/models/unit.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class ProductFormEnvironment;

class AddRawMaterialWebPopupController : public fw::Controller {
public:
    using Close = std::function<void(std::optional<Product>)>;

    // Creating unless `existing` has an id.
    AddRawMaterialWebPopupController(std::shared_ptr<ProductFormEnvironment> environment, Business business,
                                     std::optional<Product> existing);
    ~AddRawMaterialWebPopupController() override;

    Close close;
    const Business business;
    const bool isCreate;
    Product product; // the copy being edited

    fw::RxList<QString> imageUrls;
    fw::Rx<bool> isAvailable{true};
    fw::Rx<bool> sellAsIndividual{false};
    fw::Rx<bool> isSaving{false};
    fw::Rx<QString> pricePerUnitPreview;
    fw::FormField nameField;
    fw::FormField priceField;
    fw::FormField unitField;

    QString title() const;
    QString saveLabel() const;
    // The name of the sub-unit of the record's unit code; empty when it has none.
    QString selectedUnitDisplayLabel() const;
    void refreshPricePerUnitPreview();
    QCoro::Task<void> selectProductUnit();
    QCoro::Task<void> handleImageCapture();
    void removeImage();
    // Checks (right, fields, unit, price), fills the record, saves and closes with the stored one.
    QCoro::Task<void> save();
    void cancel();

private:
    bool mayWrite() const;
    std::shared_ptr<ProductFormEnvironment> m_env;
    fw::SubscriptionBag m_listeners;
};
