'use strict';
// What a product is made of, checked as a careful server would: the raw materials a composite
// product lists must be raw materials of the product's own business, and each ingredient's
// price, unit and name come from the stored raw material, not from the client. A raw material
// since deleted keeps its ingredient as sent (a recipe is not broken by a deletion), priced at no
// less than 0. Also the filters of the product listing the pickers read.

const { validationError } = require('./http_util');

const isWhole = (v) => Number.isSafeInteger(v);

// Keeps the products that match the listing's filters: "productType" (one code or a comma list)
// and "isCurrentlyAvailable" ("true" or "false"; a record without the flag counts as available).
function filterProductList(products, query) {
  const typeText = (query.get('productType') || '').trim();
  const types = typeText ? new Set(typeText.split(',').map((t) => t.trim()).filter(Boolean)) : null;
  const availableText = (query.get('isCurrentlyAvailable') || '').trim();
  const available = availableText === 'true' ? true : availableText === 'false' ? false : null;
  // The approval listing's tabs: inactive ("02") and waiting for approval ("10") products.
  const status = (query.get('status') || '').trim();
  const approval = (query.get('approvalStatus') || '').trim();
  // The desktop reservations screen asks for flagged reservation deals only.
  const dealText = (query.get('isReservationDeal') || '').trim();
  const deal = dealText === 'true' ? true : dealText === 'false' ? false : null;
  return products.filter((p) => (!types || types.has(p.productType || 'G'))
    && (deal === null || (p.isReservationDeal === true) === deal)
    && (available === null || (p.isCurrentlyAvailable !== false) === available)
    && (!status || (p.status || '01') === status)
    && (!approval || (p.approvalStatus || '01') === approval));
}

// Checks and re-prices the ingredients of `body` (product level and every variant) in place;
// throws a validation error naming each ingredient that is not one of the business's raw materials.
function settleComponents(store, businessId, body) {
  const errors = {};
  const products = store.state.products || [];
  const settle = (list, at) => {
    if (list === undefined) return list;
    if (!Array.isArray(list)) {
      errors[at] = 'must be a list';
      return list;
    }
    return list.map((item, i) => {
      const where = `${at}[${i}]`;
      if (!item || typeof item !== 'object' || typeof item.productId !== 'string' || !item.productId.trim()) {
        errors[`${where}.productId`] = 'is required';
        return item;
      }
      if (!isWhole(item.quantity) || item.quantity < 1) errors[`${where}.quantity`] = 'must be a whole number of 1 or more';
      const stored = products.find((p) => p.id === item.productId);
      if (!stored) return { ...item, sellingPrice: isWhole(item.sellingPrice) && item.sellingPrice > 0 ? item.sellingPrice : 0 };
      if (stored.businessId !== businessId || stored.productType !== 'RM') {
        errors[`${where}.productId`] = 'is not a raw material of this business';
        return item;
      }
      return {
        ...item,
        productName: stored.productName,
        unitCode: stored.unitCode || '',
        sellingPrice: isWhole(stored.sellingPrice) && stored.sellingPrice > 0 ? stored.sellingPrice : 0,
      };
    });
  };
  const out = { ...body };
  if (out.compositeProducts !== undefined) out.compositeProducts = settle(out.compositeProducts, 'compositeProducts');
  const variants = out.variations && Array.isArray(out.variations.combinedVariants) ? out.variations.combinedVariants : null;
  if (variants) {
    out.variations = {
      ...out.variations,
      combinedVariants: variants.map((v, vi) => (v && typeof v === 'object' && v.compositeProducts !== undefined
        ? { ...v, compositeProducts: settle(v.compositeProducts, `variations.combinedVariants[${vi}].compositeProducts`) }
        : v)),
    };
  }
  if (Object.keys(errors).length) throw validationError(errors);
  return out;
}

module.exports = { filterProductList, settleComponents };
