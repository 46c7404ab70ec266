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

#include <functional>
#include <memory>

// How a catalogue row or cart line id reads. A line id is a product id, optionally followed by
// "_" and a variant id, optionally followed by "_opt_" and a hash of the chosen options.
namespace pos_line_id {
// The id cut before the first "_opt_" (the whole id when it holds none).
QString canonicalId(const QString& lineId);
// For an id with "_" but without "_opt_": the part before the first "_"; else the canonical id.
QString baseProductId(const QString& lineId);
// The same part, as a view into `lineId`.
QStringView baseProductIdView(QStringView lineId);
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
//
// A row over a stored product points into the catalogue snapshot it came from (which it keeps
// alive; a snapshot never changes) and makes its products only when they are first read: opening
// a catalogue of tens of thousands groups pointers, and only the tiles painted or tapped are ever
// made. Its ids and search fields are read from the stored product without making them.
class PosCatalogueRow {
public:
    using Catalogue = std::shared_ptr<const std::vector<Product>>;

    // A row holding `products` (never empty).
    PosCatalogueRow(std::vector<Product> products, bool isList, QString baseId = {});
    // The row of `stored`, one of `catalogue`'s products that makes a listing group of at least one
    // product (Product::listingGroupSize): its group, every product at quantity 0.
    PosCatalogueRow(Catalogue catalogue, const Product& stored, QString baseId);

    bool isList = false;
    QString baseId; // the base product id the row groups under

    // The row's products, made on the first read (from any thread).
    const std::vector<Product>& products() const;
    const Product& front() const { return products().front(); }
    const Product* product() const { return isList ? nullptr : &front(); }
    size_t size() const;
    // The id of the first product and the ids and search fields of all, without making them.
    QString frontId() const;
    std::vector<Product::ListingEntry> entries() const;
    // Whether `test` holds for the id of one of the products, without making them.
    bool anyProductId(const std::function<bool(QStringView)>& test) const;

private:
    struct Lazy;
    std::vector<Product> m_products;
    std::shared_ptr<Lazy> m_lazy;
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
