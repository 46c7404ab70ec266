'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoUsers } = require('../test_support/helpers');
const { MAX_BODY_DEPTH } = require('../lib/http_util');

const PATH = 'businesses/biz-demo-001';

// {"addressInfo": {"a": {"a": … 1}}}, nested `depth` levels deep in all.
function nestedBody(depth) {
  return `{"addressInfo":${'{"a":'.repeat(depth - 2)}{}${'}'.repeat(depth - 2)}}`;
}

test('a body nested too deeply is refused and leaves the business readable for every member', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const before = structuredClone(b.store.businessById('biz-demo-001'));

  for (const depth of [MAX_BODY_DEPTH + 1, 8000]) {
    const r = await b.call('PATCH', PATH, { token: owner.tokens.accessToken, rawBody: nestedBody(depth) });
    assert.equal(r.status, 400, `depth ${depth}`);
    assert.equal(r.body.error.code, 'INVALID_JSON', `depth ${depth}`);
  }
  assert.deepEqual(b.store.businessById('biz-demo-001'), before);
  assert.equal((await b.call('GET', PATH, { token: owner.tokens.accessToken })).status, 200);
  assert.equal((await b.login('cashier')).Businesses[0].id, 'biz-demo-001');

  const atLimit = await b.call('PATCH', PATH, { token: owner.tokens.accessToken, rawBody: nestedBody(MAX_BODY_DEPTH) });
  assert.equal(atLimit.status, 200);
  assert.equal((await b.login('cashier')).Businesses[0].id, 'biz-demo-001');
});

test('a write whose save fails is undone: nothing of it stays in memory', async (t) => {
  const b = await startBackend({ stateFile: '/nonexistent-folder-of-the-test/state.json' });
  t.after(() => b.close());
  const owner = await b.login('owner');
  const before = structuredClone(b.store.businessById('biz-demo-001'));
  const pinHash = b.store.userById('usr-owner-001').pinHash;

  const patched = await b.call('PATCH', PATH, { token: owner.tokens.accessToken, body: { description: 'Lost' } });
  assert.equal(patched.status, 500);
  assert.deepEqual(b.store.businessById('biz-demo-001'), before);
  const pin = await b.call('PUT', 'users/usr-owner-001', { token: owner.tokens.accessToken, body: { pinCode: '999999' } });
  assert.equal(pin.status, 500);
  assert.equal(b.store.userById('usr-owner-001').pinHash, pinHash);
  const session = await b.call('PATCH', 'collections/user_sessions/docs/usr-owner-001', { root: true, token: owner.tokens.accessToken, body: { isLoggedIn: true } });
  assert.equal(session.status, 500);
  assert.equal(b.store.state.userSessions, undefined);
});

test('field checks: prototype keys, wrong types and the platform\'s own fields are refused, and nothing is stored', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const before = structuredClone(b.store.businessById('biz-demo-001'));
  const rows = [
    { name: 'prototype key at the top', rawBody: '{"__proto__":{"isAdmin":true},"name":"Taken"}', fieldErrors: ['__proto__'] },
    { name: 'prototype key inside a field', rawBody: '{"addressInfo":{"__proto__":{"isAdmin":true}}}', fieldErrors: ['addressInfo.__proto__'] },
    { name: 'constructor key inside a list', rawBody: '{"businessTimings":[{"constructor":{"x":1}}]}', fieldErrors: ['businessTimings.0.constructor'] },
    { name: 'name as an object', body: { name: { first: 'x' } }, fieldErrors: ['name'] },
    { name: 'tax as a text', body: { salesTaxOnCash: 'NaN' }, fieldErrors: ['salesTaxOnCash'] },
    { name: 'whole amount with a fraction', body: { minOrderAmount: 1.5 }, fieldErrors: ['minOrderAmount'] },
    { name: 'flag as a text', body: { isTemporarilyClosed: 'yes' }, fieldErrors: ['isTemporarilyClosed'] },
    { name: 'settings as a list', body: { posSettings: [] }, fieldErrors: ['posSettings'] },
    { name: 'timings of texts', body: { businessTimings: ['mon'] }, fieldErrors: ['businessTimings'] },
    { name: 'category ids of numbers', body: { categoryIds: [1] }, fieldErrors: ['categoryIds'] },
    { name: 'rating as NaN text', body: { rating: 'NaN' }, fieldErrors: ['rating'] },
    { name: 'approval by the owner', body: { approvalStatus: 'approved' }, fieldErrors: ['approvalStatus'] },
    { name: 'top brand by the owner', body: { isTopBrand: true }, fieldErrors: ['isTopBrand'] },
    { name: 'reviews by the owner', body: { reviews: [{ stars: 5 }] }, fieldErrors: ['reviews'] },
    { name: 'good fields do not carry a bad one', body: { description: 'ok', rating: { totalRating: '5.0' } }, fieldErrors: ['rating'] },
  ];
  for (const row of rows) {
    const r = await b.call('PATCH', PATH, { token: owner.tokens.accessToken, body: row.body, rawBody: row.rawBody });
    assert.equal(r.status, 422, row.name);
    assert.equal(r.body.error.code, 'VALIDATION_ERROR', row.name);
    assert.deepEqual(Object.keys(r.body.error.details.fieldErrors), row.fieldErrors, row.name);
  }
  assert.deepEqual(b.store.businessById('biz-demo-001'), before);
  assert.equal({}.isAdmin, undefined);
  assert.equal(Object.getPrototypeOf(b.store.businessById('biz-demo-001')), Object.prototype);

  // An edit that sends the platform's fields back as they are is accepted.
  const echoed = await b.call('PATCH', PATH, { token: owner.tokens.accessToken, body: { approvalStatus: before.approvalStatus, description: 'Edited' } });
  assert.equal(echoed.status, 200);
  assert.equal(b.store.businessById('biz-demo-001').description, 'Edited');
  assert.equal(b.store.businessById('biz-demo-001').approvalStatus, before.approvalStatus);
  assert.equal((await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'owner', pinCode: demoUsers().owner.demoPin } })).status, 200);
});
