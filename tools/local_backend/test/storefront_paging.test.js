'use strict';
// A city's restaurants are served by pages of at most 100, so that a city with more restaurants
// than one page is read to its end.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// `count` more restaurants in Islamabad, each with one product sold online.
function addRestaurants(store, count) {
  const demo = store.state.businesses.find((b) => b.id === BIZ);
  const product = store.state.products.find((p) => p.businessId === BIZ && p.sellOnline === true && p.status === '01');
  for (let i = 1; i <= count; i += 1) {
    const id = `biz-city-${String(i).padStart(3, '0')}`;
    store.state.businesses.push({ ...demo, id, name: `Restaurant ${i}` });
    store.state.products.push({ ...product, id: `prd-city-${i}`, businessId: id });
  }
}

test('a city of 150 restaurants is read by pages of at most 100, each once, to its end', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  addRestaurants(b.store, 150);
  const rows = [
    { query: 'page=1&limit=100', count: 100, nextOffset: 100, hasMore: true },
    { query: 'page=2&limit=100', count: 51, nextOffset: 151, hasMore: false },
    { query: 'page=1&limit=500', count: 100, nextOffset: 100, hasMore: true },
    { query: 'page=3&limit=60', count: 31, nextOffset: 151, hasMore: false },
    { query: 'page=9&limit=100', count: 0, nextOffset: 800, hasMore: false },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `businesses/by-city?cityName=Islamabad&${row.query}`);
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.equal(r.body.data.length, row.count, row.query);
    assert.equal(r.body.meta.returnedCount, row.count, row.query);
    assert.equal(r.body.meta.nextOffset, row.nextOffset, row.query);
    assert.equal(r.body.meta.hasMore, row.hasMore, row.query);
  }
  const first = await b.call('GET', 'businesses/by-city?cityName=Islamabad&page=1&limit=100');
  const second = await b.call('GET', 'businesses/by-city?cityName=Islamabad&page=2&limit=100');
  const ids = [...first.body.data, ...second.body.data].map((r) => r.id);
  assert.equal(new Set(ids).size, 151, 'no restaurant twice, none left out');
  assert.ok(ids.includes(BIZ));
});

test("a menu names the restaurant's own sections with their order, and no other restaurant's", async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  b.store.state.subCategories.push({ id: 'sub-other', businessId: 'biz-other-002', categoryId: 'cat-x', name: 'Other', showOrder: 0 });
  const r = await b.call('GET', `storefront/businesses/${BIZ}/menu?page=1&limit=100`);
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const sections = r.body.data.subCategories;
  assert.ok(sections.length >= 4);
  assert.ok(!sections.some((s) => s.id === 'sub-other'));
  const burgers = sections.find((s) => s.categoryId === 'cat-burgers');
  const drinks = sections.find((s) => s.categoryId === 'cat-drinks');
  assert.ok(burgers.showOrder < drinks.showOrder, JSON.stringify(sections));
});
