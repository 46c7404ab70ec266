'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// The demo sale (3000 before tax), paid as `method`: 16 % tax in cash, 5 % by card.
function sale(clientOrderId, method) {
  return demoSale((body) => {
    body.clientOrderId = clientOrderId;
    body.payment.method = method;
    const tax = method === 'CASH' ? 480 : 150;
    Object.assign(body.totals, { tax, total: 3000 + tax, paid: 3000 + tax });
  });
}

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body, headers) => b.call(method, route, { token: tokens[who], body, headers });
  return { b, as };
}

test('a day is opened and closed by the till roles of its business, in the caller\'s own name', async (t) => {
  const { b, as } = await withBackend(t);
  const forged = { userId: 'usr-other-003', name: 'Someone Else', role: 'SUPER_ADMIN' };
  const rows = [
    { name: 'a cashier may not open', who: 'cashier', body: { businessId: BIZ, openingBalance: 10 }, status: 403 },
    { name: 'another business', who: 'other', body: { businessId: BIZ, openingBalance: 10 }, status: 403 },
    { name: 'a negative balance', who: 'owner', body: { businessId: BIZ, openingBalance: -1 }, status: 422 },
    { name: 'three decimals', who: 'owner', body: { businessId: BIZ, openingBalance: 1.005 }, status: 422 },
    { name: 'a text balance', who: 'owner', body: { businessId: BIZ, openingBalance: '10' }, status: 422 },
    { name: 'too large', who: 'owner', body: { businessId: BIZ, openingBalance: 999999999999.5 }, status: 422 },
    { name: 'an unknown mode', who: 'owner', body: { businessId: BIZ, openingBalance: 10, eodMode: 'later' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'POST', 'business-days/open', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal((b.store.state.businessDays || []).length, 0, 'refusals leave no day behind');

  const opened = await as('owner', 'POST', 'business-days/open', { businessId: BIZ, openingBalance: 500.5, openedBy: forged });
  assert.equal(opened.status, 200, JSON.stringify(opened.body));
  const day = opened.body.data;
  assert.equal(day.status, 'open');
  assert.equal(day.openingBalance, 500.5);
  assert.equal(day.openedBy.userId, b.store.userByLoginId('owner').id, 'the opener comes from the token');

  const again = await as('owner', 'POST', 'business-days/open', { businessId: BIZ, openingBalance: 1 });
  assert.equal(again.status, 409);

  const status = await as('cashier', 'GET', `business-days/active/status?businessId=${BIZ}`);
  assert.equal(status.status, 200);
  assert.equal(status.body.data.open, true);
  assert.equal(status.body.data.dayId, day.id);

  // Sales of the day: one in cash, one by card.
  for (const [id, method] of [['s1', 'CASH'], ['s2', 'CREDIT_CARD']]) {
    const placed = await as('cashier', 'POST', 'pos/orders', sale(id, method), { 'idempotency-key': id });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
  }

  const byCashier = await as('cashier', 'POST', `business-days/${day.id}/close`, { actualClosingBalance: 3500 });
  assert.equal(byCashier.status, 403);
  const closed = await as('owner', 'POST', `business-days/${day.id}/close`, { actualClosingBalance: 3970.25, closedBy: forged });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));
  const s = closed.body.data.summary;
  assert.equal(closed.body.data.closedBy.userId, b.store.userByLoginId('owner').id);
  assert.deepEqual(
    [s.totalOrders, s.totalSales, s.cashSales, s.cardSales, s.totalDiscount, s.openingBalance, s.expectedClosingBalance, s.cashVariance],
    [2, 6630, 3480, 3150, 200, 500.5, 3980.5, -10.25],
  );

  const after = await as('owner', 'GET', `business-days/active/status?businessId=${BIZ}`);
  assert.deepEqual(after.body.data, {}, 'no day is open once it closed');
  const twice = await as('owner', 'POST', `business-days/${day.id}/close`, { actualClosingBalance: 1 });
  assert.equal(twice.status, 409);

  const history = await as('cashier', 'GET', `business-days?businessId=${BIZ}&page=1&limit=10`);
  assert.equal(history.status, 200);
  assert.deepEqual(history.body.data.map((d) => d.id), [day.id]);
  const foreign = await as('other', 'GET', `business-days/${day.id}`);
  assert.equal(foreign.status, 403);

  // The next sign-in carries the business's closed snapshot.
  const signIn = await b.login('owner');
  assert.equal(signIn.activeBusinessDays[BIZ].open, false);
});

test('the next day counts only its own sales', async (t) => {
  const { b, as } = await withBackend(t);
  const first = (await as('owner', 'POST', 'business-days/open', { businessId: BIZ, openingBalance: 0 })).body.data;
  await as('cashier', 'POST', 'pos/orders', sale('old', 'CASH'), { 'idempotency-key': 'old' });
  await as('owner', 'POST', `business-days/${first.id}/close`, { actualClosingBalance: 3000 });
  b.clock.now += 60000;
  const second = (await as('owner', 'POST', 'business-days/open', { businessId: BIZ, openingBalance: 0 })).body.data;
  const signIn = await b.login('owner');
  assert.equal(signIn.activeBusinessDays[BIZ].dayId, second.id, 'the sign-in carries the open day');
  const closed = await as('owner', 'POST', `business-days/${second.id}/close`, { actualClosingBalance: 0 });
  assert.equal(closed.body.data.summary.totalOrders, 0);
  assert.equal(closed.body.data.summary.cashVariance, 0);
});

// The close form starts from the cash the drawer should hold: the active day carries it in its
// summary, as the close then works it out, for every reader of the business's day.
test('the active day carries the expected closing cash so far, the figure its close then gives', async (t) => {
  const { as } = await withBackend(t);
  const expectedNow = async (who) => {
    const r = await as(who, 'GET', `business-days/active?businessId=${BIZ}`);
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data.summary && r.body.data.summary.expectedClosingBalance;
  };
  const day = (await as('owner', 'POST', 'business-days/open', { businessId: BIZ, openingBalance: 500.5 })).body.data;
  assert.equal(await expectedNow('owner'), 500.5, 'only the opening balance before any sale');
  const rows = [
    { id: 'c1', method: 'CASH', want: 500.5 + 3480 },
    { id: 'k1', method: 'CREDIT_CARD', want: 500.5 + 3480 }, // a card sale brings no cash
    { id: 'c2', method: 'CASH', want: 500.5 + 2 * 3480 },
  ];
  for (const row of rows) {
    const placed = await as('cashier', 'POST', 'pos/orders', sale(row.id, row.method), { 'idempotency-key': row.id });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    for (const who of ['owner', 'cashier']) assert.equal(await expectedNow(who), row.want, `${row.id} read by ${who}`);
  }
  const other = await as('other', 'GET', `business-days/active?businessId=${BIZ}`);
  assert.equal(other.status, 403, 'another business reads nothing of it');
  const closed = await as('owner', 'POST', `business-days/${day.id}/close`, { actualClosingBalance: 7000 });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));
  assert.equal(closed.body.data.summary.expectedClosingBalance, 500.5 + 2 * 3480);
  const after = await as('owner', 'GET', `business-days/active?businessId=${BIZ}`);
  assert.deepEqual(after.body.data, {}, 'no active day once it closed');
});
