'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const NEAR = { latitude: '33.7296', longitude: '73.0553' };

// A delivered online order of the demo customer: two burgers with a meal (2 × 1000) and a plain
// burger (650), delivered 1 km away (150); taxed at 16 % in cash on the lines with their options
// (2 × 1000 + 650 = 2,650, 424 exactly), the fraction cut: 2650 + 424 + 150 = 3,224 settled in
// cash. With `copy`, delivered with a copy for the till, as the program's delivered step writes it.
const taxOf = (taxed) => Math.floor((taxed * 16) / 100);

async function deliveredOnlineOrder(options = {}) {
  const b = await startBackend({ openDays: [BIZ], testControls: options.testControls === true });
  // A failed step closes the back end, so the file's other tests still run and the run ends.
  try {
    return await deliverOn(b, options);
  } catch (err) {
    b.close();
    throw err;
  }
}

async function deliverOn(b, { copy = true, lines = null }) {
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const placed = await b.call('POST', 'storefront/orders', {
    token: customer,
    headers: { 'idempotency-key': 'online-1' },
    body: {
      businessId: BIZ,
      order: {
        deliveryType: 'HOME_DELIVERY',
        paymentMethod: 'CASH',
        shippingAddress: { id: 'a1', fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', ...NEAR },
        cart: {
          productsList: lines ? lines.productsList : [
            { id: 'prd-001_opt_meal', selectedQuantity: 2, sellingPrice: 650,
              selectedOptionGroups: [{ id: 'og-001-meal', options: [{ id: 'meal-fries', isSelected: true, price: 350 }] }] },
            { id: 'prd-001', selectedQuantity: 1, sellingPrice: 650 },
          ],
          dealsList: [],
          productsTotalAmount: lines ? lines.products : 2650,
          // The burgers and the pizza are taxed, at 16 % in cash, on their lines with their options.
          taxCalculatedAmount: taxOf(lines ? lines.products : 2650),
          deliveryCharges: 150,
          discount: 0,
          cartGrandTotalAmount: (lines ? lines.products : 2650) + taxOf(lines ? lines.products : 2650) + 150,
        },
        settlementAmount: (lines ? lines.products : 2650) + taxOf(lines ? lines.products : 2650) + 150,
        // Written by the customer, never taken: the server prices the order itself.
        chargedLines: [{ lineId: 'prd-001', productId: 'prd-001', qty: 1, lineTotal: 999999 }],
      },
    },
  });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const delivered = await b.call('PUT', `workflow/orders/${encodeURIComponent(id)}/status`, { token: owner, body: { businessId: BIZ, newStatus: 'DELIVERED' } });
  assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
  if (copy) {
    const doc = { ...delivered.body.data.Order, copyEnabledAtPOS: true };
    const copied = { ...doc, id: 'copy-1', isCopyOrder: true, sourceOrderId: id, orderDataMode: 'copy' };
    const written = await b.call('POST', 'batch', {
      token: owner,
      root: true,
      body: { operations: [
        { type: 'set', collection: `businesses/${BIZ}/orders`, documentId: id, data: doc },
        { type: 'set', collection: `businesses/${BIZ}/orders`, documentId: 'copy-1', data: copied },
      ] },
    });
    assert.equal(written.status, 200, JSON.stringify(written.body));
  }
  const refund = (body, { token = owner, key, orderId = id } = {}) =>
    b.call('POST', `pos/orders/${encodeURIComponent(orderId)}/refund`, {
      token,
      body: { businessId: BIZ, type: 'full', reason: 'Late delivery', notes: '', refundLines: [], replacementLines: [], addOnLines: [], customerPayment: {}, ...body },
      headers: key ? { 'idempotency-key': key } : {},
    });
  const listing = (token = owner) => b.call('GET', `workflow/orders?businessId=${BIZ}&scope=refund&limit=100`, { token });
  const stock = () => b.store.state.products.find((p) => p.id === 'prd-001').stock;
  const order = () => b.store.state.onlineOrders.find((o) => o.id === id);
    // Gives `tasks` to the owner's role alone, as a business that took them from its staff.
  const ownerOnly = async (tasks) => {
    for (const taskId of tasks) await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId, roles: ['SUPER_ADMIN'] } });
  };
  return { b, id, owner, cashier, other, customer, refund, listing, stock, order, ownerOnly };
}

const line = (productId, qty, extra = {}) => ({ productId, variantKey: '', qty, disposition: 'inventory', inventoryQty: qty, wasteQty: 0, ...extra });
const wholeOrder = [line('prd-001_opt_meal', 2, { lineTotal: 1 }), line('prd-001', 1)];

test('an online order delivered with a copy for the till is listed for refund as that copy, with the order as its source', async (t) => {
  const s = await deliveredOnlineOrder();
  t.after(() => s.b.close());
  const listed = await s.listing();
  assert.equal(listed.status, 200, JSON.stringify(listed.body));
  assert.deepEqual(listed.body.data.Orders.map((o) => [o.id, o.sourceOrderId, o.orderType, o.currentState]), [['copy-1', s.id, 'ONLINE', 'DELIVERED']]);
  // A delivered order without a copy is listed as it is: the program refuses it as not linked.
  const plain = await deliveredOnlineOrder({ copy: false });
  t.after(() => plain.b.close());
  const alone = await plain.listing();
  assert.deepEqual(alone.body.data.Orders.map((o) => [o.id, o.sourceOrderId || '']), [[plain.id, '']]);
});

test('a whole refund of an online order is priced from what the server charged, puts the goods back and marks the order once', async (t) => {
  const s = await deliveredOnlineOrder();
  t.after(() => s.b.close());
  const before = s.stock();
  const r = await s.refund({ refundLines: wholeOrder }, { key: 'refund-online-1' });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const refund = r.body.data.refund;
  assert.deepEqual(refund.refundLines.map((l) => [l.productId, l.variantKey, l.qty, l.lineTotal]), [['prd-001', '', 2, 2000], ['prd-001', '', 1, 650]]);
  // The whole order gives back the whole bill: its lines, their tax and the delivery charge it paid.
  // 2,650 + 424 + 150 = 3,224.
  assert.deepEqual([refund.refundAmount, refund.refundTax, refund.refundCharges], [3224, 424, 150]);
  assert.deepEqual(refund.payout, { amount: 3224, method: 'CASH' });
  assert.equal(refund.orderNo, s.order().serialNo);
  assert.equal(s.stock(), before + 3);
  const order = s.order();
  assert.equal(order.currentState, 'REFUNDED');
  assert.equal(order.refundId, refund.id);
  assert.deepEqual([order.statusLogs.at(-1).orderStatus, order.statusLogs.at(-1).userId], ['REFUNDED', 'usr-owner-001']);

  // A resend under its key gets the same reply; a second refund under a new key is refused.
  const resent = await s.refund({ refundLines: wholeOrder }, { key: 'refund-online-1' });
  assert.equal(resent.status, 200);
  assert.equal(resent.body.data.refund.id, refund.id);
  const again = await s.refund({ refundLines: wholeOrder }, { key: 'refund-online-2' });
  assert.equal(again.status, 409);
  assert.equal(again.body.error.code, 'ORDER_ALREADY_REFUNDED');
  assert.equal(s.b.store.state.refunds.length, 1);
  assert.equal(s.stock(), before + 3, 'stock moved once');

  // The listing shows the copy refunded, the refund reads by the order's id, the report counts it.
  const listed = await s.listing();
  assert.deepEqual(listed.body.data.Orders.map((o) => [o.id, o.currentState, o.refundId]), [['copy-1', 'REFUNDED', refund.id]]);
  const read = await s.b.call('GET', `pos/orders/${encodeURIComponent(s.id)}/refund`, { token: s.owner });
  assert.equal(read.status, 200, JSON.stringify(read.body));
  assert.equal(read.body.data.id, refund.id);
  const summary = await s.b.call('GET', `pos/refunds/report-summary?businessId=${BIZ}`, { token: s.owner });
  assert.equal(summary.body.data.totals.sumRefundAmount, 3224);
});

test('refunds of an online order the server refuses leave the order, the stock and the refunds as they were', async (t) => {
  const s = await deliveredOnlineOrder({ testControls: true });
  t.after(() => s.b.close());
  const before = s.stock();
  await s.ownerOnly(['ORDERS_REFUND', 'REFUND_PERFORM']);
  const rows = [
    { name: 'more of a line than was ordered', body: { refundLines: [line('prd-001', 2)] }, status: 422, code: 'REFUND_EXCEEDS_ORDER' },
    { name: 'a line named by its product but sold with options', body: { refundLines: [line('prd-001_opt_other', 1)] }, status: 422, code: 'REFUND_EXCEEDS_ORDER' },
    { name: 'the customer who ordered it', body: { refundLines: [line('prd-001', 1)] }, token: s.customer, status: 404, code: 'ORDER_NOT_FOUND' },
    { name: 'a member of another business', body: { refundLines: [line('prd-001', 1)] }, token: s.other, status: 404, code: 'ORDER_NOT_FOUND' },
    { name: 'a cashier whose business took the refund rights away', body: { refundLines: [line('prd-001', 1)] }, token: s.cashier, status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'another business named in the body', body: { businessId: 'biz-other-002', refundLines: [line('prd-001', 1)] }, status: 404, code: 'ORDER_NOT_FOUND' },
    { name: 'the copy\'s own id', body: { refundLines: [line('prd-001', 1)] }, orderId: 'copy-1', status: 404, code: 'ORDER_NOT_FOUND' },
  ];
  for (const row of rows) {
    const r = await s.refund(row.body, { token: row.token, orderId: row.orderId });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal((s.b.store.state.refunds || []).length, 0);
  assert.equal(s.order().currentState, 'DELIVERED');
  assert.equal(s.stock(), before);
});

test('an online order not yet delivered is neither listed for refund nor refunded', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  b.store.state.onlineOrders = [{
    id: 'web-1', senderInfo: { id: BIZ }, orderType: 'ONLINE', currentState: 'PREPARING', serialNo: 7, paymentMethod: 'CASH', settlementAmount: 650,
    chargedLines: [{ lineId: 'prd-001', productId: 'prd-001', variantKey: '', qty: 1, lineTotal: 650 }],
  }];
  const listed = await b.call('GET', `workflow/orders?businessId=${BIZ}&scope=refund`, { token: owner });
  assert.deepEqual(listed.body.data.Orders, []);
  const r = await b.call('POST', 'pos/orders/web-1/refund', { token: owner, body: { businessId: BIZ, type: 'full', reason: 'Other', refundLines: [line('prd-001', 1)] } });
  assert.equal(r.status, 409);
  assert.equal(r.body.error.code, 'ORDER_NOT_REFUNDABLE');
});

test('the refund listing of online orders is for members who may refund or view refunds', async (t) => {
  const s = await deliveredOnlineOrder({ testControls: true });
  t.after(() => s.b.close());
  const listedFor = async (token) => (await s.listing(token)).status;
  assert.equal(await listedFor(s.cashier), 200);
  assert.equal(await listedFor(s.other), 403, 'a member of another business');
  assert.equal(await listedFor(s.customer), 403, 'the customer');
  // Without the rights to refund, the right to view refunds still lists them; without that too, nothing.
  await s.ownerOnly(['ORDERS_REFUND', 'REFUND_PERFORM']);
  assert.equal(await listedFor(s.cashier), 200);
  await s.ownerOnly(['REFUND_VIEW']);
  assert.equal(await listedFor(s.cashier), 403);
  assert.equal(await listedFor(s.owner), 200);
});

// A guest's order from a table's link is priced by the server line by line as it comes in (its
// options with it), so once delivered it is refunded from those prices, as any online order.
test('a delivered guest order from a table link is refunded from the prices the server charged', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const margarita = { productId: 'prd-021', qty: 2, sellingPrice: 180, lineTotal: 360, name: 'Mint Margarita' };
  const placed = await b.call('POST', 'public/table-qr/demo-table-t1/orders', { body: { lines: [margarita] }, headers: { 'idempotency-key': 'guest-refund-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.orderId;
  const order = () => b.store.state.onlineOrders.find((o) => o.id === id);
  assert.deepEqual(order().chargedLines.map((l) => [l.lineId, l.qty, l.lineTotal]), [['prd-021', 2, 360]]);
  const stock = () => b.store.state.products.find((p) => p.id === 'prd-021').stock;
  const delivered = await b.call('PUT', `workflow/orders/${encodeURIComponent(id)}/status`, { token: owner, body: { businessId: BIZ, newStatus: 'DELIVERED' } });
  assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
  const before = stock();
  const refund = (refundLines, key) => b.call('POST', `pos/orders/${encodeURIComponent(id)}/refund`, {
    token: owner,
    headers: { 'idempotency-key': key },
    body: { businessId: BIZ, type: 'partial', reason: 'Quality Issue', notes: '', refundLines, replacementLines: [], addOnLines: [], customerPayment: {} },
  });
  const rows = [
    { name: 'more than the guest ordered', lines: [line('prd-021', 3)], status: 422, code: 'REFUND_EXCEEDS_ORDER' },
    { name: 'a product the guest did not order', lines: [line('prd-001', 1)], status: 422, code: 'REFUND_EXCEEDS_ORDER' },
    { name: 'one of the two, its price written by the caller', lines: [line('prd-021', 1, { lineTotal: 9999 })], status: 200, amount: 180 },
  ];
  for (const [i, row] of rows.entries()) {
    const r = await refund(row.lines, `guest-refund-${i}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    else assert.deepEqual([r.body.data.refund.refundAmount, r.body.data.refund.payout.amount], [row.amount, row.amount], row.name);
  }
  assert.equal(b.store.state.refunds.length, 1);
  assert.equal(stock(), before + 1);
});

test('each size of an online order, written inside its product\'s line, is refunded at its own charged price', async (t) => {
  // Two stuffed mediums (1400 + 250) and a thin small (900) of one pizza: 2 × 1,650 + 900 = 4,200,
  // taxed with the crusts at 16 % in cash: 672.
  const sized = (variant, qty, crust) => ({ id: 'prd-008', productName: 'Margherita', sellingPrice: 900, selectedQuantity: 0,
    selectedOptionGroups: [{ id: 'og-008-crust', options: [{ id: crust, isSelected: true, quantity: 1 }] }],
    variations: { combinedVariants: [{ id: variant, selectedQuantity: qty }] } });
  const s = await deliveredOnlineOrder({ lines: { productsList: [sized('prd-008-M', 2, 'crust-stuffed'), sized('prd-008-S', 1, 'crust-thin')], products: 4200 } });
  t.after(() => s.b.close());
  const medium = 'prd-008_prd-008-M_opt_og-008-crust:crust-stuffed:1';
  const small = 'prd-008_prd-008-S_opt_og-008-crust:crust-thin:1';
  const refused = await s.refund({ refundLines: [line('prd-008', 1)] }, { key: 'sized-0' });
  assert.equal(refused.status, 422, 'the product alone names no line of the order');
  assert.equal(refused.body.error.code, 'REFUND_EXCEEDS_ORDER');
  const r = await s.refund({ refundLines: [line(medium, 2), line(small, 1)] }, { key: 'sized-1' });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data.refund.refundLines.map((l) => [l.productId, l.variantKey, l.qty, l.lineTotal]),
    [['prd-008', 'prd-008-M', 2, 3300], ['prd-008', 'prd-008-S', 1, 900]]);
  assert.equal(r.body.data.refund.refundAmount, 4200 + 672 + 150, 'every unit back: the lines, their tax and the delivery charge');
});

test('the refund listing of online orders finds by order number and a number it does not hold finds none', async (t) => {
  const s = await deliveredOnlineOrder();
  t.after(() => s.b.close());
  const serial = s.order().serialNo;
  const rows = [
    // search, ids expected
    [String(serial), ['copy-1']],
    [`#${String(serial).padStart(6, '0')}`, ['copy-1']],
    ['', ['copy-1']],
    [String(serial + 1000), []],
  ];
  for (const [search, expected] of rows) {
    const r = await s.b.call('GET', `workflow/orders?businessId=${BIZ}&scope=refund&limit=100&search=${encodeURIComponent(search)}`, { token: s.owner });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.deepEqual(r.body.data.Orders.map((o) => o.id), expected, `search "${search}"`);
  }
});
