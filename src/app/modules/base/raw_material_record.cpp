#include "app/modules/base/raw_material_record.h"

namespace raw_materials {

Product saveRecord(Product record, const QString& name, int64_t price, const QString& businessId)
{
    record.productName = name;
    record.sellingPrice = price;
    record.originalPrice = -1;
    record.productType = QStringLiteral("RM");
    record.businessId = businessId;
    record.variations = ProductVariations::empty();
    record.compositeProducts.clear();
    record.fixedItems.clear();
    record.sellOnline = false;
    record.taxApplied = false;
    record.usedAsAddOns = false;
    record.isPopular = false;
    return record;
}

} // namespace raw_materials
