// A deal: a bundle of fixed products with optional extras sold for one price; both a
// catalogue item and, with its selected quantity, a cart line.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/category.h"
#include "app/models/observable_field.h"
#include "app/models/optional_product_info.h"
#include "app/models/product.h"
#include "app/models/reviews.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// A new member must also go into the described list in deal.cpp, or the field reader and writer
// pass it over.
struct Deal {
    QString id;
    QDateTime createdDate;
    QString name;
    QString businessId;
    QString businessName;
    QString currentState;
    QString inventoryState;
    QString description;
    QString status;
    QString approvalStatus;
    QString categoryId;
    SubCategory subCategory;
    QStringList imageUrls;
    int64_t originalPrice = 0;
    int64_t sellingPrice = 0;
    int64_t buyingPrice = 0;
    int64_t stock = 0;
    // Reached through value(); the map holds it as a plain number, so the reader and writer treat
    // it apart from the other members.
    ObservableField<int64_t> selectedQuantity{0};
    // Written under its own key, apart from selectedQuantity, so both survive a round trip.
    int64_t initialOrderQty = 0;
    QString orderModificationTag;
    QString code;
    QString barCode;
    bool sellOnline = false;
    bool taxApplied = false;
    int64_t orderIndex = 0;
    int64_t categoryOrderIndex = 0;
    std::vector<Product> fixedProducts;
    std::vector<OptionalProductInfo> optionalProductsInfo;
    Rating rating;
    std::vector<Reviews> reviews;

    static Deal fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    // A null QString when there are no images; the check is needed because front() on an empty
    // list is undefined.
    QString firstImage() const { return imageUrls.isEmpty() ? QString() : imageUrls.front(); }
};
