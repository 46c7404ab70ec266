'use strict';
const path = require('node:path');
const fs = require('node:fs');
const { Store, stateFromFixture } = require('../lib/store');
const { createBackend } = require('../lib/backend');
const { wallClock, dayText } = require('../lib/wall_clock');

const FIXTURE = path.join(__dirname, '..', 'fixtures', 'demo_restaurant.json');

// Demo sign-in details as the fixture gives them.
function demoUsers() {
  const fixture = JSON.parse(fs.readFileSync(FIXTURE, 'utf8'));
  const byUserId = {};
  for (const u of fixture.users) byUserId[u.userId] = u;
  return byUserId;
}

// A back end on a free port with a clock the test moves by hand. `call` reaches routes under
// /api/v1/, or under /api/ with `root: true`.
// `openDays` names the businesses whose business day the owner opens (with 500) before the test:
// sales are taken only while a day is open.
// `seed` (or `fixture`): a fixture of the test's own (the demo run's), else the shared demo fixture.
async function startBackend({ accessTtlSeconds = 60, stateFile = null, testControls = false, openDays = [], noDedupe = false, seed = null, fixture: given = null } = {}) {
  const clock = { now: Date.parse('2026-06-01T10:00:00Z') };
  const own = seed || given;
  const fixture = own ? structuredClone(own) : JSON.parse(fs.readFileSync(FIXTURE, 'utf8'));
  const store = new Store(stateFromFixture(fixture), { accessTtlSeconds, stateFile, now: () => clock.now });
  const lines = [];
  const backend = createBackend(store, { log: (line) => lines.push(line), testControls, noDedupe });
  const port = await backend.listen(0);
  const base = `http://127.0.0.1:${port}/api/v1/`;
  const root = `http://127.0.0.1:${port}/api/`;
  async function call(method, route, { token, body, rawBody, headers = {}, root: underRoot = false } = {}) {
    const h = { ...headers };
    if (token) h.authorization = `Bearer ${token}`;
    let payload;
    if (rawBody !== undefined) payload = rawBody;
    else if (body !== undefined) payload = JSON.stringify(body);
    if (payload !== undefined) h['content-type'] = 'application/json';
    const res = await fetch((underRoot ? root : base) + route, { method, headers: h, body: payload });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text ? JSON.parse(text) : null };
  }
  async function login(userId) {
    const u = demoUsers()[userId];
    const r = await call('POST', 'users/auth/login-with-pin', { body: { loginId: u.userId, pinCode: u.demoPin } });
    if (r.status !== 200) throw new Error(`sign-in of ${userId} failed: ${JSON.stringify(r.body)}`);
    return r.body.data;
  }
  if (openDays.length) {
    for (const businessId of openDays) {
      const head = fixture.users.find((u) => u.role === 'SUPER_ADMIN' && (u.allowedBusinessIds || []).includes(businessId));
      const owner = await login(head.userId);
      const r = await call('POST', 'business-days/open', { token: owner.tokens.accessToken, body: { businessId, openingBalance: 500 } });
      if (r.status !== 200) throw new Error(`opening the day of ${businessId} failed: ${JSON.stringify(r.body)}`);
    }
  }
  // `userId` (a demo user's key) signed in and checked in to `businessId` now, by their own
  // request, as a rider or an order taker must be to be handed an order; their sign-in answer.
  async function onShift(userId, businessId = 'biz-demo-001') {
    const signedIn = await login(userId);
    const business = store.businessById(businessId);
    const zone = (business && business.timezone) || 'UTC';
    const day = dayText(wallClock(store.now(), zone, 'UTC')).replace(/-/g, '');
    const r = await call('POST', 'attendances', {
      token: signedIn.tokens.accessToken,
      body: { businessId, employeeId: signedIn.id, attendanceDate: day, checkIn: new Date(store.now()).toISOString(), status: 'Checked In' },
    });
    if (r.status !== 200) throw new Error(`the check-in of ${userId} failed: ${JSON.stringify(r.body)}`);
    return signedIn;
  }
  return { store, backend, port, base, clock, lines, call, login, onShift, close: () => backend.close() };
}

// A point-of-sale sale of the demo business as the till sends it: 2 Classic Beef Burgers (650) and
// 1 large pizza (1800), 100 off, with the demo business's 16 % tax on cash (480), 3480 paid in cash. `change` edits the body before it is returned.
function demoSale(change = () => {}) {
  const body = {
    businessId: 'biz-demo-001',
    channel: 'pos',
    status: 'confirmed',
    lines: [
      { productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 2, sellingPrice: 650, lineTotal: 1300, meta: {} },
      { productId: 'prd-008', variantKey: 'Size(Large)', name: 'Pizza', qty: 1, sellingPrice: 1800, lineTotal: 1800, meta: {} },
    ],
    totals: { items: 3100, discount: 100, tax: 480, serviceCharge: 0, total: 3480, paid: 3480, change: 0 },
    payment: { method: 'CASH', status: 'paid', txnRef: '' },
    customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
    source: { device: 'linux', terminalId: '', cashierId: 'someone-else', appVersion: '0.1.0' },
    notes: '',
    workflowState: 'ACCEPTED',
    placedAt: '2026-06-01T10:00:00.000Z',
    clientOrderId: 'sale-1',
  };
  change(body);
  return body;
}

// The totals of a demo-business sale of `items`: its tax is 16 % in cash and 5 % by card or bank
// transfer, of the items after the discount, rounded half up.
function demoTotals(items, { discount = 0, method = 'CASH', paid = true } = {}) {
  const rate = method === 'CREDIT_CARD' || method === 'BANK_TRANSFER' ? 5 : 16;
  const tax = Math.floor(((items - discount) * rate + 50) / 100);
  const total = items - discount + tax;
  return { items, discount, tax, serviceCharge: 0, total, paid: paid ? total : 0, change: 0 };
}

// An online order to the demo restaurant as the storefront sends it (see storefront.test.js): two
// dishes with their options to an address inside its 3 km area. Both carry tax, taxed with their
// options: 16 % in cash of 2 × (650 + 350) + (1550 + 120) = 3,670 is 587.2, cut to 587; with 150
// delivery 3,670 + 587 + 150 = 4,407 in all.
function demoOnlineOrder(businessId) {
  return {
    businessId,
    order: {
      deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH',
      shippingAddress: { id: 'a1', fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', latitude: '33.7296', longitude: '73.0553' },
      cart: {
        productsList: [
          { id: 'prd-001_opt_abc', selectedQuantity: 2, sellingPrice: 650, selectedOptionGroups: [{ id: 'og-001-meal', options: [{ id: 'meal-fries', isSelected: true, price: 350 }] }] },
          { id: 'prd-018_opt_def', selectedQuantity: 1, sellingPrice: 1550, selectedOptionGroups: [{ id: 'og-018-serving', options: [{ id: 'serve-roll', isSelected: true, price: 120 }] }] },
        ],
        dealsList: [], productsTotalAmount: 3670, taxCalculatedAmount: 587, deliveryCharges: 150, discount: 0, cartGrandTotalAmount: 4407,
      },
      settlementAmount: 4407,
    },
  };
}

// A member of the platform's team of `role`, added by the administrator and signed in with a PIN:
// their access token.
async function platformMember(b, adminToken, userId, role) {
  await b.call('POST', 'platform-team/roles/seed-defaults', { token: adminToken });
  const made = await b.call('POST', 'platform-team/members', { token: adminToken, body: { name: `Member ${userId}`, userId, role, pinCode: '864213' } });
  if (made.status !== 200) throw new Error(`adding ${userId} failed: ${JSON.stringify(made.body)}`);
  const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: userId, pinCode: '864213' } });
  if (signedIn.status !== 200) throw new Error(`sign-in of ${userId} failed: ${JSON.stringify(signedIn.body)}`);
  return signedIn.body.data.tokens.accessToken;
}

module.exports = {
  demoOnlineOrder,
  demoTotals, demoSale, startBackend, demoUsers, platformMember, FIXTURE };
