'use strict';
// Removing a product of a business together with what is kept about it: its waste records, its
// stock ledger lines and its customers' reviews of it, kept under each of its variations' keys, or
// under its own id when it has no variations (the stock itself lives on the product record and
// goes with it). Unlike a deletion
// with backup nothing is kept for a later restore; instead the whole removal is one commit: every
// step is undone when a later one fails, and so is everything when the save fails, so a product
// is either removed with all its data or left exactly as it was. The tills' catalogue sync hears
// of the removal as of any deletion.
// A business may also lose all its general and composite products at once, again in one commit.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { atomicallyIn, refusal } = require('./deletions');
const { requireTask } = require('./task_rights');

const text = (v) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));
const variantsOf = (product) => (product && product.variations && Array.isArray(product.variations.combinedVariants)
  ? product.variations.combinedVariants : []);
// A review of a line names the line's product key first: "<product id>" or "<product id>_<variation
// id>", with "_opt_" and its options after it.
const reviewedKeyOf = (itemId) => text(itemId).split('_opt_')[0];

// The keys the product's data is kept under: "<product id>_<variation id>" for every variation it
// has, or the product's own id when it has none. Stock, waste and reviews of a product sold by its
// variations are kept against the variation, so its own id names none of them.
function keysFor(productId, variationIds) {
  const ids = variationIds.filter((v) => v !== '');
  return ids.length ? ids.map((v) => `${productId}_${v}`) : [productId];
}
const keysOf = (product) => keysFor(product.id, variantsOf(product).filter(isPlainObject).map((v) => text(v.id)));

function createProductRemovals(store, catalogue, { fault = () => {} } = {}) {
  const atomically = atomicallyIn(store, fault);

  // Takes every record of `listName` that `matches` out of the list; the undo puts each back at
  // its place.
  function removeFrom(listName, matches, counts) {
    return () => {
      const list = store.state[listName];
      if (!Array.isArray(list)) {
        counts[listName] = 0;
        return () => {};
      }
      const removed = [];
      for (let i = list.length - 1; i >= 0; i -= 1) if (matches(list[i])) removed.push([i, list.splice(i, 1)[0]]);
      counts[listName] = removed.length;
      return () => removed.reverse().forEach(([i, record]) => list.splice(i, 0, record));
    };
  }

  // The data kept about a product of the business that is already gone (removed elsewhere while
  // the caller's list still showed it): the caller names its variations, as its list had them.
  function removeDataOfGoneProduct(productId, businessId, variationIds) {
    const keys = new Set(keysFor(productId, variationIds));
    const counts = {};
    const result = { success: false, productId, error: null, message: '' };
    try {
      atomically(linkedDataSteps(businessId, keys, counts));
    } catch (err) {
      return { ...result, error: err.message, message: `Error during deletion: ${err.message}` };
    }
    return { ...result, success: true, message: 'Product deleted successfully', removed: countsOf(counts) };
  }

  const ofBusiness = (businessId) => (r) => isPlainObject(r) && text(r.businessId) === businessId;
  function linkedDataSteps(businessId, keys, counts) {
    const own = ofBusiness(businessId);
    return [
      ['wastes', removeFrom('wastes', (r) => own(r) && keys.has(text(r.productId)), counts)],
      ['inventoryHistory', removeFrom('inventoryHistory', (r) => own(r) && keys.has(text(r.productId)), counts)],
      ['reviews', removeFrom('reviews', (r) => own(r) && r.featureType === 'item' && keys.has(reviewedKeyOf(r.itemId)), counts)],
    ];
  }
  const countsOf = (counts) => ({ wastes: counts.wastes, inventoryHistory: counts.inventoryHistory, reviews: counts.reviews });

  function removeProductWithData(productId, businessIdGiven, variationIds = []) {
    if (productId === '') return refusal('Product ID cannot be empty', 'INVALID_PRODUCT_ID');
    const businessId = text(businessIdGiven).trim();
    if (businessId === '') return refusal('Business ID is required', 'INVALID_BUSINESS_ID');
    const products = store.state.products || [];
    const product = products.find((p) => p.id === productId);
    const removedHere = (store.state.catalogueTombstones || []).some((t) => t.id === productId && text(t.businessId) === businessId);
    if (!product && removedHere) return removeDataOfGoneProduct(productId, businessId, variationIds);
    // A product of another business than the one named is not found.
    if (!product || text(product.businessId) !== businessId) return refusal('Product not found', 'PRODUCT_NOT_FOUND');
    if (product.productType === 'RM') return refusal('Coming soon', 'RAW_MATERIAL_REMOVAL_UNAVAILABLE');
    if (product.productType !== 'G' && product.productType !== 'CP') return refusal('This product type is not removed here', 'PRODUCT_TYPE_NOT_REMOVABLE');
    const keys = new Set(keysOf(product));
    const counts = {};
    const result = { success: false, productId, error: null, message: '' };
    try {
      atomically([
        ...linkedDataSteps(businessId, keys, counts),
        ['product', () => {
          const index = products.indexOf(product);
          // The catalogue's clock and deletions as they were, absent ones absent again.
          const before = ['catalogueClock', 'catalogueTombstones'].map((k) => [k, Object.hasOwn(store.state, k), store.state[k]]);
          const stamp = catalogue.nextStamp();
          products.splice(index, 1);
          store.state.catalogueTombstones = [...(store.state.catalogueTombstones || []), { id: productId, businessId, stamp }];
          store.state.catalogueClock = stamp;
          return () => {
            products.splice(index, 0, product);
            before.forEach(([k, had, v]) => { if (had) store.state[k] = v; else delete store.state[k]; });
          };
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during deletion: ${err.message}` };
    }
    return { ...result, success: true, message: 'Product deleted successfully', removed: countsOf(counts) };
  }

  // Every product of the business with the data kept about each, in one commit, so the business
  // either loses them all or keeps them all. Raw materials are not removed from here, nor products
  // of other kinds than general and composite: they stay with their data, and the result counts
  // the raw materials left.
  function removeAllProductsWithData(businessIdGiven) {
    const businessId = text(businessIdGiven).trim();
    if (businessId === '') return refusal('Business ID is required', 'INVALID_BUSINESS_ID');
    const products = store.state.products || [];
    const own = products.filter((p) => isPlainObject(p) && text(p.businessId) === businessId);
    if (own.length === 0) return refusal('No product found', 'NO_PRODUCT_FOUND');
    const removable = own.filter((p) => p.productType === 'G' || p.productType === 'CP');
    const result = {
      success: false, businessId, error: null, message: '',
      deletedCount: 0, keptRawMaterialCount: own.filter((p) => p.productType === 'RM').length,
    };
    if (removable.length === 0) return { ...result, success: true, message: 'No product was deleted' };
    const keys = new Set(removable.flatMap(keysOf));
    const counts = {};
    try {
      atomically([
        ...linkedDataSteps(businessId, keys, counts),
        ['products', () => {
          const kept = products.slice();
          const before = ['catalogueClock', 'catalogueTombstones'].map((k) => [k, Object.hasOwn(store.state, k), store.state[k]]);
          const stamp = catalogue.nextStamp();
          products.splice(0, products.length, ...kept.filter((p) => !removable.includes(p)));
          store.state.catalogueTombstones = [...(store.state.catalogueTombstones || []),
            ...removable.map((p) => ({ id: p.id, businessId, stamp }))];
          store.state.catalogueClock = stamp;
          return () => {
            products.splice(0, products.length, ...kept);
            before.forEach(([k, had, v]) => { if (had) store.state[k] = v; else delete store.state[k]; });
          };
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during deletion: ${err.message}` };
    }
    return {
      ...result, success: true, message: 'All products deleted successfully', deletedCount: removable.length,
      removed: countsOf(counts),
    };
  }

  return { removeProductWithData, removeAllProductsWithData };
}

const idParam = (params) => {
  const id = text(params.productId);
  if (id.includes('/') || id === '.' || id === '..') throw validationError({ productId: 'is not a product id' });
  return id;
};

// The variations the caller's list showed for the product: ids only, each one text without "/".
const variationIdsOf = (body) => {
  const given = isPlainObject(body) && Object.hasOwn(body, 'variationIds') ? body.variationIds : [];
  if (!Array.isArray(given) || given.some((v) => typeof v !== 'string' || v.includes('/'))) {
    throw validationError({ variationIds: 'must be a list of variation ids' });
  }
  return given.map((v) => v.trim());
};

function addProductRemovalRoutes(router, { store, authenticate, catalogue, fault }) {
  const ops = createProductRemovals(store, catalogue, { fault });

  // The platform administrator, who looks after every business's catalogue, or a member of the
  // business whose role may delete its products.
  const mayRemoveProductsOf = (user, businessId) => {
    if (String(user.role || '') === 'SYSTEM_ADMIN') return;
    if (!store.belongsTo(user, businessId)) throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'You do not belong to this business.');
    const business = store.businessById(businessId);
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    requireTask(user, business, 'PRODUCTS_DELETE');
  };
  router.add('POST', 'businesses/:businessId/products/:productId/remove-with-data', async ({ req, params, body }) => {
    const user = authenticate(req);
    const businessId = text(params.businessId);
    mayRemoveProductsOf(user, businessId);
    return { data: ops.removeProductWithData(idParam(params), businessId, variationIdsOf(body)) };
  });
  router.add('POST', 'businesses/:businessId/products/remove-all-with-data', async ({ req, params }) => {
    const user = authenticate(req);
    const businessId = text(params.businessId);
    mayRemoveProductsOf(user, businessId);
    return { data: ops.removeAllProductsWithData(businessId) };
  });
}

module.exports = { addProductRemovalRoutes, createProductRemovals, keysOf };
