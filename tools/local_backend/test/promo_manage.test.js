'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  return { b, as };
}

const productOf = (b) => b.store.state.products.find((p) => p.businessId === BIZ);

const promo = (extra = {}) => ({
  businessId: BIZ,
  title: 'Lunch deal',
  description: '15% off at lunch',
  code: 'LUNCH15',
  totalOrderUsingPromo: 50,
  minOrderAmount: -1,
  maxOrderCountForSameUser: 2,
  discountTypeCode: '02',
  discount: 15,
  startedDate: '2026-06-01T00:00:00.000Z',
  endDate: '2026-06-30T18:59:59.999Z',
  isPublic: true,
  izPromoAppliedOnProducts: false,
  promoProducts: [],
  ...extra,
});

test('a promo code is created only by the roles the business gives the task, and only as a usable code', async (t) => {
  const { b, as } = await withBackend(t);
  const product = productOf(b);
  const rows = [
    { name: 'the owner', who: 'owner', body: promo(), status: 200 },
    { name: 'a cashier', who: 'cashier', body: promo(), status: 403, right: 'PROMO_CREATE' },
    { name: 'another business\'s owner', who: 'other', body: promo(), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', who: 'owner', body: promo({ businessId: '' }), status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'a discount of 0', who: 'owner', body: promo({ discount: 0 }), status: 422, field: 'discount' },
    { name: 'a fractional discount', who: 'owner', body: promo({ discount: 12.5 }), status: 422, field: 'discount' },
    { name: '101 percent', who: 'owner', body: promo({ discount: 101 }), status: 422, field: 'discount' },
    { name: 'an unknown type', who: 'owner', body: promo({ discountTypeCode: '03' }), status: 422, field: 'discountTypeCode' },
    { name: 'no total uses', who: 'owner', body: promo({ totalOrderUsingPromo: 0 }), status: 422, field: 'totalOrderUsingPromo' },
    { name: 'a minimum order of 0', who: 'owner', body: promo({ minOrderAmount: 0 }), status: 422, field: 'minOrderAmount' },
    { name: 'a code with a comma', who: 'owner', body: promo({ code: 'A,B' }), status: 422, field: 'code' },
    { name: 'a code with a control character', who: 'owner', body: promo({ code: 'A\u0007B' }), status: 422, field: 'code' },
    { name: 'a code the business already has, in another case', who: 'owner', body: promo({ code: 'welcome10' }), status: 422, field: 'code' },
    { name: 'an end before the start', who: 'owner', body: promo({ endDate: '2026-05-31T00:00:00.000Z' }), status: 422, field: 'endDate' },
    { name: 'no title', who: 'owner', body: promo({ title: '  ' }), status: 422, field: 'title' },
    { name: 'products switched on with none', who: 'owner', body: promo({ code: 'P1', izPromoAppliedOnProducts: true }), status: 422, field: 'promoProducts' },
    { name: 'a product of no business of the caller', who: 'owner', body: promo({ code: 'P2', izPromoAppliedOnProducts: true, promoProducts: [{ id: 'nope', name: 'x', discount: 0, discountTypeCode: '' }] }), status: 422, field: 'promoProducts.0.id' },
    { name: 'a product at 150 percent', who: 'owner', body: promo({ code: 'P3', izPromoAppliedOnProducts: true, promoProducts: [{ id: product.id, name: 'x', discount: 150, discountTypeCode: '02' }] }), status: 422, field: 'promoProducts.0.discount' },
  ];
  for (const row of rows) {
    const before = b.store.state.promoCodes.length;
    const r = await as(row.who, 'POST', 'promo-codes', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.right) assert.equal(r.body.error.details.taskId, row.right, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
    assert.equal(b.store.state.promoCodes.length, before + (row.status === 200 ? 1 : 0), `${row.name}: the store`);
  }
});

test('the server keeps the id, business, author and creation time, and the products\' names from its catalogue', async (t) => {
  const { b, as } = await withBackend(t);
  const product = productOf(b);
  const r = await as('owner', 'POST', 'promo-codes', promo({ id: 'mine', createdDate: '2000-01-01T00:00:00Z', code: ' KEBAB ', izPromoAppliedOnProducts: true,
    promoProducts: [{ id: product.id, name: '<b>renamed</b>', discount: 20, discountTypeCode: '' }] }));
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const saved = r.body.data.promoCode;
  assert.notEqual(saved.id, 'mine');
  assert.equal(saved.createdDate, new Date(b.clock.now).toISOString());
  assert.equal(saved.code, 'KEBAB');
  assert.deepEqual(saved.promoProducts, [{ id: product.id, name: product.productName, discount: 20, discountTypeCode: '' }]);
  // A variant is listed by its product's id and its own, and named as the till names it.
  const sized = b.store.state.products.find((p) => p.businessId === BIZ && p.variations && p.variations.combinedVariants.length);
  const variant = sized.variations.combinedVariants[0];
  const v = await as('owner', 'POST', 'promo-codes', promo({ code: 'SIZED', izPromoAppliedOnProducts: true,
    promoProducts: [{ id: `${sized.id}_${variant.id}`, name: 'x', discount: 5, discountTypeCode: '02' }] }));
  assert.equal(v.status, 200, JSON.stringify(v.body));
  assert.deepEqual(v.body.data.promoCode.promoProducts, [{ id: `${sized.id}_${variant.id}`, name: variant.combinedTitle, discount: 5, discountTypeCode: '02' }]);
  const stored = b.store.state.promoCodes.find((p) => p.id === saved.id);
  assert.equal(stored.businessId, BIZ);
  assert.equal(stored.createdBy, b.store.state.users.find((u) => u.userId === 'owner').id);
});

test('a change is the owner\'s of the code\'s business; another business sees no such code; a refused change leaves it as it was', async (t) => {
  const { b, as } = await withBackend(t);
  const id = 'promo-demo-002';
  const stored = () => b.store.state.promoCodes.find((p) => p.id === id);
  const original = JSON.stringify(stored());
  const change = { businessId: BIZ, title: 'Rs. 250 off', description: 'More off', code: 'SAVE200', discountTypeCode: '01', discount: 250,
    totalOrderUsingPromo: 10, minOrderAmount: 1500, maxOrderCountForSameUser: -1, startedDate: '2026-02-01T00:00:00.000Z', endDate: '2027-06-30T23:59:59.000Z',
    isPublic: true, izPromoAppliedOnProducts: false, promoProducts: [] };
  const rows = [
    { name: 'a cashier', who: 'cashier', body: change, status: 403 },
    { name: 'another business\'s owner', who: 'other', body: change, status: 404 },
    { name: 'moved to another business', who: 'owner', body: { ...change, businessId: 'biz-other-001' }, status: 422 },
    { name: 'a percentage above 100', who: 'owner', body: { ...change, discountTypeCode: '02', discount: 120 }, status: 422 },
    { name: 'the spelling of another code', who: 'owner', body: { ...change, code: 'WELCOME10' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'PUT', `promo-codes/${id}`, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(JSON.stringify(stored()), original, `${row.name}: unchanged`);
  }
  const r = await as('owner', 'PUT', `promo-codes/${id}`, change);
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(stored().discount, 250);
  assert.equal(stored().totalOrderUsingPromo, 10);
  assert.equal(stored().createdDate, '2026-02-01T09:00:00.000Z');
  assert.equal((await as('other', 'GET', `promo-codes/${id}`)).status, 404);
  assert.equal((await as('cashier', 'GET', `promo-codes/${id}`)).status, 403);
  assert.equal((await as('owner', 'GET', `promo-codes/${id}`)).body.data.promoCode.title, 'Rs. 250 off');
});

test('the list\'s expired tab holds the codes that ended before the moment it names', async (t) => {
  const { as } = await withBackend(t);
  const r = await as('owner', 'GET', `promo-codes?businessId=${BIZ}&endTo=${encodeURIComponent('2026-06-01T00:00:00.000Z')}&page=1&limit=10`);
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data.PromoCodes.map((p) => p.code), ['WINTER15']);
  assert.equal((await as('owner', 'GET', `promo-codes?businessId=${BIZ}&endTo=soon`)).status, 422);
});

test('the usage figures of a code count its placed orders, not cancelled ones, and only for who may view promo codes', async (t) => {
  const { b, as } = await withBackend(t);
  const orders = b.store.state.onlineOrders || (b.store.state.onlineOrders = []);
  const used = (id, customer, discount, total, at, state = 'DELIVERED') => orders.push({ id, senderInfo: { id: BIZ }, receiverInfo: { id: customer }, currentState: state,
    createdDate: at, cart: { discountType: 'PROMO_CODE', promoCode: { code: 'welcome10' }, discount, cartGrandTotalAmount: total } });
  used('o1', 'u1', 150, 1350, '2026-06-02T10:00:00.000Z');
  used('o2', 'u1', 100, 900, '2026-06-01T10:00:00.000Z');
  used('o3', 'u2', 200, 1800, '2026-06-03T10:00:00.000Z');
  used('o4', 'u3', 500, 4500, '2026-06-04T10:00:00.000Z', 'CANCELLED');
  const r = await as('owner', 'GET', `promo-codes/usage-stats?businessId=${BIZ}&code=WELCOME10`);
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data, { totalCustomers: 2, totalOrders: 3, totalSavingsGiven: 450, avgDiscount: 150, totalRevenue: 4050, avgOrderValue: 1350,
    usageLimit: 100, remainingUses: 97, firstUsedAt: '2026-06-01T10:00:00.000Z', lastUsedAt: '2026-06-03T10:00:00.000Z' });
  assert.equal((await as('cashier', 'GET', `promo-codes/usage-stats?businessId=${BIZ}&code=WELCOME10`)).status, 403);
  assert.equal((await as('other', 'GET', `promo-codes/usage-stats?businessId=${BIZ}&code=WELCOME10`)).status, 403);
  assert.equal((await as('owner', 'GET', `promo-codes/usage-stats?businessId=${BIZ}&code=NOPE`)).status, 404);
});
