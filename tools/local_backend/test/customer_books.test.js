'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const AYESHA = 'cus-ayesha-002';

async function signedIn(b, who = ['owner', 'cashier', 'other']) {
  const tokens = {};
  for (const id of who) tokens[id] = (await b.login(id)).tokens.accessToken;
  return tokens;
}

test('edits and removals follow the task rights, the phone rule and the walk-in rules of the business', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = await signedIn(b);
  const made = await b.call('POST', 'customers', { token: tokens.owner, body: { businessId: BIZ, name: 'Bilal', phoneNo: '+923005550001' } });
  assert.equal(made.status, 200);
  const bilal = made.body.data.id;
  const rows = [
    { name: 'rename', who: 'cashier', method: 'PUT', id: bilal, body: { businessId: BIZ, name: 'Bilal Ahmed', email: 'b@example.com' }, status: 200 },
    { name: 'the business named by the scope header alone', who: 'cashier', method: 'PUT', id: bilal, headers: { 'x-business-id': BIZ }, body: { name: 'Bilal A.' }, status: 200, check: (c) => assert.equal(c.name, 'Bilal A.') },
    { name: 'no business named at all', who: 'owner', method: 'PUT', id: bilal, body: { name: 'X' }, status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'a scope header of a business the caller is not in', who: 'other', method: 'PUT', id: bilal, headers: { 'x-business-id': BIZ }, body: { name: 'X' }, status: 403 },
    { name: 'clear the e-mail', who: 'cashier', method: 'PUT', id: bilal, body: { businessId: BIZ, email: '' }, status: 200, check: (c) => assert.equal(c.email, '') },
    { name: 'take Ayesha\'s phone', who: 'owner', method: 'PUT', id: bilal, body: { businessId: BIZ, phoneNo: '+92 300 1112233' }, status: 409, code: 'CUSTOMER_PHONE_DUPLICATE' },
    { name: 'drop the phone of a customer who is not walk-in', who: 'owner', method: 'PUT', id: bilal, body: { businessId: BIZ, phoneNo: '' }, status: 422 },
    { name: 'default without walk-in is stored as neither', who: 'owner', method: 'PUT', id: bilal, body: { businessId: BIZ, defaultWalkInCounterCustomer: true }, status: 200, check: (c) => assert.equal(c.defaultWalkInCounterCustomer, false) },
    { name: 'a second default walk-in', who: 'owner', method: 'PUT', id: bilal, body: { businessId: BIZ, walkInCounterCustomer: true, defaultWalkInCounterCustomer: true }, status: 409, code: 'CUSTOMER_DEFAULT_WALKIN_DUPLICATE' },
    { name: 'walk-in without a phone', who: 'owner', method: 'PUT', id: bilal, body: { businessId: BIZ, walkInCounterCustomer: true, phoneNo: '' }, status: 200, check: (c) => assert.equal(c.phoneNo, '') },
    { name: 'the counter walk-in is renamed and stored', who: 'owner', method: 'PUT', id: `walk-in-${BIZ}`, body: { businessId: BIZ, name: 'Counter' }, status: 200, check: (c) => assert.equal(c.defaultWalkInCounterCustomer, true) },
    { name: 'a name made of blanks', who: 'owner', method: 'PUT', id: AYESHA, body: { businessId: BIZ, name: '   ' }, status: 422 },
    { name: 'a phone that is a number', who: 'owner', method: 'PUT', id: AYESHA, body: { businessId: BIZ, phoneNo: 923001112233 }, status: 422 },
    { name: 'another business\'s owner', who: 'other', method: 'PUT', id: AYESHA, body: { businessId: BIZ, name: 'X' }, status: 403 },
    { name: 'the customer under another business', who: 'other', method: 'PUT', id: AYESHA, body: { businessId: 'biz-other-002', name: 'X' }, status: 404 },
    { name: 'cashier may not delete', who: 'cashier', method: 'DELETE', id: bilal, query: `businessId=${BIZ}`, status: 403 },
    { name: 'the counter walk-in stays', who: 'owner', method: 'DELETE', id: `walk-in-${BIZ}`, query: `businessId=${BIZ}`, status: 422 },
    { name: 'owner deletes', who: 'owner', method: 'DELETE', id: bilal, query: `businessId=${BIZ}`, status: 200 },
    { name: 'deleted is gone', who: 'owner', method: 'DELETE', id: bilal, query: `businessId=${BIZ}`, status: 404 },
  ];
  for (const row of rows) {
    const path = `customers/${encodeURIComponent(row.id)}${row.query ? `?${row.query}` : ''}`;
    const r = await b.call(row.method, path, { token: tokens[row.who], body: row.body, headers: row.headers || {} });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.code || r.body.error?.code, row.code, row.name);
    if (row.check) row.check(r.body.data);
  }
  const listed = await b.call('GET', `customers?businessId=${BIZ}&limit=50`, { token: tokens.owner });
  assert.deepEqual(listed.body.data.map((c) => c.name).sort(), ['Ayesha Khan', 'Counter']);
});

test('a settlement is taken only up to what the customer owes, once, and the ledger and the detail agree', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const tokens = await signedIn(b);
  const sale = demoSale((s) => {
    s.customer = { id: AYESHA, name: 'Ayesha Khan', phone: '+923001112233' };
    s.clientOrderId = 'sale-ayesha-1';
  });
  assert.equal((await b.call('POST', 'pos/orders', { token: tokens.cashier, body: sale, headers: { 'idempotency-key': sale.clientOrderId } })).status, 200);
  const post = (who, body, key) => b.call('POST', `customers/${AYESHA}/settlements`, { token: tokens[who], body: { businessId: BIZ, ...body }, headers: key ? { 'idempotency-key': key } : {} });
  const rows = [
    { name: 'zero', who: 'cashier', body: { settlementAmount: 0, paymentMethod: 'CASH' }, status: 422 },
    { name: 'a fraction', who: 'cashier', body: { settlementAmount: 12.5, paymentMethod: 'CASH' }, status: 422 },
    { name: 'amount as text', who: 'cashier', body: { settlementAmount: '500', paymentMethod: 'CASH' }, status: 422 },
    { name: 'an unknown method', who: 'cashier', body: { settlementAmount: 500, paymentMethod: 'CHEQUE' }, status: 422 },
    { name: 'more than owed', who: 'cashier', body: { settlementAmount: 2001, paymentMethod: 'CASH' }, status: 422, code: 'CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING' },
    { name: 'another business', who: 'other', body: { settlementAmount: 100, paymentMethod: 'CASH' }, status: 403 },
    { name: 'part by card', who: 'cashier', body: { settlementAmount: 500, paymentMethod: 'CREDIT_CARD', notes: '  first  ' }, key: 'pay-1', status: 200, remaining: 150000 },
    { name: 'the same payment sent again', who: 'cashier', body: { settlementAmount: 500, paymentMethod: 'CREDIT_CARD', notes: '  first  ' }, key: 'pay-1', status: 200, remaining: 150000 },
    { name: 'the rest exactly', who: 'owner', body: { settlementAmount: 1500, paymentMethod: 'BANK_TRANSFER' }, status: 200, remaining: 0 },
    { name: 'nothing left', who: 'owner', body: { settlementAmount: 1, paymentMethod: 'CASH' }, status: 422, code: 'CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING' },
  ];
  for (const row of rows) {
    const r = await post(row.who, row.body, row.key);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.code || r.body.error?.code, row.code, row.name);
    if (row.remaining !== undefined) assert.equal(r.body.data.creditBook.remainingAmountMinor, row.remaining, row.name);
  }
  const book = b.store.state.creditBooks.find((s) => s.id === 'cb-ayesha-001');
  assert.equal(book.remainingAmount, 0);
  assert.deepEqual(book.settlementsHistory.map((e) => [e.settlementAmount, e.paymentMethod, e.notes]), [[500, 'CREDIT_CARD', 'first'], [1500, 'BANK_TRANSFER', '']]);

  const listed = await b.call('GET', `customers/${AYESHA}/settlements?businessId=${BIZ}&page=1&limit=20`, { token: tokens.cashier });
  assert.deepEqual(listed.body.data.map((s) => s.settlementAmount).sort((x, y) => x - y), [500, 1500]);
  assert.equal(listed.body.meta.pagination.total, 2);

  const detail = await b.call('GET', `customers/${AYESHA}/detail?businessId=${BIZ}`, { token: tokens.cashier });
  assert.equal(detail.status, 200);
  const { summary, creditBook, charts } = detail.body.data;
  assert.deepEqual(creditBook, { totalAmountMinor: 200000, remainingAmountMinor: 0 });
  assert.equal(summary.orderCount, 1);
  assert.equal(summary.totalOrderAmountMinor, 348000);
  // Paid: the cash sale and both settlements.
  assert.deepEqual(summary.paymentBreakdown, { cashMinor: 348000, cardMinor: 50000, bankTransferMinor: 150000 });
  assert.equal(summary.totalPaidMinor, 548000);
  assert.deepEqual(charts.topProducts.map((p) => [p.productName, p.quantity, p.amountMinor]), [['Pizza', 1, 180000], ['Classic Beef Burger', 2, 130000]]);

  const orders = await b.call('GET', `customers/${AYESHA}/orders?businessId=${BIZ}&page=1&limit=20&channel=pos`, { token: tokens.cashier });
  assert.deepEqual(orders.body.data.map((o) => [o.channel, o.paymentMethod, o.amountMinor]), [['pos', 'CASH', 348000]]);
  const outside = await b.call('GET', `customers/${AYESHA}/orders?businessId=${BIZ}&startDate=2027-01-01T00:00:00Z`, { token: tokens.cashier });
  assert.equal(outside.body.data.length, 0);
  const swapped = await b.call('GET', `customers/${AYESHA}/detail?businessId=${BIZ}&startDate=2027-01-01T00:00:00Z&endDate=2026-01-01T00:00:00Z`, { token: tokens.cashier });
  assert.equal(swapped.status, 422);
  const foreign = await b.call('GET', `customers/${AYESHA}/detail?businessId=biz-other-002`, { token: tokens.other });
  assert.equal(foreign.status, 404);
});

test('a settlement is refused where the business keeps no credit book', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = await signedIn(b, ['owner']);
  b.store.state.businesses.find((x) => x.id === BIZ).creditBookEnabled = false;
  const r = await b.call('POST', `customers/${AYESHA}/settlements`, { token: tokens.owner, body: { businessId: BIZ, settlementAmount: 100, paymentMethod: 'CASH' } });
  assert.equal(r.status, 403);
  assert.equal(b.store.state.creditBooks[0].remainingAmount, 2000);
  const detail = await b.call('GET', `customers/${AYESHA}/detail?businessId=${BIZ}`, { token: tokens.owner });
  assert.equal(detail.body.data.creditBook, undefined);
});

test('a bulk import upserts by phone, reports each bad row by its index with its reasons and keeps the good ones', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = await signedIn(b);
  const rows = [
    { name: 'Sana', phoneNo: '+923005550010', email: 'sana@example.com', address: 'F-7, City' },
    { name: '', phoneNo: '+923005550011' },
    { name: 'Ayesha K.', phoneNo: '+92 300 1112233' },
    { name: 'Umar', phoneNo: '12' },
    { name: 'Sana Malik', phoneNo: '+923005550010' },
    'not a customer',
  ];
  const refused = [
    { who: 'cashier', body: { businessId: BIZ, rows }, status: 403 },
    { who: 'other', body: { businessId: BIZ, rows }, status: 403 },
    { who: 'owner', body: { businessId: BIZ, customers: rows }, status: 422 },
    { who: 'owner', body: { businessId: BIZ, rows: Array.from({ length: 1001 }, () => ({ name: 'x', phoneNo: '+923000000000' })) }, status: 422 },
  ];
  for (const row of refused) assert.equal((await b.call('POST', 'customers/bulk', { token: tokens[row.who], body: row.body })).status, row.status);
  assert.equal(b.store.state.customers.length, 1);
  const none = await b.call('POST', 'customers/bulk', { token: tokens.owner, body: { businessId: BIZ, rows: [] } });
  assert.deepEqual(none.body.data, { created: 0, updated: 0, failures: [] });
  const r = await b.call('POST', 'customers/bulk', { token: tokens.owner, body: { businessId: BIZ, rows } });
  assert.equal(r.status, 200);
  assert.equal(r.body.data.created, 1);
  assert.equal(r.body.data.updated, 1);
  assert.deepEqual(r.body.data.failures.map((f) => [f.index, f.phone, f.code]), [
    [1, '+923005550011', 'VALIDATION_ERROR'], [3, '12', 'VALIDATION_ERROR'], [5, '', 'VALIDATION_ERROR']]);
  for (const f of r.body.data.failures) assert.ok(f.friendlyMessage && f.message, JSON.stringify(f));
  const names = b.store.state.customers.map((c) => [c.name, c.phoneNo]).sort();
  assert.deepEqual(names, [['Ayesha K.', '+92 300 1112233'], ['Sana Malik', '+923005550010']]);
});

test('a phone search answers the business\'s customers whose phone is one of those asked, up to the limit', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = await signedIn(b);
  const search = (who, body) => b.call('POST', 'customers/search', { token: tokens[who], body });
  const phones = (r) => r.body.data.map((c) => c.phoneNo).sort();
  const found = await search('cashier', { businessId: BIZ, filter: { phoneNo: { $in: [' +923001112233 ', '+92 300 1112233', '+920000000000'] } }, limit: 2 });
  assert.equal(found.status, 200);
  assert.deepEqual(phones(found), ['+923001112233']);
  assert.deepEqual(phones(await search('owner', { businessId: BIZ, filter: { phoneNo: { $in: ['+923001112233'] } }, limit: 0 })), []);
  const refused = [
    { who: 'other', body: { businessId: BIZ, filter: { phoneNo: { $in: [] } } }, status: 403 },
    { who: 'owner', body: { filter: { phoneNo: { $in: [] } } }, status: 400 },
    { who: 'owner', body: { businessId: BIZ, filter: { phoneNo: '+92 300 1112233' } }, status: 422 },
    { who: 'owner', body: { businessId: BIZ, filter: { phoneNo: { $in: [923001112233] } } }, status: 422 },
    { who: 'owner', body: { businessId: BIZ, filter: { phoneNo: { $in: Array.from({ length: 101 }, (_, i) => `+92300000${i}`) } } }, status: 422 },
    { who: 'owner', body: { businessId: BIZ, filter: { phoneNo: { $in: [] } }, limit: -1 }, status: 422 },
  ];
  for (const row of refused) assert.equal((await search(row.who, row.body)).status, row.status, JSON.stringify(row.body).slice(0, 80));
});
