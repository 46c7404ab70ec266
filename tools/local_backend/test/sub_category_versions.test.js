'use strict';
// The business's own sub-categories are written against the version of the list they were read
// at: the version read is accepted and raised by one, a stale one is refused and changes nothing,
// and neither a version nor a list reaches another business or a role that may not edit it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const STALE = 'These sub-categories were changed by someone else since you read them.';

function renamed(list, id, name) {
  return list.map((s) => (s.id === id ? { ...s, name, key: name.replaceAll(' ', '_') } : s));
}

test('sub-categories are written against the version they were read at', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const read = async (id = BIZ) => (await b.call('GET', `businesses/${id}`, { token: tokens.owner })).body.data;
  const start = await read();
  assert.equal(start.businessSubCategoriesVersion, undefined, 'a list never written has version 0');
  const list = start.businessSubCategories;
  const rows = [
    // [name, who, business, body, status, code, version afterwards, name of the first entry afterwards]
    { name: 'the version read is accepted and raised', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Smash Burgers'), businessSubCategoriesVersion: 0 },
      status: 200, version: 1, first: 'Smash Burgers' },
    { name: 'a second editor still holding version 0 is refused', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers'), businessSubCategoriesVersion: 0 },
      status: 409, code: 'VERSION_CONFLICT', message: STALE, version: 1, first: 'Smash Burgers' },
    { name: 'a version from the future is refused as stale', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers'), businessSubCategoriesVersion: 7 },
      status: 409, code: 'VERSION_CONFLICT', message: STALE, version: 1, first: 'Smash Burgers' },
    { name: 'a changed list without a version is refused', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers') },
      status: 422, code: 'VALIDATION_ERROR', version: 1, first: 'Smash Burgers' },
    { name: 'a version that is not a whole number is refused', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers'), businessSubCategoriesVersion: '1' },
      status: 422, code: 'VALIDATION_ERROR', version: 1, first: 'Smash Burgers' },
    { name: 'a version alone changes nothing and is refused', who: 'owner',
      body: { businessSubCategoriesVersion: 1 },
      status: 422, code: 'VALIDATION_ERROR', version: 1, first: 'Smash Burgers' },
    { name: 'a role that may not edit the business is refused before the version is looked at', who: 'cashier',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers'), businessSubCategoriesVersion: 1 },
      status: 403, code: 'PERMISSION_DENIED', version: 1, first: 'Smash Burgers' },
    { name: 'another business is refused', who: 'other',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers'), businessSubCategoriesVersion: 1 },
      status: 403, version: 1, first: 'Smash Burgers' },
    { name: 'the list sent back unchanged with other fields needs no version and keeps it', who: 'owner',
      body: { description: 'Open late', businessSubCategories: renamed(list, list[0].id, 'Smash Burgers') },
      status: 200, version: 1, first: 'Smash Burgers' },
    { name: 'the current version is accepted again and raised again', who: 'owner',
      body: { businessSubCategories: renamed(list, list[0].id, 'Beef Burgers'), businessSubCategoriesVersion: 1 },
      status: 200, version: 2, first: 'Beef Burgers' },
  ];
  for (const row of rows) {
    const r = await b.call('PATCH', `businesses/${BIZ}`, { token: tokens[row.who], body: row.body });
    assert.equal(r.status, row.status, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.message) assert.equal(r.body.error.message, row.message, row.name);
    if (row.status === 200) assert.equal(r.body.data.businessSubCategoriesVersion, row.version, row.name);
    const now = await read();
    assert.equal(now.businessSubCategoriesVersion, row.version, row.name);
    assert.equal(now.businessSubCategories[0].name, row.first, row.name);
    assert.equal(now.businessSubCategories.length, list.length, row.name);
  }
  // The other business's record never took a version from these writes.
  const others = b.store.businessById('biz-other-002');
  assert.equal(others.businessSubCategoriesVersion, undefined);
});

// The business form sends the whole record back; a list it read before another editor's write
// is refused the same way instead of putting the old list back.
test('the whole-record update of the business form is held to the same version', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const formCopy = (await b.call('GET', `businesses/${BIZ}`, { token })).body.data;
  const list = formCopy.businessSubCategories;
  const patched = await b.call('PATCH', `businesses/${BIZ}`, {
    token, body: { businessSubCategories: renamed(list, list[1].id, 'Stone Oven Pizza'), businessSubCategoriesVersion: 0 },
  });
  assert.equal(patched.status, 200);
  const stale = await b.call('PUT', `businesses/${BIZ}`, { token, body: { ...formCopy, businessSubCategoriesVersion: 0 } });
  assert.equal(stale.status, 409);
  assert.equal(stale.body.error.code, 'VERSION_CONFLICT');
  const held = b.store.businessById(BIZ);
  assert.equal(held.businessSubCategories[1].name, 'Stone Oven Pizza');
  assert.equal(held.businessSubCategoriesVersion, 1);
  // As the business form sends it: the record it read, less what only the server writes.
  const { updatedDate, ...current } = (await b.call('GET', `businesses/${BIZ}`, { token })).body.data;
  assert.ok(updatedDate);
  const saved = await b.call('PUT', `businesses/${BIZ}`, { token, body: { ...current, description: 'Wood fired' } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.equal(b.store.businessById(BIZ).businessSubCategoriesVersion, 1, 'an unchanged list keeps its version');
});
