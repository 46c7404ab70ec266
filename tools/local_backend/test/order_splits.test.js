'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { minorUnits } = require('../lib/order_splits');

const BIZ = 'biz-demo-001';

async function grant(b, rights) {
  for (const [taskId, roles] of Object.entries(rights)) {
    const r = await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId, roles } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  }
}

// An untaxed online order of 1000, as its cart records it.
const CART = { productsList: [], productsTotalAmount: 1000, discount: 0, deliveryCharges: 0, serviceChargeAmount: 0, taxCalculatedAmount: 0, cartGrandTotalAmount: 1000 };

// The two documents of an online order (total 1000) carrying `split`.
function splitBatch(split) {
  const data = { senderInfo: { id: BIZ }, paymentMethod: 'CASH', currentState: 'DELIVERED', cart: CART, ...split };
  return {
    operations: [
      { type: 'set', collectionPath: `businesses/${BIZ}/orders`, docId: 'web-1', data },
      { type: 'set', collectionPath: 'receivers/r-1/orders', docId: 'web-1', data },
    ],
  };
}

test('amounts are whole minor units', () => {
  assert.equal(minorUnits(12.3), 1230);
  assert.equal(minorUnits(0.1 + 0.2), 30);
  assert.equal(minorUnits(1.005), null);
  assert.equal(minorUnits(-1), null);
  assert.equal(minorUnits('5'), null);
});

test('a split on an order document must share out the order total exactly', async () => {
  const b = await startBackend({ testControls: true });
  try {
    const owner = (await b.login('owner')).tokens.accessToken;
    await grant(b, { ORDERS_CHANGE_STATUS: ['SUPER_ADMIN', 'CASHIER'], POS_SPLIT_BILL: ['SUPER_ADMIN'] });
    b.store.state.onlineOrders = [{ id: 'web-1', businessId: BIZ, senderInfo: { id: BIZ }, paymentMethod: 'CASH', currentState: 'DELIVERED', cart: CART, settlementAmount: 1000 }];
    const byAmount = (amounts, seatCount = amounts.length) => ({ splitMode: 'by_amount', splitConfig: { seatCount }, splitAmounts: amounts });
    const rows = [
      { name: 'equal among two', split: { splitMode: 'equal', splitConfig: { seatCount: 2 } }, status: 200 },
      { name: 'amounts adding up', split: byAmount([400, 600]), status: 200 },
      { name: 'amounts with cents adding up', split: byAmount([400.5, 599.5]), status: 200 },
      { name: 'amounts one short', split: byAmount([400, 599]), status: 422 },
      { name: 'a third decimal', split: byAmount([400.001, 599.999]), status: 422 },
      { name: 'a negative share', split: byAmount([-100, 1100]), status: 422 },
      { name: 'one amount for two guests', split: byAmount([1000], 2), status: 422 },
      { name: 'one guest', split: { splitMode: 'equal', splitConfig: { seatCount: 1 } }, status: 422 },
      { name: 'twenty-one guests', split: { splitMode: 'equal', splitConfig: { seatCount: 21 } }, status: 422 },
      { name: 'an unknown mode', split: { splitMode: 'thirds', splitConfig: { seatCount: 3 } }, status: 422 },
      { name: 'an item split without lines', split: { splitMode: 'by_item', splitConfig: { seatCount: 2 }, splitAssignments: [{ seatIndex: 1, items: [] }, { seatIndex: 2, items: [] }] }, status: 422 },
      { name: 'amounts without a split', split: { splitMode: 'none', splitAmounts: [1000] }, status: 422 },
    ];
    for (const row of rows) {
      const before = JSON.stringify(b.store.state.legacyOrders || {});
      const r = await b.call('POST', 'batch', { token: owner, body: splitBatch(row.split), root: true });
      assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
      if (row.status !== 200) assert.equal(JSON.stringify(b.store.state.legacyOrders || {}), before, `${row.name} wrote`);
    }
    assert.deepEqual(b.store.state.legacyOrders[BIZ]['web-1'].splitAmounts, [400.5, 599.5]);

    // A cashier without the split right may deliver the order but not change its split.
    const cashier = (await b.login('cashier')).tokens.accessToken;
    const same = await b.call('POST', 'batch', { token: cashier, body: splitBatch(byAmount([400.5, 599.5])), root: true });
    assert.equal(same.status, 200, JSON.stringify(same.body));
    const changed = await b.call('POST', 'batch', { token: cashier, body: splitBatch(byAmount([500, 500])), root: true });
    assert.equal(changed.status, 403, JSON.stringify(changed.body));
    assert.deepEqual(b.store.state.legacyOrders[BIZ]['web-1'].splitAmounts, [400.5, 599.5]);
  } finally {
    b.close();
  }
});
