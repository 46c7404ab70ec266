'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const template = (change = {}) => ({
  id: 'global',
  businessId: '',
  enabled: true,
  earnRate: { spendPerPoint: 250, minOrderAmount: 500 },
  redeemRate: { pointsPerRupee: 5, minPointsToRedeem: 20, maxRedeemPerOrder: 300, maxRedeemPctOfSubtotal: 40 },
  expiryDays: 180,
  excludeDeliveryFee: true,
  excludeWhenCouponApplied: false,
  excludeDiscountedAmount: true,
  ...change,
});

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['sysadmin', 'owner', 'other', 'cashier']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: who ? tokens[who] : null, body });
  return { b, as };
}

test('the platform template is read by the platform team and changed by holders of the task only', async (t) => {
  const { b, as } = await withBackend(t);
  const rows = [
    { name: 'nobody signed in reads', who: null, method: 'GET', status: 401 },
    { name: 'a business owner reads', who: 'owner', method: 'GET', status: 403 },
    { name: 'the system administrator reads', who: 'sysadmin', method: 'GET', status: 200 },
    { name: 'a business owner writes', who: 'owner', method: 'PUT', status: 403 },
    { name: 'a cashier writes', who: 'cashier', method: 'PUT', status: 403 },
    { name: 'the system administrator writes', who: 'sysadmin', method: 'PUT', status: 200 },
  ];
  for (const row of rows) {
    const r = await as(row.who, row.method, 'loyalty/settings/global', row.method === 'PUT' ? template() : undefined);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.deepEqual(b.store.state.loyaltyGlobal, template());
  const read = await as('sysadmin', 'GET', 'loyalty/settings/global');
  assert.deepEqual(read.body.data, template());
});

test('a template out of shape or range is refused whole and the stored one stays', async (t) => {
  const { b, as } = await withBackend(t);
  assert.equal((await as('sysadmin', 'PUT', 'loyalty/settings/global', template())).status, 200);
  const rows = [
    { name: 'a fraction of a rupee per point', body: template({ earnRate: { spendPerPoint: 12.5, minOrderAmount: 0 } }), field: 'earnRate.spendPerPoint' },
    { name: 'no spend per point', body: template({ earnRate: { minOrderAmount: 0 } }), field: 'earnRate.spendPerPoint' },
    { name: 'a spend of 0 per point', body: template({ earnRate: { spendPerPoint: 0, minOrderAmount: 0 } }), field: 'earnRate.spendPerPoint' },
    { name: 'a negative minimum order', body: template({ earnRate: { spendPerPoint: 100, minOrderAmount: -1 } }), field: 'earnRate.minOrderAmount' },
    { name: 'a discount of 150 per cent', body: template({ redeemRate: { pointsPerRupee: 10, minPointsToRedeem: 10, maxRedeemPerOrder: 500, maxRedeemPctOfSubtotal: 150 } }), field: 'redeemRate.maxRedeemPctOfSubtotal' },
    { name: 'points as text', body: template({ redeemRate: { pointsPerRupee: '10', minPointsToRedeem: 10, maxRedeemPerOrder: 500, maxRedeemPctOfSubtotal: 50 } }), field: 'redeemRate.pointsPerRupee' },
    { name: 'ten years and a day', body: template({ expiryDays: 3651 }), field: 'expiryDays' },
    { name: 'the switch as text', body: template({ enabled: 'true' }), field: 'enabled' },
    { name: 'a business named', body: template({ businessId: 'biz-demo-001' }), field: 'businessId' },
  ];
  for (const row of rows) {
    const r = await as('sysadmin', 'PUT', 'loyalty/settings/global', row.body);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
  assert.deepEqual(b.store.state.loyaltyGlobal, template());
});

// What the template changes: the settings a business without its own reads and earns by; a
// business with its own keeps them.
test('a business without settings of its own reads the template; one with its own keeps them', async (t) => {
  const { as } = await withBackend(t);
  const before = await as('other', 'GET', 'loyalty/settings/business/biz-other-002');
  assert.equal(before.status, 200);
  assert.equal(before.body.data.enabled, false, 'the built-in template is switched off');
  assert.equal((await as('sysadmin', 'PUT', 'loyalty/settings/global', template())).status, 200);
  const rows = [
    { name: 'a business without settings', who: 'other', biz: 'biz-other-002', spend: 250, enabled: true, expiry: 180 },
    { name: 'a business with its own', who: 'owner', biz: 'biz-demo-001', own: true },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'GET', `loyalty/settings/business/${row.biz}`);
    assert.equal(r.status, 200, row.name);
    assert.equal(r.body.data.businessId, row.biz, row.name);
    if (row.own) {
      assert.notEqual(r.body.data.id, '', `${row.name} keeps its own record`);
      continue;
    }
    assert.equal(r.body.data.id, '', row.name);
    assert.equal(r.body.data.earnRate.spendPerPoint, row.spend, row.name);
    assert.equal(r.body.data.enabled, row.enabled, row.name);
    assert.equal(r.body.data.expiryDays, row.expiry, row.name);
  }
  // Its manager saves the template's validity back unchanged: not a change of how long points stay valid.
  const own = { ...template(), id: '', businessId: '' };
  const saved = await as('other', 'PUT', 'loyalty/settings/business/biz-other-002', own);
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.equal(saved.body.data.expiryDays, 180);
});
