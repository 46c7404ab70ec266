'use strict';
// The staff list of a business narrowed by the roles a picker names.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

test('the staff list keeps only the roles asked for; none asked lists every member', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const rows = [
    { name: 'no role asked', role: null, has: ['usr-owner-001', 'usr-cashier-002', 'usr-kitchen-004'], lacks: [] },
    { name: 'one role', role: 'CASHIER', has: ['usr-cashier-002'], lacks: ['usr-owner-001', 'usr-kitchen-004'] },
    { name: 'a list with spaces and lower case', role: 'cashier, ORDER_PREPARATION', has: ['usr-cashier-002', 'usr-kitchen-004'], lacks: ['usr-owner-001', 'usr-rider-005'] },
    { name: 'the owner\'s manageable roles', role: 'ADMIN,STORE_MANAGER,CASHIER,ORDER_TAKER,ORDER_PREPARATION,ORDER_PACKAGING,DELIVERY_PERSON',
      has: ['usr-cashier-002', 'usr-taker-008', 'usr-rider-005'], lacks: ['usr-owner-001', 'usr-sysadmin-004'] },
    { name: 'a role nobody holds', role: 'HR_MANAGER', has: [], lacks: ['usr-owner-001', 'usr-cashier-002'] },
  ];
  for (const row of rows) {
    const query = `roles?businessId=biz-demo-001&limit=100${row.role === null ? '' : `&role=${encodeURIComponent(row.role)}`}`;
    const r = await b.call('GET', query, { token: owner });
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    const ids = r.body.data.map((u) => u.id);
    for (const id of row.has) assert.ok(ids.includes(id), `${row.name}: ${id} listed (${ids})`);
    for (const id of row.lacks) assert.ok(!ids.includes(id), `${row.name}: ${id} not listed (${ids})`);
  }
  const other = await b.call('GET', 'roles?businessId=biz-other-002&role=CASHIER', { token: owner });
  assert.equal(other.status, 403, 'another business\'s staff stay hidden whatever the filter');
});
