'use strict';
// A business's own sub-categories are written as the product editor sends them: the whole list
// and, with a new sub-category, the category ids, in a partial update of the business. The write
// is held to the caller's rights and business and to the shape of the list, and nothing else
// (no list version) is taken or kept with it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

function renamed(list, id, name) {
  return list.map((s) => (s.id === id ? { ...s, name, key: name.replaceAll(' ', '_') } : s));
}

test('sub-category writes: the list and the category ids alone, for the business\'s editors only', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const read = async () => (await b.call('GET', `businesses/${BIZ}`, { token: tokens.owner })).body.data;
  const otherBefore = structuredClone(b.store.businessById('biz-other-002'));
  const start = await read();
  const list = start.businessSubCategories;
  assert.ok(list.length >= 2, 'the demo business has sub-categories of its own');
  const added = { id: 'sub-new-wraps', key: 'Wraps', name: 'Wraps', emoji: '', showOrder: 0, isAvailable: true,
    categoryId: 'cat-wraps', orderIndex: list.length + 1, source: 'custom' };
  const rows = [
    { name: 'a rename from the list as read lands', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Smash Burgers') },
      status: 200, first: 'Smash Burgers', count: list.length },
    { name: 'a later write made from the same earlier read lands too: the later patch decides', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers') },
      status: 200, first: 'Beef Burgers', count: list.length },
    { name: 'a new sub-category with its category id lands', who: 'owner',
      body: { businessSubCategories: [...renamed(list, list[0].id, 'Beef Burgers'), added],
        categoryIds: [...(start.categoryIds || []), 'cat-wraps'] },
      status: 200, first: 'Beef Burgers', count: list.length + 1, category: 'cat-wraps' },
    { name: 'a role that may not edit the business is refused', who: 'cashier',
      body: { businessSubCategories: renamed(list, list[0].id, 'Cashier Burgers') },
      status: 403, code: 'PERMISSION_DENIED', first: 'Beef Burgers', count: list.length + 1 },
    { name: 'another business is refused', who: 'other',
      body: { businessSubCategories: renamed(list, list[0].id, 'Other Burgers') },
      status: 403, first: 'Beef Burgers', count: list.length + 1 },
    { name: 'without a token', who: null,
      body: { businessSubCategories: renamed(list, list[0].id, 'Anonymous Burgers') },
      status: 401, first: 'Beef Burgers', count: list.length + 1 },
    { name: 'a list that is not a list of objects is refused', who: 'owner',
      body: { businessSubCategories: ['Burgers'] },
      status: 422, code: 'VALIDATION_ERROR', first: 'Beef Burgers', count: list.length + 1 },
    { name: 'category ids that are not texts are refused', who: 'owner',
      body: { businessSubCategories: list, categoryIds: [7] },
      status: 422, code: 'VALIDATION_ERROR', first: 'Beef Burgers', count: list.length + 1 },
    { name: 'a list version is no field of a business and is refused', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Versioned Burgers'), businessSubCategoriesVersion: 1 },
      status: 422, code: 'VALIDATION_ERROR', first: 'Beef Burgers', count: list.length + 1 },
  ];
  for (const row of rows) {
    const r = await b.call('PATCH', `businesses/${BIZ}`, { token: row.who ? tokens[row.who] : undefined, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    const now = await read();
    assert.equal(now.businessSubCategories[0].name, row.first, row.name);
    assert.equal(now.businessSubCategories.length, row.count, row.name);
    if (row.category) assert.ok(now.categoryIds.includes(row.category), row.name);
    assert.equal(Object.hasOwn(now, 'businessSubCategoriesVersion'), false, `${row.name}: no list version is kept`);
  }
  // The other business's record was never touched by these writes.
  assert.deepEqual(b.store.businessById('biz-other-002'), otherBefore);
});
