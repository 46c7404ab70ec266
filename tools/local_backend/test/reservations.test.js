'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { bookingWindow, withinHours, rulesOf, slotStart } = require('../lib/reservations');

const BIZ = 'biz-demo-001';
const PRODUCT = 'prd-rsv-001';
// The test clock starts at 2026-06-01 10:00 UTC, 15:00 in Karachi; the demo event is ten days on.
const EVENT_DATE = '2026-06-11';

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 60 * 24 * 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other', 'customer']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  return { b, as };
}

const booking = (change = {}) => ({
  productId: PRODUCT,
  businessId: BIZ,
  reservationDate: EVENT_DATE,
  reservationTime: '19:30',
  adultsCount: 2,
  children10To18: 1,
  childrenBelow10: 0,
  customerName: 'Sara Malik',
  customerPhone: '+923005550001',
  ...change,
});

test('the booking window and the opening hours are read on the business clock', () => {
  const rules = rulesOf({ reservationRules: { reservationDate: '2025-03-10' } });
  const w = bookingWindow(rules);
  const at = (iso) => Date.parse(`${iso}Z`) / 60000;
  const rows = [
    ['04 Mar 00:00:30 is before the window', at('2025-03-04T00:00:30') < w.opens],
    ['04 Mar 00:01 opens it', at('2025-03-04T00:01:00') >= w.opens],
    ['09 Mar 22:00 is still inside', at('2025-03-09T22:00:00') <= w.closes],
    ['09 Mar 22:00:01 is after it', at('2025-03-09T22:00:01') > w.closes],
  ];
  for (const [name, holds] of rows) assert.ok(holds, name);
  assert.equal(bookingWindow(rulesOf({ reservationRules: { reservationDate: 'soon' } })), null, 'an unreadable date leaves booking open');
  const hours = [
    ['11:00', '23:00', '11:00', true], ['11:00', '23:00', '23:00', true], ['11:00', '23:00', '10:59', false],
    ['11:00', '23:00', '23:01', false], ['18:00', '02:00', '01:30', true], ['18:00', '02:00', '17:59', false],
    ['18:00', '02:00', '02:01', false], ['11:00', '23:00', '25:00', false],
  ];
  for (const [openingTime, closingTime, time, inside] of hours) {
    assert.equal(withinHours(rulesOf({ reservationRules: { openingTime, closingTime } }), time), inside, `${openingTime}-${closingTime} at ${time}`);
  }
});

test('a booking keeps the start of its slot as the instant it is on the business clock', () => {
  const rows = [
    ['Karachi, no summer time', '2026-06-11', '19:30', 'Asia/Karachi', '2026-06-11T14:30:00.000Z'],
    ['just after midnight', '2026-06-11', '00:05', 'Asia/Karachi', '2026-06-10T19:05:00.000Z'],
    ['London in summer', '2026-06-11', '19:30', 'Europe/London', '2026-06-11T18:30:00.000Z'],
    ['London in winter', '2026-01-11', '19:30', 'Europe/London', '2026-01-11T19:30:00.000Z'],
  ];
  for (const [name, date, time, zone, instant] of rows) assert.equal(slotStart(date, time, zone), instant, name);
});

test('a customer books for themselves at the price the server works out, and waits as pending', async (t) => {
  const { b, as } = await withBackend(t);
  const made = await as('customer', 'POST', 'reservations', booking({ customerId: 'someone-else', status: 'accepted', totalAmount: 6500 }));
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const record = made.body.data.reservation;
  const customer = b.store.state.users.find((u) => u.userId === 'customer');
  assert.equal(record.customerId, customer.id, 'the customer is the caller');
  assert.equal(record.status, 'pending');
  assert.equal(record.approvalStatus, 'pending');
  assert.equal(record.partySize, 3);
  assert.equal(record.totalAmount, 2 * 2500 + 1500);
  assert.deepEqual(record.statusLogs.map((l) => [l.status, l.byRole]), [['pending', 'CUSTOMER']]);
  assert.equal((await as('customer', 'POST', 'reservations/availability', { productId: PRODUCT, maxPartySize: 99 })).body.data.availableSeats, 9,
    'the capacity is the rules\', not the caller\'s');
});

test('the demo event carries its listing and expiry dates around the event, never the seeding keys', async (t) => {
  const { as } = await withBackend(t);
  const got = await as('owner', 'GET', `products/${PRODUCT}`);
  assert.equal(got.status, 200);
  const product = got.body.data;
  const now = Date.parse('2026-06-01T10:00:00Z');
  assert.equal(Date.parse(product.createdDate), now - 5 * 86400000, 'listed five days before the clock starts');
  assert.equal(Date.parse(product.expiryDate), now + 11 * 86400000, 'expires the day after the event');
  assert.equal(product.createdDateInDays, undefined);
  assert.equal(product.expiryDateInDays, undefined);
});

test('bookings the rules do not allow are refused and nothing is stored', async (t) => {
  const { b, as } = await withBackend(t);
  const rows = [
    ['outside the opening hours', booking({ reservationTime: '17:30' }), 422, 'OUTSIDE_OPENING_HOURS'],
    ['another date than the event', booking({ reservationDate: '2026-06-12' }), 422, 'RESERVATION_DATE_MISMATCH'],
    ['no guests', booking({ adultsCount: 0, children10To18: 0 }), 422, 'NO_GUESTS'],
    ['a negative count', booking({ adultsCount: -1 }), 422, 'VALIDATION_ERROR'],
    ['a total the server does not agree with', booking({ totalAmount: 100 }), 422, 'TOTAL_MISMATCH'],
    ['more guests than the capacity', booking({ adultsCount: 13 }), 409, 'CAPACITY_EXCEEDED'],
    ['no name', booking({ customerName: '  ' }), 422, 'VALIDATION_ERROR'],
    ['a product that is not reservable', booking({ productId: 'prd-001' }), 404, 'PRODUCT_NOT_FOUND'],
    ['a business other than the product\'s', booking({ businessId: 'biz-other-001' }), 422, 'VALIDATION_ERROR'],
  ];
  for (const [name, body, status, code] of rows) {
    const r = await as('customer', 'POST', 'reservations', body);
    assert.equal(r.status, status, `${name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, code, name);
  }
  assert.equal((b.store.state.reservations || []).length, 0);
  assert.equal((await b.call('POST', 'reservations', { body: booking() })).status, 401, 'no anonymous booking');
});

test('a booking before the window opens or after it closes is refused on the business clock', async (t) => {
  const { b, as } = await withBackend(t);
  const rows = [
    // Window: 2026-05-12 00:01 to 2026-06-10 22:00, Karachi time (UTC+5).
    ['one minute before it opens', '2026-05-11T19:00:30Z', 409, 'BOOKING_NOT_OPEN'],
    ['as it opens', '2026-05-11T19:01:00Z', 200, null],
    ['as it closes', '2026-06-10T17:00:00Z', 200, null],
    ['just after it closes', '2026-06-10T17:00:01Z', 409, 'BOOKING_CLOSED'],
    ['on the day of the event', '2026-06-11T05:00:00Z', 409, 'BOOKING_CLOSED'],
  ];
  for (const [name, at, status, code] of rows) {
    b.clock.now = Date.parse(at);
    const r = await as('customer', 'POST', 'reservations', booking({ adultsCount: 1, children10To18: 0 }));
    assert.equal(r.status, status, `${name}: ${JSON.stringify(r.body)}`);
    if (code) assert.equal(r.body.error.code, code, name);
  }
});

test('two bookings sent at once for the last place: exactly one is taken', async (t) => {
  const { b, as } = await withBackend(t);
  assert.equal((await as('cashier', 'POST', 'reservations', booking({ adultsCount: 11, children10To18: 0 }))).status, 200);
  const [first, second] = await Promise.all([
    as('customer', 'POST', 'reservations', booking({ adultsCount: 1, children10To18: 0 })),
    as('cashier', 'POST', 'reservations', booking({ adultsCount: 1, children10To18: 0, customerName: 'Walk-in guest' })),
  ]);
  const statuses = [first.status, second.status].sort();
  assert.deepEqual(statuses, [200, 409]);
  const refused = first.status === 409 ? first : second;
  assert.equal(refused.body.error.code, 'CAPACITY_EXCEEDED');
  assert.match(refused.body.error.message, /Only 0 seats available/);
  const guests = b.store.state.reservations.reduce((s, r) => s + r.partySize, 0);
  assert.equal(guests, 12, 'never more guests than the capacity');
});

test('only the business\'s reservations staff decide, once, a rejection with its reason', async (t) => {
  const { b, as } = await withBackend(t);
  const id = (await as('customer', 'POST', 'reservations', booking())).body.data.id;
  const refusals = [
    ['a cook, without the reservations menu, does not see it', 'kitchen', { status: 'accepted' }, 404],
    ['another business\'s owner does not see it', 'other', { status: 'accepted' }, 404],
    ['the customer cannot accept their own booking', 'customer', { status: 'accepted', approvalStatus: 'accepted' }, 422],
    ['a rejection needs a reason', 'cashier', { status: 'rejected', rejectionReason: '   ' }, 422],
    ['an unknown status', 'cashier', { status: 'cancelled' }, 422],
  ];
  for (const [name, who, body, status] of refusals) {
    const r = await as(who, 'PUT', `reservations/${id}`, body);
    assert.equal(r.status, status, `${name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(b.store.state.reservations[0].status, 'pending');

  const rejected = await as('cashier', 'PUT', `reservations/${id}`, { status: 'rejected', approvalStatus: 'rejected', rejectionReason: '  Fully booked terrace  ' });
  assert.equal(rejected.status, 200, JSON.stringify(rejected.body));
  assert.equal(rejected.body.data.reservation.rejectionReason, 'Fully booked terrace');
  const again = await as('owner', 'PUT', `reservations/${id}`, { status: 'accepted' });
  assert.equal(again.status, 409, 'a decided booking is not decided again');
  assert.equal(again.body.error.code, 'RESERVATION_ALREADY_DECIDED');
  const stored = b.store.state.reservations[0];
  assert.deepEqual(stored.statusLogs.map((l) => [l.status, l.byRole, l.reason || '']),
    [['pending', 'CUSTOMER', ''], ['rejected', 'CASHIER', 'Fully booked terrace']]);
  assert.equal((await as('customer', 'POST', 'reservations/availability', { productId: PRODUCT })).body.data.availableSeats, 12,
    'a rejected booking gives its places back');
});

test('each caller lists and reads only the bookings that are theirs to see', async (t) => {
  const { b, as } = await withBackend(t);
  const mine = (await as('customer', 'POST', 'reservations', booking())).body.data.id;
  const guest = (await as('cashier', 'POST', 'reservations', booking({ adultsCount: 1, children10To18: 0, customerName: 'Guest' }))).body.data.id;
  const customer = b.store.state.users.find((u) => u.userId === 'customer');
  const own = await as('customer', 'GET', `reservations?customerId=${customer.id}`);
  assert.deepEqual(own.body.data.Reservations.map((r) => r.id), [mine]);
  // A span of instants keeps the bookings whose moment falls inside it, both ends included.
  const at = Date.parse(b.store.state.reservations.find((r) => r.id === mine).reservationDateTime);
  const spanned = async (from, to) => {
    const r = await as('customer', 'GET', `reservations?customerId=${customer.id}&startDate=${encodeURIComponent(from)}&endDate=${encodeURIComponent(to)}`);
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data.Reservations.map((x) => x.id);
  };
  const iso = (ms) => new Date(ms).toISOString();
  assert.deepEqual(await spanned(iso(at), iso(at)), [mine]);
  assert.deepEqual(await spanned(iso(at - 86400000), iso(at - 1)), []);
  assert.deepEqual(await spanned(iso(at + 1), iso(at + 86400000)), []);
  assert.equal((await as('customer', 'GET', `reservations?customerId=${customer.id}&startDate=soon`)).status, 422);
  const rows = [
    ['a customer lists someone else\'s', 'customer', 'GET', 'reservations?customerId=u-owner', 403],
    ['a customer lists a business', 'customer', 'GET', `reservations?businessId=${BIZ}&customerId=`, 403],
    ['a customer reads a guest booking', 'customer', 'GET', `reservations/${guest}`, 404],
    ['another business lists this one', 'other', 'GET', `reservations?businessId=${BIZ}`, 403],
    ['another business counts this one', 'other', 'GET', `reservations/counts-by-product?businessId=${BIZ}`, 403],
    ['a cook lists the bookings', 'kitchen', 'GET', `reservations?businessId=${BIZ}`, 403],
    ['a cashier lists another person\'s', 'cashier', 'GET', `reservations?customerId=${customer.id}`, 400],
  ];
  for (const [name, who, method, route, status] of rows) assert.equal((await as(who, method, route)).status, status, name);
  // Staff asking for the bookings made as themselves get them: none, as a booking they make is the guest's.
  for (const who of ['cashier', 'owner']) {
    const self = b.store.state.users.find((u) => u.userId === who);
    const theirs = await as(who, 'GET', `reservations?customerId=${self.id}`);
    assert.equal(theirs.status, 200, who);
    assert.deepEqual(theirs.body.data.Reservations, [], who);
  }
  const business = await as('owner', 'GET', `reservations?businessId=${BIZ}`);
  assert.deepEqual(business.body.data.Reservations.map((r) => r.id).sort(), [mine, guest].sort());
  const counts = await as('cashier', 'GET', `reservations/counts-by-product?businessId=${BIZ}`);
  assert.deepEqual(counts.body.data.counts, { [PRODUCT]: 4 });
  assert.equal((await as('owner', 'GET', `reservations/${mine}`)).body.data.reservation.customerName, 'Sara Malik');
});

test('a customer changes a waiting booking at most three times, and never a decided one', async (t) => {
  const { b, as } = await withBackend(t);
  const id = (await as('customer', 'POST', 'reservations', booking())).body.data.id;
  for (let i = 1; i <= 3; i++) {
    const r = await as('customer', 'PUT', `reservations/${id}`, booking({ adultsCount: 2 + i, children10To18: 0 }));
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.equal(r.body.data.reservation.modificationCount, i);
  }
  const fourth = await as('customer', 'PUT', `reservations/${id}`, booking({ adultsCount: 1, children10To18: 0 }));
  assert.equal(fourth.body.error.code, 'MODIFICATION_LIMIT');
  // The booking's own places are not counted against its change: 5 guests of 12 may become 12.
  const id2 = (await as('customer', 'POST', 'reservations', booking({ adultsCount: 1, children10To18: 0 }))).body.data.id;
  assert.equal((await as('customer', 'PUT', `reservations/${id2}`, booking({ adultsCount: 7, children10To18: 0 }))).status, 200);
  assert.equal((await as('customer', 'PUT', `reservations/${id2}`, booking({ adultsCount: 8, children10To18: 0 }))).body.error.code, 'CAPACITY_EXCEEDED');
  assert.equal((await as('owner', 'PUT', `reservations/${id2}`, { status: 'accepted' })).status, 200);
  const late = await as('customer', 'PUT', `reservations/${id2}`, booking({ adultsCount: 2, children10To18: 0 }));
  assert.equal(late.body.error.code, 'RESERVATION_ALREADY_DECIDED');
  assert.equal(b.store.state.reservations.find((r) => r.id === id2).status, 'accepted', 'the accepted booking is not reverted');
});
