'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { demoSeed } = require('../demo_seed');
const { Store, stateFromFixture } = require('../lib/store');
const { createBackend } = require('../lib/backend');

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
  assert.ok(products.length > 0 && products.every((p) => p.approvalStatus === '10' && p.businessId.startsWith('biz-cove-')));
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

// The leads desk has partner requests to work on at once: the platform administrator reads the
// demo's waiting requests, newest first, and moves one on.
test('the demo run starts with partner requests waiting on the leads desk', async () => {
  const seed = demoSeed();
  const admin = seed.users.find((u) => u.userId === 'sysadmin');
  const store = new Store(stateFromFixture(seed), { accessTtlSeconds: 60, stateFile: null, now: () => Date.parse('2026-06-01T10:00:00Z') });
  const backend = createBackend(store, { log: () => {} });
  const port = await backend.listen(0);
  const call = async (method, route, { token, body } = {}) => {
    const headers = { 'content-type': 'application/json' };
    if (token) headers.authorization = `Bearer ${token}`;
    const res = await fetch(`http://127.0.0.1:${port}/api/v1/${route}`, { method, headers, body: body && JSON.stringify(body) });
    return { status: res.status, body: await res.json() };
  };
  try {
    const signedIn = await call('POST', 'users/auth/login-with-pin', { body: { loginId: admin.userId, pinCode: admin.demoPin } });
    assert.equal(signedIn.status, 200);
    const token = signedIn.body.data.tokens.accessToken;
    const listed = await call('GET', 'leads?page=1&limit=10', { token });
    assert.equal(listed.status, 200);
    assert.deepEqual(listed.body.data.Leads.map((l) => [l.restaurantName, l.status]),
      [['Seaview Chai Corner', 'new'], ["Hina's Karahi House", 'new']]);
    const moved = await call('PUT', 'leads/lead-demo-001/status', { token, body: { newStatus: 'inprogress', notes: 'Called back' } });
    assert.equal(moved.status, 200);
    assert.equal(store.state.leads.find((l) => l.id === 'lead-demo-001').status, 'inprogress');
  } finally {
    await backend.close();
  }
});
