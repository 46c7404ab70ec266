'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { demoSeed } = require('../demo_seed');
const { Store, stateFromFixture } = require('../lib/store');

const shared = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'fixtures', 'demo_restaurant.json'), 'utf8'));

test('the demo run adds a waiting organisation and waiting products, and leaves the shared demo records as they are', () => {
  const seed = demoSeed();
  for (const kind of ['businesses', 'products', 'users']) {
    assert.deepEqual(seed[kind].slice(0, shared[kind].length), shared[kind], kind);
  }
  const added = seed.businesses.slice(shared.businesses.length);
  const rows = [
    { id: 'biz-cove-001', orgaCode: 'COVE', locaCode: 'COVE', approvalStatus: '10' }, // the head office
    { id: 'biz-cove-002', orgaCode: 'COVE', locaCode: 'COVE-02', approvalStatus: '10' }, // its branch
  ];
  assert.deepEqual(added.map(({ id, orgaCode, locaCode, approvalStatus }) => ({ id, orgaCode, locaCode, approvalStatus })), rows);
  const products = seed.products.slice(shared.products.length);
  const waiting = products.filter((p) => p.businessId.startsWith('biz-cove-'));
  assert.ok(waiting.length > 0 && waiting.every((p) => p.approvalStatus === '10'));
  // The rest are the demo restaurant's raw materials for the supplier screens: one below its
  // alert, and every one bought from the demo supplier before.
  const materials = products.filter((p) => !p.businessId.startsWith('biz-cove-'));
  assert.ok(materials.every((p) => p.businessId === 'biz-demo-001' && p.productType === 'RM'));
  assert.ok(materials.some((p) => p.stock <= p.lowInventoryAlert));
  const history = seed.inventoryHistory || [];
  for (const p of materials) {
    assert.ok(history.some((l) => l.productId === p.id && l.vendorInfo.id === 'ven-001' && l.eventType === 'stock_purchase'), p.id);
  }
  // The seed loads as the back end's state.
  const store = new Store(stateFromFixture(seed), { accessTtlSeconds: 60, stateFile: null, now: () => Date.parse('2026-06-01T10:00:00Z') });
  assert.ok(store.businessById('biz-cove-002'));
});

// The product editor saves a product only when each of its option groups, its own and its
// variations', has a title and a description: every demo product can be opened and saved as it is.
test('every option group of the demo catalogue has a title and a description', () => {
  const seed = demoSeed();
  const groups = [];
  for (const product of seed.products) {
    for (const g of product.optionGroups || []) groups.push({ where: product.id, g });
    for (const v of (product.variations && product.variations.combinedVariants) || []) {
      for (const g of v.optionGroups || []) groups.push({ where: `${product.id}/${v.id}`, g });
    }
  }
  assert.ok(groups.length > 0);
  const blank = groups
    .filter(({ g }) => !String(g.title || '').trim() || !String(g.description || '').trim())
    .map(({ where, g }) => `${where}: ${g.id}`);
  assert.deepEqual(blank, []);
  const meal = groups.find(({ g }) => g.id === 'og-001-meal');
  assert.equal(meal.g.title, 'Make it a meal');
  assert.equal(meal.g.description, 'Add fries and a drink');
});
