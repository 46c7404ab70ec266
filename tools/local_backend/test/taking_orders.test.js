'use strict';
// Whether a restaurant takes orders now is one answer: the restaurant list and the menu report it
// with its reason, and the placing of an order is refused with that same reason, or taken.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoOnlineOrder } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';


const closedToday = () => ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday']
  .map((dayName) => ({ dayName, openingTime: '00:00', closingTime: '00:00', isOpen: false }));

// 1 June 2026 is a Monday; the demo restaurant is open all day every day.
const CASES = [
  { name: 'an all-day restaurant whose day is not started', dayOpen: false, change: {}, reason: 'BUSINESS_DAY_NOT_OPEN' },
  { name: 'an all-day restaurant with its day started', dayOpen: true, change: {}, reason: '' },
  { name: 'closed for the moment, its day started', dayOpen: true, change: { isTemporarilyClosed: true }, reason: 'BUSINESS_CLOSED' },
  { name: 'closed for the moment, its day not started', dayOpen: false, change: { isTemporarilyClosed: true }, reason: 'BUSINESS_CLOSED' },
  { name: 'outside its hours, its day started', dayOpen: true, change: { businessTimings: closedToday() }, reason: 'BUSINESS_CLOSED_NOW' },
  { name: 'outside its hours, its day not started', dayOpen: false, change: { businessTimings: closedToday() }, reason: 'BUSINESS_CLOSED_NOW' },
];

for (const c of CASES) {
  test(`the list, the menu and the order agree: ${c.name}`, async (t) => {
    const b = await startBackend({ openDays: c.dayOpen ? [BIZ] : [] });
    t.after(() => b.close());
    const business = b.store.businessById(BIZ);
    b.store.replaceRecord('businesses', business, { ...structuredClone(business), ...c.change });
    const customer = (await b.login('customer')).tokens.accessToken;

    const listed = await b.call('GET', 'businesses/by-city?cityName=Islamabad', { token: customer });
    assert.equal(listed.status, 200);
    const card = listed.body.data.find((x) => x.id === BIZ);
    const menu = await b.call('GET', `storefront/businesses/${BIZ}/menu?page=1&limit=1`, { token: customer });
    assert.equal(menu.status, 200);
    const expected = { takingOrders: c.reason === '', reason: c.reason };
    assert.deepEqual(card.orderingStatus, expected, 'the list');
    assert.deepEqual(menu.body.data.business.orderingStatus, expected, 'the menu');
    assert.equal(menu.body.data.businessDayOpen, c.dayOpen);

    const placed = await b.call('POST', 'storefront/orders', { token: customer, body: demoOnlineOrder(BIZ), headers: { 'idempotency-key': 'k1' } });
    if (c.reason) {
      assert.equal(placed.status, 409, JSON.stringify(placed.body));
      assert.equal(placed.body.error.code, c.reason);
      assert.deepEqual(b.store.state.onlineOrders || [], [], 'nothing is taken');
    } else {
      assert.equal(placed.status, 200, JSON.stringify(placed.body));
      assert.equal(b.store.state.onlineOrders.length, 1);
    }
  });
}
