'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

test('the till finds its walk-in customer by the flags it asks with, and only in its own business', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const rows = [
    { name: 'default walk-in', who: 'cashier', query: `businessId=${BIZ}&defaultWalkInCounterCustomer=true`, status: 200, ids: [`walk-in-${BIZ}`] },
    { name: 'any walk-in', who: 'cashier', query: `businessId=${BIZ}&walkInCounterCustomer=true`, status: 200, ids: [`walk-in-${BIZ}`] },
    { name: 'search that misses', who: 'cashier', query: `businessId=${BIZ}&search=zzz`, status: 200, ids: [] },
    { name: 'no business', who: 'cashier', query: 'page=1', status: 400 },
    { name: 'another business', who: 'other', query: `businessId=${BIZ}`, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `customers?${row.query}`, { token: tokens[row.who] });
    assert.equal(r.status, row.status, row.name);
    if (row.ids) assert.deepEqual(r.body.data.map((c) => c.id), row.ids, row.name);
  }
  const anonymous = await b.call('GET', `customers?businessId=${BIZ}`);
  assert.equal(anonymous.status, 401);
});
