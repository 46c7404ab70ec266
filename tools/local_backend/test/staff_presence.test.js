'use strict';
// Who reads as signed in and on shift, and who may ask: the till and the order board ask it of
// the riders and order takers they hand orders to.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoOnlineOrder } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const RIDER = 'usr-rider-005';
const doc = (id) => `collections/user_sessions/docs/${id}`;

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 60 });
  t.after(() => b.close());
  const tokens = {};
  const as = async (user) => (tokens[user] ||= (await b.login(user)).tokens.accessToken);
  const signedIn = async (reader, person) => {
    const r = await b.call('GET', doc(person), { root: true, token: await as(reader) });
    return r.status === 200 ? r.body.data.isLoggedIn : r.status;
  };
  return { b, as, signedIn };
}

test('a rider reads as signed in from a session this server issued until it is signed out or runs out', async (t) => {
  const { b, signedIn } = await withBackend(t);
  let rider = null;
  // Each step changes the rider's sessions, then the cashier asks.
  const rows = [
    { name: 'never signed in', step: async () => {}, expected: false },
    {
      name: 'a device that only wrote its own document is not a session',
      step: async () => {
        b.store.putInMap('userSessions', RIDER, { isLoggedIn: true, businessId: BIZ });
      },
      expected: false,
    },
    { name: 'signed in', step: async () => { rider = await b.login('rider'); }, expected: true },
    {
      name: 'the access token ran out, the refresh token still serves',
      step: async () => { b.clock.now += 61 * 1000; },
      expected: true,
    },
    {
      name: 'signed out',
      step: async () => {
        const r = await b.call('POST', 'auth/logout', { body: { refreshToken: rider.tokens.refreshToken } });
        assert.equal(r.status, 200);
      },
      expected: false,
    },
    { name: 'signed in again', step: async () => { rider = await b.login('rider'); }, expected: true },
    {
      name: 'the refresh token ran out too',
      step: async () => { b.clock.now += 31 * 24 * 3600 * 1000; },
      expected: false,
    },
  ];
  for (const row of rows) {
    await row.step();
    // A fresh cashier session each time: the clock may have ended the last one.
    const cashier = await b.login('cashier');
    const r = await b.call('GET', doc(RIDER), { root: true, token: cashier.tokens.accessToken });
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.deepEqual(r.body, { exists: true, data: { isLoggedIn: row.expected } }, row.name);
  }
  // What the rider's device wrote stays the rider's own to read.
  rider = await b.login('rider');
  const own = await b.call('GET', doc(RIDER), { root: true, token: rider.tokens.accessToken });
  assert.equal(own.body.data.businessId, BIZ);
  assert.equal(await signedIn('owner', RIDER), true);
});

test('a person\'s sign-in state is told to whoever may hand them an order in their business, and no one else', async (t) => {
  const { b, signedIn } = await withBackend(t);
  await b.login('rider');
  await b.login('ordertaker');
  const rows = [
    { name: 'the cashier asks about the rider', reader: 'cashier', person: RIDER, expected: true },
    { name: 'the cashier asks about the order taker', reader: 'cashier', person: 'usr-taker-008', expected: true },
    { name: 'the cook asks about the rider (the cook may assign one)', reader: 'kitchen', person: RIDER, expected: true },
    // The cook signed in to ask the row above.
    { name: 'the owner asks about the cook (who runs attendance sees everyone)', reader: 'owner', person: 'usr-kitchen-004', expected: true },
    { name: 'the owner asks about the packer, never signed in', reader: 'owner', person: 'usr-packer-009', expected: false },
    { name: 'the cashier asks about the cook (no status is asked of cooks)', reader: 'cashier', person: 'usr-kitchen-004', expected: 403 },
    { name: 'the cashier asks about the owner', reader: 'cashier', person: 'usr-owner-001', expected: 403 },
    { name: 'another business\'s owner asks about the rider', reader: 'other', person: RIDER, expected: 403 },
    { name: 'someone unknown', reader: 'cashier', person: 'usr-nobody', expected: 403 },
  ];
  for (const row of rows) assert.equal(await signedIn(row.reader, row.person), row.expected, row.name);

  // A business that takes rider assignment from its cashiers takes this from them too.
  const business = b.store.businessById(BIZ);
  business.businessDashboardAccess = {
    menus: { orders: { permissions: [{ optionId: 'ORDERS_ASSIGN_RIDER', permissionsByRoles: ['SUPER_ADMIN'] }] } },
  };
  assert.equal(await signedIn('cashier', RIDER), 403, 'the cashier may no longer assign riders');
  assert.equal(await signedIn('cashier', 'usr-taker-008'), true, 'order takers still');
});

test('whoever may hand a rider an order sees whether the rider is on shift, and only that of the record', async (t) => {
  const { b, as } = await withBackend(t);
  b.store.state.attendances = [
    { id: 'r1', businessId: BIZ, employeeId: RIDER, employeeName: 'Demo Rider', attendanceDate: '20260601', checkIn: '2026-06-01T04:05:00.000Z', checkOut: null, status: 'Checked In', checkInLocation: '33.7,73.0', checkInPhoto: 'http://x/p.jpg', note: 'late bus', madeAt: '2026-06-01T04:05:00.000Z' },
    { id: 't1', businessId: BIZ, employeeId: 'usr-taker-008', employeeName: 'Demo Order Taker', attendanceDate: '20260601', checkIn: '2026-06-01T04:00:00.000Z', checkOut: '2026-06-01T08:00:00.000Z', status: 'Checked Out', madeAt: '2026-06-01T04:00:00.000Z' },
    { id: 'k1', businessId: BIZ, employeeId: 'usr-kitchen-004', attendanceDate: '20260601', checkIn: '2026-06-01T04:00:00.000Z', madeAt: '2026-06-01T04:00:00.000Z' },
  ];
  const ask = async (reader, employee) => b.call('GET', `attendances?businessId=${BIZ}&employeeId=${employee}&attendanceDate=20260601`, { token: await as(reader) });
  const rows = [
    { name: 'the cashier, the rider', reader: 'cashier', employee: RIDER, status: 200, ids: ['r1'], narrowed: true },
    { name: 'the cashier, the order taker', reader: 'cashier', employee: 'usr-taker-008', status: 200, ids: ['t1'], narrowed: true },
    { name: 'the cashier, the cook', reader: 'cashier', employee: 'usr-kitchen-004', status: 403 },
    { name: 'the rider, the order taker', reader: 'rider', employee: 'usr-taker-008', status: 200, ids: ['t1'], narrowed: true },
    { name: 'the owner, the rider: the whole record', reader: 'owner', employee: RIDER, status: 200, ids: ['r1'], narrowed: false },
    { name: 'another business\'s owner, the rider', reader: 'other', employee: RIDER, status: 403 },
    { name: 'the cashier, someone unknown', reader: 'cashier', employee: 'usr-nobody', status: 403 },
  ];
  for (const row of rows) {
    const r = await ask(row.reader, row.employee);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (!row.ids) continue;
    assert.deepEqual(r.body.data.map((a) => a.id), row.ids, row.name);
    const record = r.body.data[0];
    assert.equal(record.checkIn, b.store.state.attendances.find((a) => a.id === record.id).checkIn, row.name);
    assert.equal('checkOut' in record, true, row.name);
    assert.equal('checkInLocation' in record || 'checkInPhoto' in record || 'note' in record, !row.narrowed, row.name);
  }
});

// A sale placed as given to a person, and a placed one given on: a rider and an order taker take
// it only while signed in and checked in (a check-out ends that), anyone else whatever their
// attendance. A refusal stores nothing and says why, in the pickers' words.
test('a rider or an order taker is handed an order only while signed in and checked in', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const RIDER_NO = 'Rider must be logged in and checked in to receive orders.';
  const TAKER_NO = 'Order taker must be logged in and checked in.';
  let n = 0;
  const place = (state, field, id) => {
    n += 1;
    const body = demoSale((s) => { s.workflowState = state; s[field] = { id }; s.clientOrderId = `ready-${n}`; });
    return b.call('POST', 'pos/orders', { token: owner, body, headers: { 'idempotency-key': `ready-${n}` } });
  };
  const checkOut = async (who) => {
    const signedIn = await b.login(who);
    const open = b.store.state.attendances.find((a) => a.employeeId === signedIn.id && !a.checkOut);
    const r = await b.call('PUT', `attendances/${open.id}`, {
      token: signedIn.tokens.accessToken,
      body: { businessId: BIZ, checkOut: new Date(b.store.now()).toISOString(), status: 'Checked Out' },
    });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  };
  const rows = [
    { name: 'rider signed out', state: 'ASSIGNED_TO_DELIVERY_PERSON', field: 'deliveryPersonInfo', id: RIDER, status: 409, message: RIDER_NO, why: 'not signed in' },
    { name: 'rider signed in, not checked in', before: () => b.login('rider'), state: 'ASSIGNED_TO_DELIVERY_PERSON', field: 'deliveryPersonInfo', id: RIDER, status: 409, message: RIDER_NO, why: 'not checked in' },
    { name: 'rider on shift', before: () => b.onShift('rider'), state: 'ASSIGNED_TO_DELIVERY_PERSON', field: 'deliveryPersonInfo', id: RIDER, status: 200 },
    { name: 'rider checked out', before: () => checkOut('rider'), state: 'ASSIGNED_TO_DELIVERY_PERSON', field: 'deliveryPersonInfo', id: RIDER, status: 409, message: RIDER_NO, why: 'not checked in' },
    { name: 'order taker signed out', state: 'ASSIGNED_TO_ORDER_TAKER', field: 'orderTakerPersonInfo', id: 'usr-taker-008', status: 409, message: TAKER_NO, why: 'not signed in' },
    { name: 'order taker on shift', before: () => b.onShift('ordertaker'), state: 'ASSIGNED_TO_ORDER_TAKER', field: 'orderTakerPersonInfo', id: 'usr-taker-008', status: 200 },
    { name: 'cook signed out and off shift', state: 'ASSIGNED_TO_PREPARING', field: 'preparingPersonInfo', id: 'usr-kitchen-004', status: 200 },
  ];
  for (const r of rows) {
    if (r.before) await r.before();
    const before = (b.store.state.posOrders || []).length;
    const reply = await place(r.state, r.field, r.id);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.status !== 200) {
      assert.equal(reply.body.error.code, 'ASSIGNEE_NOT_READY', r.name);
      assert.equal(reply.body.error.message, r.message, r.name);
      assert.deepEqual(reply.body.error.details, { [r.field]: r.why }, r.name);
      assert.equal((b.store.state.posOrders || []).length, before, `${r.name}: a refused sale was stored`);
    } else {
      assert.equal(reply.body.data[r.field].id, r.id, r.name);
    }
  }
});

// The same rule on the board's status change of an online order: a refused change leaves the
// order where it was and names nobody; a packer is handed one whatever their attendance.
test("the board's status change hands an order to a rider only while signed in and checked in", async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const customer = (await b.login('customer')).tokens.accessToken;
  let n = 0;
  const placeOnline = async () => {
    n += 1;
    const r = await b.call('POST', 'storefront/orders', { token: customer, body: demoOnlineOrder(BIZ), headers: { 'idempotency-key': `board-${n}` } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data.id;
  };
  const stored = async (id) => (await b.call('GET', `workflow/orders/${id}`, { token: owner })).body.data.Order;
  const riderOrder = await placeOnline();
  const rows = [
    { name: 'rider signed out', id: riderOrder, to: 'ASSIGNED_TO_DELIVERY_PERSON', who: RIDER, status: 409, why: 'not signed in' },
    { name: 'rider signed in, not checked in', before: () => b.login('rider'), id: riderOrder, to: 'ASSIGNED_TO_DELIVERY_PERSON', who: RIDER, status: 409, why: 'not checked in' },
    { name: 'rider on shift', before: () => b.onShift('rider'), id: riderOrder, to: 'ASSIGNED_TO_DELIVERY_PERSON', who: RIDER, status: 200 },
    { name: 'packer off shift', id: await placeOnline(), to: 'ASSIGNED_TO_PACKAGING', who: 'usr-packer-009', status: 200 },
  ];
  for (const r of rows) {
    if (r.before) await r.before();
    const was = await stored(r.id);
    const reply = await b.call('PUT', `workflow/orders/${r.id}/status`, { token: owner, body: { businessId: BIZ, newStatus: r.to, assignedUserId: r.who } });
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    const now = await stored(r.id);
    if (r.status === 200) {
      assert.equal(now.currentState, r.to, r.name);
    } else {
      assert.equal(reply.body.error.code, 'ASSIGNEE_NOT_READY', r.name);
      assert.equal(reply.body.error.message, 'Rider must be logged in and checked in to receive orders.', r.name);
      assert.deepEqual(reply.body.error.details, { assignedUserId: r.why }, r.name);
      assert.equal(now.currentState, was.currentState, `${r.name}: the refused change moved the order`);
      assert.deepEqual(now.deliveryPersonInfo ?? null, was.deliveryPersonInfo ?? null, `${r.name}: the refused change named the rider`);
    }
  }
  assert.equal((await stored(riderOrder)).deliveryPersonInfo.id, RIDER);
});
