// Adding or changing a raw material in place of the full product form: a name, the price of
// exactly one unit, the unit, whether it is available, and whether the till may sell it on its
// own. The checks run in order and the first failure is the message; a save goes through the
// shared product save steps and hands back what the back end stored.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class ImagePickerSource;

class RawMaterialQuickAdd {
public:
    static constexpr int64_t kMaxPrice = 112233445555;

    // `existing` none (or with an empty id): a new raw material.
    RawMaterialQuickAdd(Business business, std::optional<Product> existing, std::shared_ptr<ImagePickerSource> imagePicker = {});

    const bool isCreate;
    QString name;
    QString priceText;
    QString unitCode; // a sub-unit id
    bool isAvailable = true;
    bool sellAsIndividual = false;
    // The material's pictures: a new upload replaces them all with the one uploaded; an edited
    // material keeps the ones it came with until then.
    fw::Rx<QStringList> imageUrls;
    fw::Rx<bool> isSaving{false};

    QString title() const { return isCreate ? QStringLiteral("Add New Raw Material") : QStringLiteral("Update Raw Material"); }
    // "Rs. 120 for 1 Kilogram (kg) of Sugar"; empty until a price and a unit are there.
    QString pricePreview(const QString& unitLabel) const;
    // The first refusal, or none.
    std::optional<QString> check() const;
    // The stored product, or none with the error toast shown.
    QCoro::Task<std::optional<Product>> save();
    // Picks, uploads into the business's product pictures and keeps the stored one; the form is
    // held until the upload ends, so closing the pop-up meanwhile loses nothing else.
    static QCoro::Task<void> captureImage(std::shared_ptr<RawMaterialQuickAdd> form);
    void removeImage() { imageUrls.set(QStringList()); }

private:
    Business m_business;
    Product m_product;
    std::shared_ptr<ImagePickerSource> m_imagePicker;
};
