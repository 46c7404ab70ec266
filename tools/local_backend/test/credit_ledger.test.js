'use strict';
// The customer's page and the credit book record payments on the one ledger: what one route
// writes, the other reads, and both refuse the same bodies with the same answers.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const AYESHA = 'cus-ayesha-002';

// Ayesha owes 2,000 on the demo summary; a second, newer summary of 1,000 is added so a payment
// has two summaries to spread over.
async function withTwoSummaries(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const books = b.store.state.creditBooks;
  books.push({ ...structuredClone(books[0]), id: 'cb-ayesha-newer', createdDate: '2026-06-01T12:00:00.000Z', totalAmount: 1000, remainingAmount: 1000 });
  const token = {};
  for (const who of ['owner', 'cashier', 'kitchen']) token[who] = (await b.login(who)).tokens.accessToken;
  const routes = {
    customer: (who, body) => b.call('POST', `customers/${AYESHA}/settlements`, { token: token[who], body: { businessId: BIZ, ...body } }),
    book: (who, body) => b.call('POST', 'credit-books/cb-ayesha-001/settlements', { token: token[who], body }),
  };
  const remaining = () => Object.fromEntries(b.store.state.creditBooks.map((s) => [s.id, s.remainingAmount]));
  return { b, token, routes, remaining };
}

test('both settlement routes refuse the same bodies with the same answer and write nothing', async (t) => {
  const { b, routes, remaining } = await withTwoSummaries(t);
  const rows = [
    { name: 'zero', body: { settlementAmount: 0 }, status: 422, field: 'settlementAmount' },
    { name: 'a fraction', body: { settlementAmount: 10.5 }, status: 422, field: 'settlementAmount' },
    { name: 'amount as text', body: { settlementAmount: '100' }, status: 422, field: 'settlementAmount' },
    { name: 'a method that is no settlement method', body: { settlementAmount: 100, paymentMethod: 'CHEQUE' }, status: 422, field: 'paymentMethod' },
    { name: 'a method that is not text', body: { settlementAmount: 100, paymentMethod: 7 }, status: 422, field: 'paymentMethod' },
    { name: 'four receipts', body: { settlementAmount: 100, attachments: [1, 2, 3, 4].map((i) => ({ objectKey: `${BIZ}/settlementImages/${i}.jpg` })) }, status: 422, field: 'attachments' },
    { name: 'a receipt of another business', body: { settlementAmount: 100, attachments: [{ objectKey: 'biz-other-002/settlementImages/x.jpg' }] }, status: 422, field: 'attachments' },
    { name: 'the receipt folder itself', body: { settlementAmount: 100, attachments: [{ objectKey: `${BIZ}/settlementImages/` }] }, status: 422, field: 'attachments' },
    { name: 'notes too long', body: { settlementAmount: 100, notes: 'x'.repeat(501) }, status: 422, field: 'notes' },
    { name: 'the kitchen has no right', who: 'kitchen', body: { settlementAmount: 100 }, status: 403, code: 'TASK_NOT_ALLOWED' },
  ];
  for (const row of rows) {
    for (const [route, post] of Object.entries(routes)) {
      const r = await post(row.who || 'cashier', row.body);
      assert.equal(r.status, row.status, `${row.name} via ${route}: ${JSON.stringify(r.body)}`);
      if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name} via ${route}: ${JSON.stringify(r.body.error)}`);
      if (row.code) assert.equal(r.body.error.code, row.code, `${row.name} via ${route}`);
    }
  }
  // Over what is owed: the credit book's summary owes 2,000, the customer 3,000 in all.
  const overBook = await routes.book('cashier', { settlementAmount: 2001 });
  const overCustomer = await routes.customer('cashier', { settlementAmount: 3001, paymentMethod: 'CASH' });
  assert.deepEqual([overBook.body.error.code, overCustomer.body.error.code], ['CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING', 'CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING']);
  b.store.state.businesses.find((x) => x.id === BIZ).creditBookEnabled = false;
  for (const [route, post] of Object.entries(routes)) {
    const r = await post('owner', { settlementAmount: 100 });
    assert.equal(r.status, 403, `no credit book via ${route}`);
  }
  assert.deepEqual(remaining(), { 'cb-ayesha-001': 2000, 'cb-ayesha-newer': 1000 });
  assert.ok(b.store.state.creditBooks.every((s) => s.settlementsHistory.length === 0));
});

test('a payment on either route lands on the one ledger and reads back the same through both', async (t) => {
  const { b, token, routes, remaining } = await withTwoSummaries(t);
  const steps = [
    // Spread oldest first: the 2,000 summary is paid off and 500 goes on the newer one.
    { route: 'customer', body: { settlementAmount: 2500, paymentMethod: 'BANK_TRANSFER', notes: ' spread ' }, after: { 'cb-ayesha-001': 0, 'cb-ayesha-newer': 500 } },
    // The credit book's summary owes nothing now, though the customer still owes 500.
    { route: 'book', body: { settlementAmount: 1 }, status: 422, after: { 'cb-ayesha-001': 0, 'cb-ayesha-newer': 500 } },
    { route: 'customer', body: { settlementAmount: 200 }, after: { 'cb-ayesha-001': 0, 'cb-ayesha-newer': 300 } },
  ];
  for (const step of steps) {
    const r = await routes[step.route]('owner', step.body);
    assert.equal(r.status, step.status || 200, `${step.route} ${JSON.stringify(step.body)}: ${JSON.stringify(r.body)}`);
    assert.deepEqual(remaining(), step.after);
  }
  const listed = await b.call('GET', `customers/${AYESHA}/settlements?businessId=${BIZ}&page=1&limit=20`, { token: token.cashier });
  // One payment spread over two summaries is one settlement; a blank method is cash. (The test
  // clock may give both the same instant, so their order is not asserted.)
  const byAmount = (rows) => rows.sort((x, y) => x[0] - y[0]);
  assert.deepEqual(byAmount(listed.body.data.map((s) => [s.settlementAmount, s.paymentMethod, s.notes])), [[200, 'CASH', ''], [2500, 'BANK_TRANSFER', 'spread']]);
  const detail = await b.call('GET', `customers/${AYESHA}/detail?businessId=${BIZ}`, { token: token.cashier });
  assert.deepEqual(detail.body.data.creditBook, { totalAmountMinor: 300000, remainingAmountMinor: 30000 });
  const newer = await b.call('GET', 'credit-books/cb-ayesha-newer', { token: token.cashier });
  assert.deepEqual(newer.body.data.settlementsHistory.map((s) => s.settlementAmount), [500, 200]);

  // The credit book's own route: one summary, its receipts kept on its entry, read back by the customer's page.
  b.store.state.creditBooks.find((s) => s.id === 'cb-ayesha-001').remainingAmount = 400;
  // A receipt is a picture uploaded to the business's receipt folder first.
  b.store.state.uploads = [{ key: `${BIZ}/settlementImages/r1.jpg`, businessId: BIZ, folder: 'settlementImages', mimeType: 'image/jpeg', size: 4, data: '/9j/4A==' }];
  const receipt = { objectKey: `${BIZ}/settlementImages/r1.jpg`, mimeType: 'image/jpeg' };
  const paid = await routes.book('cashier', { settlementAmount: 400, paymentMethod: '', attachments: [receipt] });
  assert.equal(paid.status, 200, JSON.stringify(paid.body));
  assert.deepEqual([paid.body.data.updated.remainingAmount, paid.body.data.settlement.settlementAmount, paid.body.data.settlement.paymentMethod], [0, 400, 'CASH']);
  assert.deepEqual(paid.body.data.settlement.attachments, [{ bucket: 'local', ...receipt }]);
  const after = await b.call('GET', `customers/${AYESHA}/settlements?businessId=${BIZ}&page=1&limit=20`, { token: token.cashier });
  assert.deepEqual(after.body.data.map((s) => s.settlementAmount).sort((x, y) => x - y), [200, 400, 2500]);
});
