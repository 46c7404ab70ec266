// The one sale the point of sale builds at a time, and the catalogue state its screens share:
// the catalogue screen, the product pop-up, the order panel, the checkout and the status dialogs
// all read and change this holder instead of passing the order along. It lives in the service
// registry, so each test starts from a fresh one.
#pragma once

#include "app/models/order.h"
#include "app/models/product.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <memory>

// How a catalogue row or cart line id reads. A line id is a product id, optionally followed by
// "_" and a variant id, optionally followed by "_opt_" and a hash of the chosen options.
namespace pos_line_id {
// The id cut before the first "_opt_" (the whole id when it holds none).
QString canonicalId(const QString& lineId);
// For an id with "_" but without "_opt_": the part before the first "_"; else the canonical id.
QString baseProductId(const QString& lineId);
} // namespace pos_line_id

// The quantity text field of one catalogue product or cart line. A screen may still hold one
// after the sale was cleared; it then reads as disposed and is no longer the sale's field.
class QuantityField : public fw::FormField {
public:
    using fw::FormField::FormField;
    void dispose()
    {
        m_disposed = true;
        enabled.set(false);
    }
    bool isDisposed() const { return m_disposed; }

private:
    bool m_disposed = false;
};

// One tile of the catalogue: a product, or the products of one base product (its variants).
// Rows are immutable and shared: the All tab and a product's own tab hold the same row, and the
// screens hold the rows they show, so a catalogue of thousands is never copied to be shown.
struct PosCatalogueRow {
    std::vector<Product> products; // never empty
    bool isList = false;
    QString baseId; // the base product id the row groups under

    const Product* product() const { return isList ? nullptr : &products.front(); }
};
using PosCatalogueRowPtr = std::shared_ptr<const PosCatalogueRow>;

class OfflineOrderUtilTest {
public:
    // The rows of one tab, one per base product id (the product itself, or one per variant).
    using BucketProducts = std::vector<PosCatalogueRowPtr>;
    static inline const QString kAllSubCategories = QStringLiteral("AllSubCategories");
    static inline const QString kRawItemsSubCategory = QStringLiteral("RawItemsSubCategory");

    static std::shared_ptr<OfflineOrderUtilTest> getInstance();

    Order orderBeforeModification;
    fw::Rx<Order> currentOrder;
    fw::RxMap<QString, BucketProducts> catalogueBuckets;
    fw::RxMap<QString, std::shared_ptr<QuantityField>> quantityControllers;
    fw::RxMap<QString, Product> selectedProducts;
    bool allowOnlyAdditionsInModification = false;

    // Starts a new sale: empty orders and maps; every quantity field handed out so far is disposed.
    void clear();

    // An order opened for modification keeps its original in orderBeforeModification.
    bool isModifyingOrder() const { return !orderBeforeModification.id.isEmpty(); }
    // The quantity the line had when the order was opened for modification, matched by its id or
    // by its canonical id; 0 when the line is new.
    int64_t quantityBeforeModification(const QString& lineId) const;
    // While only additions are allowed, a line may not fall below what the order already held.
    bool refusesQuantity(const QString& lineId, int64_t quantity) const;
    static inline const QString kOnlyAdditionsText = QStringLiteral("Cannot remove items. Only additions allowed.");

    OfflineOrderUtilTest();

private:
    void resetState();
};
