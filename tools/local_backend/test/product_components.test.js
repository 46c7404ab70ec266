'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const OTHER = 'biz-other-002';

const rawMaterial = (businessId, productName, sellingPrice, extra = {}) => ({
  businessId, productName, productType: 'RM', sellingPrice, originalPrice: -1, unitCode: 'UNIT_GRAM', ...extra,
});

async function setUp(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const create = async (token, body) => {
    const r = await b.call('POST', 'products', { token, body });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  };
  return { b, owner, other, create };
}

test('ingredients must be raw materials of the business and take their price and unit from the stored record', async (t) => {
  const { b, owner, other, create } = await setUp(t);
  const flour = await create(owner, rawMaterial(BIZ, 'Flour', 2));
  const unpriced = await create(owner, rawMaterial(BIZ, 'Salt', -1, { unitCode: 'UNIT_KILOGRAM' }));
  const burger = await create(owner, { businessId: BIZ, productName: 'Plain burger', productType: 'G', sellingPrice: 500 });
  const foreign = await create(other, rawMaterial(OTHER, 'Their flour', 1));

  const pizza = (ingredients, variantIngredients) => ({
    businessId: BIZ, productName: 'Pizza', productType: 'CP', sellingPrice: 900, compositeProducts: ingredients,
    variations: { combinedVariants: variantIngredients ? [{ combinedTitle: 'Pizza (Large)', price: 1200, compositeProducts: variantIngredients }] : [] },
  });
  const line = (p, quantity = 3) => ({ productId: p.id, productName: 'typed by the client', quantity, sellingPrice: 1, unitCode: 'UNIT_TON' });

  // Refused: another business's raw material, a product that is not a raw material, a quantity below 1.
  for (const [ingredients, variant, field] of [
    [[line(flour), line(foreign)], null, 'compositeProducts[1].productId'],
    [[line(burger)], null, 'compositeProducts[0].productId'],
    [[line(flour)], [line(foreign)], 'variations.combinedVariants[0].compositeProducts[0].productId'],
    [[line(flour, 0)], null, 'compositeProducts[0].quantity'],
  ]) {
    const r = await b.call('POST', 'products', { token: owner, body: pizza(ingredients, variant) });
    assert.equal(r.status, 422, field);
    assert.ok(Object.keys(r.body.error.details.fieldErrors).includes(field), JSON.stringify(r.body.error));
  }

  // Accepted: re-priced and re-named from the stored raw materials; an unpriced one at 0; a raw
  // material that no longer exists keeps its line.
  const made = await create(owner, pizza([line(flour, 250), line(unpriced, 1), { productId: 'rm-gone', productName: 'Old yeast', quantity: 2, sellingPrice: -5 }], [line(flour, 400)]));
  assert.deepEqual(made.compositeProducts.map((c) => [c.productId, c.productName, c.quantity, c.sellingPrice, c.unitCode]), [
    [flour.id, 'Flour', 250, 2, 'UNIT_GRAM'],
    [unpriced.id, 'Salt', 1, 0, 'UNIT_KILOGRAM'],
    ['rm-gone', 'Old yeast', 2, 0, undefined],
  ]);
  assert.equal(made.variations.combinedVariants[0].compositeProducts[0].sellingPrice, 2);

  // An update is checked the same way.
  const r = await b.call('PUT', `products/${made.id}`, { token: owner, body: { ...made, compositeProducts: [line(foreign)] } });
  assert.equal(r.status, 422);
});

test('the product listing filters by type and availability', async (t) => {
  const { b, owner, create } = await setUp(t);
  const flour = await create(owner, rawMaterial(BIZ, 'Flour', 2));
  const saffron = await create(owner, rawMaterial(BIZ, 'Saffron', 40, { isCurrentlyAvailable: false }));
  const names = async (query) => {
    const r = await b.call('GET', `products?businessId=${BIZ}&limit=100${query}`, { token: owner });
    assert.equal(r.status, 200);
    return r.body.data.map((p) => p.id);
  };
  assert.deepEqual(await names('&productType=RM&isCurrentlyAvailable=true'), [flour.id]);
  assert.deepEqual((await names('&productType=RM')).sort(), [flour.id, saffron.id].sort());
  const mixed = await names('&productType=G,CP,RM&isCurrentlyAvailable=true');
  assert.ok(mixed.includes(flour.id) && !mixed.includes(saffron.id) && mixed.length > 1);
  assert.ok(!(await names('&productType=G')).includes(flour.id));
  // Flagged reservation deals only; a product with reservation rules but no flag is left out.
  const deal = await create(owner, rawMaterial(BIZ, 'Terrace Night', 5, { isReservationDeal: true }));
  const ruled = await create(owner, rawMaterial(BIZ, 'Garden Table', 5, { reservationRules: { maxPartySize: 8 } }));
  const deals = await names('&productType=RM&isReservationDeal=true');
  assert.deepEqual(deals, [deal.id]);
  const notDeals = await names('&productType=RM&isReservationDeal=false');
  assert.ok(notDeals.includes(ruled.id) && notDeals.includes(flour.id) && !notDeals.includes(deal.id));
});
