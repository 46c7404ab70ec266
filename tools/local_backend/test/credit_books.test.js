'use strict';
// The credit book: a part-paid till sale to a customer puts the unpaid rest on that customer's
// summary, settlements pay it back and never beyond what is owed, and each read and write is the
// business's own and needs its role's right.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const AYESHA = { id: 'cus-ayesha-002', name: 'Ayesha Khan', phone: '+923001112233' };

async function withBook(t) {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  // These cases count from a business whose customers owe nothing yet (the demo data seeds a debt).
  b.store.state.creditBooks = [];
  const token = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) token[who] = (await b.login(who)).tokens.accessToken;
  let n = 0;
  // A sale of 3100 of items (3596 with its tax) to `customer`, of which `paid` is paid now.
  const sell = async (customer, paid) => {
    n += 1;
    const body = demoSale((s) => {
      s.clientOrderId = `credit-${n}`;
      s.customer = customer;
      s.totals = { ...demoTotals(3100), paid };
      s.payment = { method: 'CASH', status: paid < s.totals.total ? 'partial' : 'paid', txnRef: '' };
    });
    const r = await b.call('POST', 'pos/orders', { token: token.cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  };
  const list = (who, query = `businessId=${BIZ}&balanceState=pending`) => b.call('GET', `credit-books?${query}`, { token: token[who] });
  const settle = (who, id, body) => b.call('POST', `credit-books/${id}/settlements`, { token: token[who], body });
  return { b, token, sell, list, settle };
}

test('part-paid sales to a customer add up on one summary; a paid sale and the walk-in owe nothing', async (t) => {
  const { b, sell, list } = await withBook(t);
  const first = await sell(AYESHA, 1000);
  const second = await sell(AYESHA, 3000);
  await sell(AYESHA, 3596);
  await sell({ id: 'walk-in', name: 'Walk-in', phone: '' }, 1000);
  const r = await list('cashier');
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const rows = r.body.data.creditBook.ReceivingOrders;
  assert.equal(rows.length, 1);
  assert.deepEqual([rows[0].receiverInfo.id, rows[0].totalAmount, rows[0].remainingAmount], [AYESHA.id, 2596 + 596, 2596 + 596]);
  assert.equal(rows[0].senderInfo.id, BIZ);
  assert.equal(r.body.meta.receivingPagination.total, 1);
  assert.deepEqual([first.parentId, first.paymentType, second.parentId], [rows[0].id, 'PARTIAL', rows[0].id]);
  // The orders' summary view, asked for without a page, holds every sale of the business at once;
  // the part-paid ones name their summary, the paid one and the walk-in's name none.
  const orders = await b.call('GET', `workflow/orders?businessId=${BIZ}&view=summary`, { token: (await b.login('cashier')).tokens.accessToken });
  assert.equal(orders.status, 200, JSON.stringify(orders.body));
  assert.equal(orders.body.meta, undefined);
  const sold = orders.body.data.Orders.filter((o) => [first.id, second.id].includes(o.id) || o.parentId !== undefined);
  assert.deepEqual(sold.map((o) => [o.id, o.parentId, o.paymentType, o.cart.cartGrandTotalAmount, o.creditAmount]),
    [[second.id, rows[0].id, 'PARTIAL', 3596, 596], [first.id, rows[0].id, 'PARTIAL', 3596, 2596]]);
  assert.equal(orders.body.data.Orders.length, 4);
  // Paged, the same listing is cut as any other.
  const paged = await b.call('GET', `workflow/orders?businessId=${BIZ}&view=summary&limit=2`, { token: (await b.login('cashier')).tokens.accessToken });
  assert.deepEqual([paged.body.data.Orders.length, paged.body.meta.pagination.total], [2, 4]);
});

test('settlements lower the balance to zero and no further; bad bodies are refused with the field named', async (t) => {
  const { b, sell, list, settle } = await withBook(t);
  await sell(AYESHA, 1000);
  const id = (await list('cashier')).body.data.creditBook.ReceivingOrders[0].id;
  const refused = [
    { name: 'zero', body: { settlementAmount: 0 }, status: 422, field: 'settlementAmount' },
    { name: 'a fraction', body: { settlementAmount: 10.5 }, status: 422, field: 'settlementAmount' },
    { name: 'a text', body: { settlementAmount: '100' }, status: 422, field: 'settlementAmount' },
    { name: 'a method the business does not take', body: { settlementAmount: 100, paymentMethod: 'BITCOIN' }, status: 422, field: 'paymentMethod' },
    { name: 'another business named', body: { settlementAmount: 100, businessId: 'biz-other-002' }, status: 422, field: 'businessId' },
    { name: 'four receipts', body: { settlementAmount: 100, attachments: [1, 2, 3, 4].map((i) => ({ objectKey: `${BIZ}/settlementImages/${i}.jpg` })) }, status: 422, field: 'attachments' },
    { name: 'a receipt outside the business', body: { settlementAmount: 100, attachments: [{ objectKey: 'biz-other-002/settlementImages/x.jpg' }] }, status: 422, field: 'attachments' },
    { name: 'a receipt path climbing out', body: { settlementAmount: 100, attachments: [{ objectKey: `${BIZ}/settlementImages/../../etc` }] }, status: 422, field: 'attachments' },
    { name: 'more than is owed', body: { settlementAmount: 2597 }, status: 422, code: 'CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING' },
  ];
  for (const row of refused) {
    const r = await settle('cashier', id, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal(b.store.state.creditBooks[0].remainingAmount, 2596);
  assert.equal(b.store.state.creditBooks[0].settlementsHistory.length, 0);

  // A receipt is a picture uploaded to the business's receipt folder first.
  b.store.state.uploads = [{ key: `${BIZ}/settlementImages/r1.jpg`, businessId: BIZ, folder: 'settlementImages', mimeType: 'image/jpeg', size: 4, data: '/9j/4A==' }];
  const part = await settle('cashier', id, { settlementAmount: 596, paymentMethod: '', attachments: [{ objectKey: `${BIZ}/settlementImages/r1.jpg`, mimeType: 'image/jpeg' }] });
  assert.equal(part.status, 200, JSON.stringify(part.body));
  assert.deepEqual([part.body.data.updated.remainingAmount, part.body.data.settlement.paymentMethod, part.body.data.settlement.settlementAmount], [2000, 'CASH', 596]);
  const rest = await settle('owner', id, { settlementAmount: 2000, paymentMethod: 'BANK_TRANSFER' });
  assert.equal(rest.status, 200, JSON.stringify(rest.body));
  assert.equal(rest.body.data.updated.remainingAmount, 0);
  const beyond = await settle('owner', id, { settlementAmount: 1 });
  assert.equal(beyond.body.error.code, 'CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING');
  // Settled: no longer pending, listed under zero.
  assert.equal((await list('owner')).body.data.creditBook.ReceivingOrders.length, 0);
  const zero = (await list('owner', `businessId=${BIZ}&balanceState=zero`)).body.data.creditBook.ReceivingOrders;
  assert.deepEqual(zero[0].settlementsHistory.map((s) => s.settlementAmount), [596, 2000]);
});

test('rights and business scoping on every route', async (t) => {
  const { sell, list, settle, b, token } = await withBook(t);
  await sell(AYESHA, 1000);
  const id = (await list('cashier')).body.data.creditBook.ReceivingOrders[0].id;
  const rows = [
    { name: 'kitchen lists', run: () => list('kitchen'), status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'kitchen reads one', run: () => b.call('GET', `credit-books/${id}`, { token: token.kitchen }), status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'kitchen settles', run: () => settle('kitchen', id, { settlementAmount: 10 }), status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'another business lists ours', run: () => list('other'), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'another business reads ours', run: () => b.call('GET', `credit-books/${id}`, { token: token.other }), status: 404, code: 'CREDIT_BOOK_NOT_FOUND' },
    { name: 'another business settles ours', run: () => settle('other', id, { settlementAmount: 10 }), status: 404, code: 'CREDIT_BOOK_NOT_FOUND' },
    { name: 'another business reads its orders', run: () => b.call('GET', `workflow/orders?businessId=${BIZ}&view=summary`, { token: token.other }), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no context', run: () => list('owner', 'balanceState=pending'), status: 400, code: 'CREDIT_BOOK_CONTEXT_REQUIRED' },
    { name: 'someone else as receiver', run: () => list('owner', 'receiverId=usr-cashier-002'), status: 403, code: 'CREDIT_BOOK_ACCESS_DENIED' },
    { name: 'an unknown balance state', run: () => list('owner', `businessId=${BIZ}&balanceState=due`), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'cashier reads one', run: () => b.call('GET', `credit-books/${id}`, { token: token.cashier }), status: 200 },
  ];
  for (const row of rows) {
    const r = await row.run();
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal(b.store.state.creditBooks[0].remainingAmount, 2596);
});
