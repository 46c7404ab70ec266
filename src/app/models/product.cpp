/*
 * Reads a product from its JSON form, writes it back, and derives copies, a debug text and a price
 * from it. fromMap() first fills the described members and then the ones with rules of their own,
 * calling itself for nested products. toMap() is its counterpart, and clone() is one passed
 * through the other. A product in listing form carries its stored record, and completed() reads
 * that record whenever the whole product is needed, which toMap() relies on.
 */
#include "app/models/product.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The product's plain members: texts strict, the creation date by the timestamp rule, prices and
// stock coerced, flags strict. The expiry, sub-category, images, alert, quantity, promo flag,
// position, lists, rating, variations, trimmed texts and the deal's members keep readers of
// their own, in their place; the writer stays explicit, as the product has more members than one
// description holds.
BOOST_DESCRIBE_STRUCT(Product, (),
                      (id, createdDate, productName, baseCatalogProductName, displayName, businessId, businessName, productType,
                       currentState, inventoryState, description, status, categoryId, businessType, approvalStatus,
                       perHourService, isSelected, sellingPrice, originalPrice, buyingPrice, stock, unitCode, code, barCode,
                       batchNumber, shelfNumber, sellOnline, isCurrentlyAvailable, taxApplied, usedAsAddOns, isPopular,
                       isAnyVariationSelected, sellRawProductAsIndividual))

namespace {

// The written form of a default sub-category, used as input where a product has none.
Object blankSubCategoryMap()
{
    return SubCategory().toMap();
}

} // namespace

// The clock is read once, so both dates are equal. hasExpiryDate stays false: the expiry date is
// only a filler until that flag is set.
Product Product::empty()
{
    Product p;
    p.createdDate = fw::Clock::instance().now().toUTC();
    p.expiryDate = p.createdDate;
    return p;
}

// Reading does not return early on a failure, so a failed read can still give a partly filled
// product. The caller must check the status before it uses the result.
Product Product::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Product p;
    readFields<CoercedTimestampRules>(r, p);
    // A null date counts as not set, which is how toMap() marks a product without one. The date
    // then holds the current time, so hasExpiryDate must be checked before the date is used. The
    // second flag remembers the state at loading and is not touched again here.
    p.hasExpiryDate = r.isSet("expiryDate");
    p.hadExpiryDateOnLoad = p.hasExpiryDate;
    p.expiryDate = p.hasExpiryDate ? r.timestamp("expiryDate") : fw::Clock::instance().now().toUTC();
    {
        // The inner block ends the scope before the next member is read, so a later failure is not
        // placed under "subCategory". A missing sub-category, or one that is not a map, is read
        // from the blank form and so gets the values a blank one reads back with.
        ReadStatus::Scope scope(status, "subCategory");
        const Value* sub = r.find("subCategory");
        p.subCategory = (sub && sub->is_object()) ? SubCategory::fromMap(sub->get_object(), status)
                                                  : SubCategory::fromMap(blankSubCategoryMap(), status);
    }
    // Accepts a list or one lone text, which becomes a list of one. Empty texts are dropped, so
    // firstImage() does not stop at a blank entry; a value of any other kind gives no images.
    if (const Value* images = r.find("imageUrls")) {
        if (const Array* list = images->if_array()) {
            for (const Value& item : *list) {
                const QString t = textForm(item);
                if (!t.isEmpty())
                    p.imageUrls.append(t);
            }
        } else if (const auto* s = images->if_string()) {
            const QString t = toQString(*s).trimmed();
            if (!t.isEmpty())
                p.imageUrls.append(t);
        }
    }
    // Absent gives no alert (-1); a value that does not parse gives 0.
    p.lowInventoryAlert = r.isSet("lowInventoryAlert") ? r.coerceInt("lowInventoryAlert", 0) : -1;
    int64_t qty = 0;
    // The first key that is set decides, even when its value is 0: a "selectedQuantity" of 0
    // beside a "quantity" of 3 gives 0. With none of them set the quantity is 0.
    for (const char* key : {"selectedQuantity", "quantity", "requiredQuantity"}) {
        if (r.isSet(key)) {
            qty = r.coerceInt(key, 0);
            break;
        }
    }
    p.selectedQuantity = ObservableField<int64_t>(qty);
    p.discountAppliedUsingPromo = ObservableField<bool>(r.strictBool("discountAppliedUsingPromo"));
    p.orderIndex = r.strictInt("orderIndex");
    if (const Array* list = r.optionalList("compositeProducts"))
        p.compositeProducts =
            readObjectList<CompositeProductInfo>(*list, "compositeProducts", status, &CompositeProductInfo::fromMap);
    {
        ReadStatus::Scope scope(status, "rating");
        if (const Object* m = r.optionalMap("rating"))
            p.rating = Rating::fromMap(*m, status);
    }
    {
        // The variations reader is handed the id and name of the product they belong to, taken
        // from the map itself.
        const QString pid = r.anyText("id");
        const QString pname = r.anyText("productName");
        if (const Object* m = r.optionalMap("variations")) {
            ReadStatus::Scope scope(status, "variations");
            p.variations = ProductVariations::fromMap(*m, pid, pname, status);
        }
    }
    // Option groups never fail the product: a bad list gives none.
    if (const Value* groups = r.find("optionGroups"); groups && groups->is_array()) {
        // A status of its own keeps a bad group from failing the product through the caller's
        // status.
        ReadStatus groupStatus;
        p.optionGroups = readObjectList<OptionGroup>(groups->get_array(), "optionGroups", groupStatus, &OptionGroup::fromMap);
        // Groups read before the failure are dropped as well: one bad group among three leaves
        // none, not two.
        if (!groupStatus.ok()) {
            p.optionGroups.clear();
            qCDebug(lcModels).noquote() << "Product.fromMap: failed to parse optionGroups:" << groupStatus.message();
        }
    }
    // The same rule as for the option groups, but without a log line. After a failure
    // unitPriceWithOptions() finds no chosen options and gives the plain selling price.
    if (const Value* groups = r.find("selectedOptionGroups"); isSet(groups)) {
        ReadStatus groupStatus;
        if (groups->is_array())
            p.selectedOptionGroups =
                readObjectList<OptionGroup>(groups->get_array(), "selectedOptionGroups", groupStatus, &OptionGroup::fromMap);
        if (!groupStatus.ok())
            p.selectedOptionGroups.clear();
    }
    if (const Array* list = r.optionalList("fixedItems")) {
        // Stops at the first failure, including one recorded before this list was reached. Unlike
        // a bad option group, an entry that is not a map fails the whole product.
        for (size_t i = 0; i < list->size() && status.ok(); ++i) {
            ReadStatus::Scope scope(status, "fixedItems", i);
            const Object* item = (*list)[i].if_object();
            if (!item) {
                status.fail(QStringLiteral("expected a map"));
                break;
            }
            // A map holding only a non-null "id" refers to a product by id.
            if (item->size() == 1 && item->begin()->key() == "id" && !item->begin()->value().is_null()) {
                // Only the id is known here, and the rest stays at its default: such an item has a
                // selling price of -1 until the product is looked up by its id. Reading the map
                // with fromMap() would apply the reader's rules for missing keys instead.
                Product ref = Product::empty();
                ref.id = textForm(item->begin()->value());
                p.fixedItems.push_back(std::move(ref));
            } else {
                p.fixedItems.push_back(Product::fromMap(*item, status));
            }
        }
    }
    p.specialInstructions = r.trimmedText("specialInstructions");
    p.ifNotAvailableOption = r.trimmedText("ifNotAvailableOption");
    p.workflowLineExtras = r.trimmedText("workflowLineExtras");
    p.initialOrderQty = r.intOrParsedText("initialOrderQty");
    p.orderModificationTag = r.trimmedText("orderModificationTag");
    p.isReservationDeal = r.strictBool("isReservationDeal");
    p.reservationDealCategory = r.text("reservationDealCategory");
    // Entries holding only an id get no special treatment here; each goes through fromMap().
    if (const Array* list = r.optionalList("reservationDealProducts"))
        p.reservationDealProducts = readObjectList<Product>(*list, "reservationDealProducts", status, &Product::fromMap);
    if (const Object* m = r.optionalMap("reservationRules")) {
        ReadStatus::Scope scope(status, "reservationRules");
        p.reservationRules = ReservationRules::fromMap(*m, status);
    }
    p.isTimeDealProduct = r.exactlyTrue("isTimeDealProduct");
    // Read whatever isTimeDealProduct says, so a product whose deal is switched off keeps its
    // schedule. No status is passed, so a schedule cannot fail the product.
    if (const Object* m = r.optionalMap("timeDealSchedule"))
        p.timeDealSchedule = TimeDealSchedule::fromMap(*m);
    return p;
}

// The keys must stay in step with fromMap(): a member written here but not read there, or the
// other way round, is lost in clone(). The call to completed() ends because its result never
// carries a stored record.
Object Product::toMap() const
{
    // A listing form writes the whole product it stands for, never the part of it that was read.
    if (storedRecord)
        return completed().toMap();
    Object m;
    // Room for the 57 keys written below; a new key should raise the number, or the map may have
    // to grow while it is filled.
    m.reserve(57);
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["expiryDate"] = timestampValue(expiryDate);
    m["productName"] = str(productName);
    m["baseCatalogProductName"] = str(baseCatalogProductName);
    m["displayName"] = str(displayName);
    m["businessId"] = str(businessId);
    m["businessName"] = str(businessName);
    m["productType"] = str(productType);
    m["currentState"] = str(currentState);
    m["inventoryState"] = str(inventoryState);
    m["description"] = str(description);
    m["status"] = str(status);
    m["categoryId"] = str(categoryId);
    m["businessType"] = str(businessType);
    m["approvalStatus"] = str(approvalStatus);
    m["perHourService"] = perHourService;
    m["isSelected"] = isSelected;
    m["subCategory"] = subCategory.toMap();
    m["imageUrls"] = textList(imageUrls);
    m["sellingPrice"] = sellingPrice;
    m["originalPrice"] = originalPrice;
    m["buyingPrice"] = buyingPrice;
    m["stock"] = stock;
    m["lowInventoryAlert"] = lowInventoryAlert;
    m["unitCode"] = str(unitCode);
    m["selectedQuantity"] = selectedQuantity.value();
    m["discountAppliedUsingPromo"] = discountAppliedUsingPromo.value();
    m["code"] = str(code);
    m["barCode"] = str(barCode);
    m["shelfNumber"] = str(shelfNumber);
    m["batchNumber"] = str(batchNumber);
    m["sellOnline"] = sellOnline;
    m["isCurrentlyAvailable"] = isCurrentlyAvailable;
    m["taxApplied"] = taxApplied;
    m["usedAsAddOns"] = usedAsAddOns;
    m["isPopular"] = isPopular;
    m["isAnyVariationSelected"] = isAnyVariationSelected;
    m["sellRawProductAsIndividual"] = sellRawProductAsIndividual;
    m["orderIndex"] = orderIndex;
    m["compositeProducts"] = recordMaps(compositeProducts);
    m["rating"] = rating.toMap();
    m["variations"] = variations.toMap();
    m["optionGroups"] = recordMaps(optionGroups);
    m["selectedOptionGroups"] = recordMaps(selectedOptionGroups);
    m["fixedItems"] = recordMaps(fixedItems);
    m["specialInstructions"] = str(specialInstructions);
    m["workflowLineExtras"] = str(workflowLineExtras);
    m["initialOrderQty"] = initialOrderQty;
    m["orderModificationTag"] = str(orderModificationTag);
    m["ifNotAvailableOption"] = str(ifNotAvailableOption);
    m["isReservationDeal"] = isReservationDeal;
    m["reservationDealCategory"] = str(reservationDealCategory);
    m["reservationDealProducts"] = recordMaps(reservationDealProducts);
    // Without rules the key is still written, as null, and reads back as no rules. The time deal's
    // schedule follows the same pattern.
    m["reservationRules"] = reservationRules ? Value(reservationRules->toMap()) : Value(nullptr);
    m["isTimeDealProduct"] = isTimeDealProduct;
    m["timeDealSchedule"] = timeDealSchedule ? Value(timeDealSchedule->toMap()) : Value(nullptr);
    // A product without an expiry date says so, so that its copies keep hasExpiryDate false.
    if (!hasExpiryDate)
        m["expiryDate"] = nullptr;
    return m;
}

// The copy is not the same as a plain one. Its hadExpiryDateOnLoad takes the present
// hasExpiryDate, a product without an expiry date gets the current time as filler, and a listing
// form comes back as the whole product.
Product Product::clone() const
{
    ReadStatus status;
    Product copy = fromMap(toMap(), status);
    // Our own form always reads back; a failure here is a programming error.
    Q_ASSERT(status.ok());
    return copy;
}

// The result has no stored record in any case, which toMap() needs to avoid calling itself without
// end. When the record reads, the listing form's own fields are not merged in, so a change must be
// made on the completed product. The record is parsed again on each call, so keep the result when
// several fields are needed.
Product Product::completed() const
{
    if (!storedRecord)
        return *this;
    if (const auto parsed = parseText(*storedRecord); parsed && parsed->is_object()) {
        ReadStatus status;
        Product whole = fromMap(parsed->get_object(), status);
        if (status.ok())
            return whole;
    }
    // The record did not read, so the listed fields are all there is. Dropping the record makes
    // the copy count as a whole product from here on.
    Product listed = *this;
    listed.storedRecord.reset();
    return listed;
}

// Not every member is printed: the option groups, fixed items, low stock alert and deal members
// are left out. A listing form prints the fields it has, without reading its stored record.
QString Product::toString() const
{
    return DebugText("Product")
        .add("id", id)
        .add("createdDate", createdDate)
        .add("expiryDate", expiryDate)
        .add("productName", productName)
        .add("displayName", displayName)
        .add("businessId", businessId)
        .add("businessName", businessName)
        .add("productType", productType)
        .add("currentState", currentState)
        .add("inventoryState", inventoryState)
        .add("description", description)
        .add("status", status)
        .add("categoryId", categoryId)
        .add("businessType", businessType)
        .add("approvalStatus", approvalStatus)
        .add("perHourService", perHourService)
        .add("isSelected", isSelected)
        .add("subCategory", subCategory.toString())
        .add("imageUrls", imageUrls)
        .add("sellingPrice", sellingPrice)
        .add("originalPrice", originalPrice)
        .add("buyingPrice", buyingPrice)
        .add("stock", stock)
        .add("unitCode", unitCode)
        .add("selectedQuantity", selectedQuantity.value())
        .add("discountAppliedUsingPromo", discountAppliedUsingPromo.value())
        .add("code", code)
        .add("barCode", barCode)
        .add("batchNumber", batchNumber)
        .add("shelfNumber", shelfNumber)
        .add("sellOnline", sellOnline)
        .add("isCurrentlyAvailable", isCurrentlyAvailable)
        .add("taxApplied", taxApplied)
        .add("usedAsAddOns", usedAsAddOns)
        .add("isAnyVariationSelected", isAnyVariationSelected)
        .add("sellRawProductAsIndividual", sellRawProductAsIndividual)
        .add("compositeProducts", debugList(compositeProducts))
        .add("rating", rating.toString())
        .add("variations", variations.toString())
        .done();
}

// A base name of only spaces counts as missing. The base name comes back trimmed, the product name
// as it stands.
QString Product::posListingSearchName() const
{
    const QString base = baseCatalogProductName.trimmed();
    return base.isEmpty() ? productName : base;
}

QString Product::getUnitLabel(const std::vector<Unit>& units) const
{
    return Unit::subUnitName(units, unitCode);
}

// Prices one unit and leaves selectedQuantity out. Only the chosen groups count, not the offered
// optionGroups. With a selling price of 500, an option of 50 taken twice and one of 30 with
// quantity 0, the result is 500 + 100 + 30 = 630.
int64_t Product::unitPriceWithOptions() const
{
    int64_t total = sellingPrice;
    for (const auto& g : selectedOptionGroups)
        for (const auto& o : g.options)
            if (o.isSelected && o.isAvailable && !o.isFree)
                total += o.price * (o.quantity > 0 ? o.quantity : 1);
    return total;
}
