'use strict';
// Removing a product of a business together with what is kept about it: its waste records, its
// stock ledger lines and its customers' reviews of it, for the product and for each of its
// variations (the stock itself lives on the product record and goes with it). Unlike a deletion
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
// A reviewed line names its product first: "<product id>", "<product id>_<variation>" or with
// "_opt_" and its options after it.
const reviewedProductOf = (itemId) => text(itemId).split('_opt_')[0].split('_')[0];

// The keys the product's data is kept under: the product's own id and "<product id>_<variation
// id>" for every variation it has.
function keysOf(product) {
  const keys = [product.id];
  for (const v of variantsOf(product)) if (isPlainObject(v) && text(v.id)) keys.push(`${product.id}_${text(v.id)}`);
  return keys;
}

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

  function removeProductWithData(productId, businessIdGiven) {
    if (productId === '') return refusal('Product ID cannot be empty', 'INVALID_PRODUCT_ID');
    const businessId = text(businessIdGiven).trim();
    if (businessId === '') return refusal('Business ID is required', 'INVALID_BUSINESS_ID');
    const products = store.state.products || [];
    const product = products.find((p) => p.id === productId);
    // A product of another business than the one named is not found.
    if (!product || text(product.businessId) !== businessId) return refusal('Product not found', 'PRODUCT_NOT_FOUND');
    if (product.productType === 'RM') return refusal('Coming soon', 'RAW_MATERIAL_REMOVAL_UNAVAILABLE');
    if (product.productType !== 'G' && product.productType !== 'CP') return refusal('This product type is not removed here', 'PRODUCT_TYPE_NOT_REMOVABLE');
    const keys = new Set(keysOf(product));
    const ofThisBusiness = (r) => isPlainObject(r) && text(r.businessId) === businessId;
    const counts = {};
    const result = { success: false, productId, error: null, message: '' };
    try {
      atomically([
        ['wastes', removeFrom('wastes', (r) => ofThisBusiness(r) && keys.has(text(r.productId)), counts)],
        ['inventoryHistory', removeFrom('inventoryHistory', (r) => ofThisBusiness(r) && keys.has(text(r.productId)), counts)],
        ['reviews', removeFrom('reviews', (r) => ofThisBusiness(r) && r.featureType === 'item' && reviewedProductOf(r.itemId) === productId, counts)],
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
    return {
      ...result, success: true, message: 'Product deleted successfully',
      removed: { wastes: counts.wastes, inventoryHistory: counts.inventoryHistory, reviews: counts.reviews },
    };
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
    const ids = new Set(removable.map((p) => p.id));
    const ofThisBusiness = (r) => isPlainObject(r) && text(r.businessId) === businessId;
    const counts = {};
    try {
      atomically([
        ['wastes', removeFrom('wastes', (r) => ofThisBusiness(r) && keys.has(text(r.productId)), counts)],
        ['inventoryHistory', removeFrom('inventoryHistory', (r) => ofThisBusiness(r) && keys.has(text(r.productId)), counts)],
        ['reviews', removeFrom('reviews', (r) => ofThisBusiness(r) && r.featureType === 'item' && ids.has(reviewedProductOf(r.itemId)), counts)],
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
      removed: { wastes: counts.wastes, inventoryHistory: counts.inventoryHistory, reviews: counts.reviews },
    };
  }

  return { removeProductWithData, removeAllProductsWithData };
}

const idParam = (params) => {
  const id = text(params.productId);
  if (id.includes('/') || id === '.' || id === '..') throw validationError({ productId: 'is not a product id' });
  return id;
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
  router.add('POST', 'businesses/:businessId/products/:productId/remove-with-data', async ({ req, params }) => {
    const user = authenticate(req);
    const businessId = text(params.businessId);
    mayRemoveProductsOf(user, businessId);
    return { data: ops.removeProductWithData(idParam(params), businessId) };
  });
  router.add('POST', 'businesses/:businessId/products/remove-all-with-data', async ({ req, params }) => {
    const user = authenticate(req);
    const businessId = text(params.businessId);
    mayRemoveProductsOf(user, businessId);
    return { data: ops.removeAllProductsWithData(businessId) };
  });
}

module.exports = { addProductRemovalRoutes, createProductRemovals, keysOf };
