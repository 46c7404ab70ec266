'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const DEMO = 'biz-demo-001';

function catalogPath({ businessId = DEMO, limit, since, cursor, status = 'active' } = {}) {
  const q = new URLSearchParams({ businessId });
  if (limit !== undefined) q.set('limit', String(limit));
  if (since) q.set('since', since);
  if (cursor) q.set('cursor', cursor);
  if (status) q.set('status', status);
  return `pos/catalog?${q}`;
}

// Walks every page of one sync as the program does; returns the pages' data.
async function syncPages(b, token, options = {}) {
  const pages = [];
  let cursor = '';
  for (;;) {
    const r = await b.call('GET', catalogPath({ ...options, cursor }), { token });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    pages.push(r.body.data);
    if (!r.body.data.hasMore) return pages;
    cursor = r.body.data.nextCursor;
    assert.ok(cursor, 'a page with more after it names the next cursor');
  }
}

const idsOf = (pages) => pages.flatMap((p) => p.items.map((i) => i.id));
const deletedOf = (pages) => pages.flatMap((p) => p.deletedIds);

test('a whole sync pages through every live product of the business once, under one watermark', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const expected = b.store.state.products.filter((p) => p.businessId === DEMO).map((p) => p.id).sort();
  assert.ok(expected.length >= 200, `the demo restaurant has a few hundred products (${expected.length})`);

  const pages = await syncPages(b, owner.tokens.accessToken, { limit: 100 });
  assert.deepEqual(pages.map((p) => p.items.length), [100, 100, expected.length - 200]);
  const ids = idsOf(pages);
  assert.equal(new Set(ids).size, ids.length, 'no product twice');
  assert.deepEqual([...ids].sort(), expected);
  assert.equal(new Set(pages.map((p) => p.syncedAt)).size, 1, 'every page carries the same watermark');
  assert.ok(!Number.isNaN(Date.parse(pages[0].syncedAt)));
  assert.deepEqual(deletedOf(pages), []);
  assert.equal(pages[0].since, '');
});

test('a whole sync keeps the catalogue in one order: a product sold or edited since does not move to its end', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const before = idsOf(await syncPages(b, token, { limit: 100 }));
  assert.deepEqual(before.slice(0, 3), ['prd-001', 'prd-002', 'prd-003']);

  // The first two products change (a sale takes stock, the owner edits a price), one in each page.
  const catalogue = b.backend.catalogue;
  for (const [id, change] of [['prd-001', { stock: 99 }], [before[150], { sellingPrice: 1 }]]) {
    catalogue.putProduct({ ...b.store.state.products.find((p) => p.id === id), ...change });
  }
  for (const limit of [100, 7]) {
    const pages = await syncPages(b, token, { limit });
    assert.deepEqual(idsOf(pages), before, `pages of ${limit}`);
  }
  // A delta still lists the changes in the order they were made.
  const delta = await syncPages(b, token, { since: new Date(0).toISOString() });
  const changed = idsOf(delta);
  assert.deepEqual(changed.slice(-2), ['prd-001', before[150]]);
});

test('a delta since the watermark carries the changes, the deletions and the products switched off, and nothing else', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const first = await syncPages(b, token);
  const watermark = first[0].syncedAt;

  const catalogue = b.backend.catalogue;
  const changed = { ...b.store.state.products.find((p) => p.id === 'prd-001'), sellingPrice: 675 };
  catalogue.putProduct(changed);
  catalogue.putProduct({ ...changed, id: 'prd-new-1', productName: 'New Burger' });
  catalogue.removeProduct('prd-002');
  catalogue.putProduct({ ...b.store.state.products.find((p) => p.id === 'prd-003'), status: '02' });
  // Changes of another business never reach this one's delta.
  catalogue.putProduct({ ...b.store.state.products.find((p) => p.id === 'prd-oth-001'), sellingPrice: 1 });
  catalogue.removeProduct('prd-xbg-001');

  const delta = await syncPages(b, token, { since: watermark, limit: 2 });
  assert.deepEqual(idsOf(delta).sort(), ['prd-001', 'prd-new-1']);
  assert.equal(delta.flatMap((p) => p.items).find((i) => i.id === 'prd-001').sellingPrice, 675);
  assert.deepEqual(deletedOf(delta).sort(), ['prd-002', 'prd-003']);
  assert.equal(delta[0].since, watermark);
  assert.ok(Date.parse(delta[0].syncedAt) > Date.parse(watermark));

  const quiet = await syncPages(b, token, { since: delta[0].syncedAt });
  assert.deepEqual([idsOf(quiet), deletedOf(quiet)], [[], []]);

  // A whole sync lists neither the deleted product nor the one switched off.
  const whole = idsOf(await syncPages(b, token));
  assert.ok(whole.includes('prd-new-1'));
  assert.ok(!whole.includes('prd-002') && !whole.includes('prd-003'));
});

test('a change made while a sync pages is left for the next sync, even within the same millisecond', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const firstPage = (await b.call('GET', catalogPath({ limit: 100 }), { token })).body.data;
  const seenFirst = firstPage.items.map((i) => i.id);
  // The test clock does not move: the change lands in the millisecond of the sync's snapshot.
  const catalogue = b.backend.catalogue;
  catalogue.putProduct({ ...b.store.state.products.find((p) => p.id === seenFirst[0]), sellingPrice: 999 });
  catalogue.putProduct({ ...b.store.state.products.find((p) => p.id === seenFirst[0]), id: 'prd-late', productName: 'Late' });

  const rest = [];
  let cursor = firstPage.nextCursor;
  while (cursor) {
    const page = (await b.call('GET', catalogPath({ limit: 100, cursor }), { token })).body.data;
    rest.push(page);
    cursor = page.hasMore ? page.nextCursor : '';
  }
  assert.ok(!idsOf(rest).includes('prd-late'));
  assert.ok(!idsOf(rest).includes(seenFirst[0]), 'a product already sent is not sent again in the same sync');
  const next = await syncPages(b, token, { since: firstPage.syncedAt });
  assert.deepEqual(idsOf(next).sort(), [seenFirst[0], 'prd-late'].sort());
  assert.equal(next.flatMap((p) => p.items).find((i) => i.id === seenFirst[0]).sellingPrice, 999);
});

test('only a member reads a catalogue, and a cursor serves only the sync it came from', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const ownerPage = (await b.call('GET', catalogPath({ limit: 5 }), { token: owner })).body.data;
  const otherPage = (await b.call('GET', catalogPath({ businessId: 'biz-other-002', limit: 5 }), { token: other })).body.data;
  assert.ok(otherPage.items.every((p) => p.businessId === 'biz-other-002') && otherPage.items.length === 5);

  const rows = [
    { name: 'no token', token: undefined, path: catalogPath(), status: 401, code: 'AUTH_TOKEN_MISSING' },
    { name: 'member of another business', token: other, path: catalogPath(), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'cashier of one business asks for another', token: cashier, path: catalogPath({ businessId: 'biz-demo-002' }), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'another business with a stolen cursor', token: other, path: catalogPath({ businessId: 'biz-other-002', limit: 5, cursor: ownerPage.nextCursor }), status: 400, code: 'CURSOR_INVALID' },
    { name: 'cursor of a whole sync in a delta', token: owner, path: catalogPath({ limit: 5, cursor: ownerPage.nextCursor, since: ownerPage.syncedAt }), status: 400, code: 'CURSOR_INVALID' },
    { name: 'made-up cursor', token: owner, path: catalogPath({ cursor: 'not-a-cursor' }), status: 400, code: 'CURSOR_INVALID' },
    { name: 'blank business', token: owner, path: catalogPath({ businessId: ' ' }), status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'unreadable since', token: owner, path: catalogPath({ since: 'yesterday' }), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'limit of zero', token: owner, path: catalogPath({ limit: 0 }), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'unknown status', token: owner, path: catalogPath({ status: 'deleted' }), status: 422, code: 'VALIDATION_ERROR' },
  ];
  for (const row of rows) {
    const r = await b.call('GET', row.path, { token: row.token });
    assert.equal(r.status, row.status, row.name);
    assert.equal(r.body.error.code, row.code, row.name);
    assert.equal(r.body.data, undefined, `${row.name}: nothing of the catalogue`);
  }

  const cashierPage = (await b.call('GET', catalogPath({ limit: 9999 }), { token: cashier })).body.data;
  assert.equal(cashierPage.items.length, 272, 'a limit above the page size is served as the largest page');
  assert.equal(cashierPage.hasMore, false);
});

test('the demo catalogue files every product under a sub-category the sync sends, titles its option groups and taxes its sales', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const pages = await syncPages(b, token);
  const subIds = new Set(pages[0].subCategories.map((s) => s.id));
  assert.deepEqual(pages[0].subCategories.map((s) => s.name), ['Burgers', 'Pizza', 'Karahi & BBQ', 'Drinks', 'Desserts']);
  const items = pages.flatMap((p) => p.items);
  const unfiled = items.filter((p) => !p.subCategory || !subIds.has(p.subCategory.id)).map((p) => p.id);
  assert.deepEqual(unfiled, [], 'every product reaches a tab of its own');
  const untitled = items.flatMap((p) => (p.optionGroups || []).filter((g) => !g.title).map((g) => `${p.id}/${g.id}`));
  assert.deepEqual(untitled, [], 'the till shows a group by its title');

  const business = (await b.call('GET', `businesses/${DEMO}`, { token })).body.data;
  const biz = business.Business || business;
  assert.equal(biz.izTaxAppliedOnProducts, true, 'a business with a tax rate applies it');
  assert.equal(biz.salesTaxOnCash, 16);
});

// The product form's category picker reads the business's record: it lists the very
// sub-categories the till's sync groups products under, each in its own category, so a new product
// filed under "Burgers" lands on the till's "Burgers" tab and not on a second one.
test('the business record lists the sub-categories the catalogue sync sends', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const pages = await syncPages(b, token);
  const business = (await b.call('GET', `businesses/${DEMO}`, { token })).body.data;
  const record = business.business || business;
  const own = (record.businessSubCategories || []).map((s) => ({ id: s.id, name: s.name, categoryId: s.categoryId, source: s.source }));
  const synced = pages[0].subCategories.map((s) => ({ id: s.id, name: s.name, categoryId: s.categoryId, source: 'custom' }));
  assert.deepEqual(own, synced);
  assert.ok(own.every((s) => record.categoryIds.includes(s.categoryId)), 'each in a category the business chose');
});
