'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { summaryOf } = require('../lib/day_summary');

const BIZ = 'b1';
const T0 = Date.parse('2026-03-02T08:00:00.000Z');
const during = (minutes) => new Date(T0 + minutes * 60000).toISOString();
const before = new Date(T0 - 3600000).toISOString();
const UNTIL = T0 + 12 * 3600000;
const day = { businessId: BIZ, openedAt: new Date(T0).toISOString(), openingBalanceCents: 50000 };

// A till sale of `total`, paid in full by `method` unless said otherwise.
function till(id, { total = 1160, paid = total, change = 0, method = 'CASH', payment = 'paid', status = 'confirmed', state = 'DELIVERED', at = during(5), ...rest } = {}) {
  return {
    id, businessId: BIZ, orderNo: rest.orderNo || 1, status, workflowState: state, createdAt: at,
    totals: { items: total, discount: 0, tax: 0, serviceCharge: 0, total, paid, change },
    payment: { method, status: payment }, customer: { id: 'walk-in', name: 'Walk-in' }, ...rest,
  };
}

function online(id, { total = 2000, state = 'PENDING', isPaid = false, method = 'CASH', at = during(10), ...rest } = {}) {
  return {
    id, serialNo: rest.serialNo || 7, senderInfo: { id: BIZ }, receiverInfo: { name: 'Demo Customer' }, orderDataMode: 'actual',
    currentState: state, isPaid, paymentMethod: method, settlementAmount: total, createdDate: at,
    cart: { taxCalculatedAmount: 0, discount: 0 }, ...rest,
  };
}

const refund = (orderId, netRefund, method, extra = {}) => ({
  id: `r-${orderId}`, orderId, businessId: BIZ, netRefund, payout: { amount: netRefund, method }, refundedAt: during(30),
  customerPayment: { amount: 0, method: '', status: 'not_required' }, ...extra,
});

test('the day summary counts orders by state and money by what was taken, from every channel', () => {
  const rows = [
    {
      name: 'a delivered cash sale with change given back',
      state: { posOrders: [till('a', { total: 1160, paid: 1200, change: 40 })] },
      want: { totalOrders: 1, completedOrders: 1, totalSales: 1160, cashSales: 1160, expectedClosingBalance: 1660, uncollectedSales: 0 },
    },
    {
      name: 'a paid sale only accepted is in progress, its cash already in the drawer',
      state: { posOrders: [till('a', { state: 'ACCEPTED' }), till('b', { state: 'PREPARING', method: 'CREDIT_CARD' })] },
      want: { completedOrders: 0, inProgressOrders: 2, pendingOrders: 0, cashSales: 1160, cardSales: 1160, totalSales: 2320, expectedClosingBalance: 1660 },
    },
    {
      name: 'an unpaid till order is pending and brings in nothing',
      state: { posOrders: [till('a', { state: '', status: 'pending', payment: 'pending', paid: 0 })] },
      want: { pendingOrders: 1, totalOrders: 1, totalSales: 0, cashSales: 0, uncollectedSales: 1160, expectedClosingBalance: 500 },
    },
    {
      name: 'a part-paid pending order is no sale yet: the rest is owed, what was paid is in the drawer',
      state: { posOrders: [till('a', { total: 1000, paid: 400, payment: 'partial', state: 'PENDING' })] },
      want: { pendingOrders: 1, totalSales: 0, cashSales: 0, uncollectedSales: 600, expectedClosingBalance: 900 },
    },
    {
      name: 'a cash refund leaves the drawer and the net revenue',
      state: { posOrders: [till('a')], refunds: [refund('a', 500, 'CASH')] },
      want: { totalSales: 1160, totalRefunds: 500, netRevenue: 660, refundedOrders: 1, expectedClosingBalance: 1160, cashRefunds: 500 },
    },
    {
      name: 'a card refund does not touch the drawer',
      state: { posOrders: [till('a', { method: 'CREDIT_CARD' })], refunds: [refund('a', 300, 'CREDIT_CARD')] },
      want: { cardSales: 1160, totalRefunds: 300, netRevenue: 860, expectedClosingBalance: 500 },
    },
    {
      name: "a refund made today of an earlier day's sale counts today, the sale does not",
      state: { posOrders: [till('old', { at: before })], refunds: [refund('old', 1160, 'CASH')] },
      want: { totalOrders: 0, totalSales: 0, totalRefunds: 1160, netRevenue: -1160, expectedClosingBalance: -660 },
    },
    {
      name: "a refund's add-on paid in cash comes into the drawer, not into the sales",
      state: {
        posOrders: [till('a')],
        refunds: [refund('a', 0, 'CASH', { customerPayment: { amount: 200, method: 'CASH', status: 'paid' } })],
      },
      want: { cashSales: 1160, totalSales: 1160, expectedClosingBalance: 1860 },
    },
    {
      name: 'a paid order changed to a higher total settles its new total at its checkout: a sale at that total, by its method',
      state: {
        posOrders: [till('a', { total: 1500, state: 'PREPARING' }), till('b', { total: 800, state: 'ACCEPTED', method: 'CREDIT_CARD' })],
        orderChangeLog: [{ orderId: 'a', modified: { totalFrom: 1000, totalTo: 1500 } }, { orderId: 'a', modified: { totalFrom: 1500, totalTo: 1500 } },
          { orderId: 'b', modified: { totalFrom: 500, totalTo: 800 } }],
      },
      want: { inProgressOrders: 2, cashSales: 1500, cardSales: 800, totalSales: 2300, uncollectedSales: 0, expectedClosingBalance: 2000 },
    },
    {
      name: 'the changed order once handed over brings in its whole total',
      state: {
        posOrders: [till('a', { total: 1500, state: 'DELIVERED' })],
        orderChangeLog: [{ orderId: 'a', modified: { totalFrom: 1000, totalTo: 1500 } }],
      },
      want: { completedOrders: 1, cashSales: 1500, uncollectedSales: 0, expectedClosingBalance: 2000 },
    },
    {
      name: 'a storefront order waiting for acceptance is pending; a delivered one is a sale; one paid but not delivered is not yet',
      state: { onlineOrders: [online('w1'), online('w2', { state: 'DELIVERED', total: 900 }), online('w3', { state: 'ACCEPTED', isPaid: true, method: 'CREDIT_CARD', total: 400 })] },
      want: { totalOrders: 3, pendingOrders: 1, completedOrders: 1, inProgressOrders: 1, totalSales: 900, cashSales: 900, cardSales: 0, uncollectedSales: 2000, expectedClosingBalance: 1400 },
    },
    {
      name: 'cancelled and rejected orders count apart and in nothing else',
      state: {
        posOrders: [till('a', { status: 'cancelled', state: 'CANCELLED', payment: 'pending', paid: 0 })],
        onlineOrders: [online('w1', { state: 'REJECTED_BY_ADMIN' })],
      },
      want: { cancelledOrders: 2, totalOrders: 0, totalSales: 0, uncollectedSales: 0, expectedClosingBalance: 500 },
    },
    {
      name: 'copies, other businesses and earlier orders are not the day’s',
      state: {
        posOrders: [till('x', { businessId: 'b2' }), till('y', { at: before })],
        onlineOrders: [online('c', { orderDataMode: 'copy' }), online('o', { senderInfo: { id: 'b2' } })],
      },
      want: { totalOrders: 0, totalSales: 0, uncollectedSales: 0 },
    },
    {
      name: 'a split bill counts each payment by its own method',
      state: {
        posOrders: [till('a', { paid: 1160, splits: [
          { payments: [{ amount: 600.5, method: 'CASH' }] }, { payments: [{ amount: 559.5, method: 'CREDIT_CARD' }] }] })],
      },
      want: { cashSales: 600.5, cardSales: 559.5, totalSales: 1160, expectedClosingBalance: 1100.5 },
    },
    {
      // Waste is valued at its stock's average unit cost, never at the price it sells for: the
      // burgers at 150.00 each; the sauce was never bought in at a cost, so it adds nothing.
      name: "the day's waste at cost, and its expenses",
      state: {
        inventoryHistory: [{ businessId: BIZ, productId: 'p1', newAverageUnitCostMinor: 15000, purchaseUnitCostMinor: 15000, createdDate: before }],
        wastes: [
          { businessId: BIZ, productId: 'p1', wasteAmount: 650, wasteQuantity: 2, createdDate: during(40) },
          { businessId: BIZ, productId: 'p2', wasteAmount: 10, wasteQuantity: 3, createdDate: during(41) },
          { businessId: BIZ, productId: 'p1', wasteAmount: 999, wasteQuantity: 9, createdDate: before },
          { businessId: 'b2', productId: 'p1', wasteAmount: 999, wasteQuantity: 9, createdDate: during(41) },
        ],
        expenses: [{ businessId: BIZ, amount: 250, postedDate: during(50) }, { businessId: BIZ, amount: 999, postedDate: before }],
      },
      want: { totalWasteCost: 300, totalWasteQty: 5, totalExpenses: 250, expectedClosingBalance: 500 },
    },
  ];
  for (const row of rows) {
    const s = summaryOf(row.state, day, 123456, UNTIL);
    const got = Object.fromEntries(Object.keys(row.want).map((k) => [k, s[k]]));
    assert.deepEqual(got, row.want, row.name);
    // Whatever the case, the figures add up.
    assert.equal(s.totalSales, s.cashSales + s.cardSales + s.bankTransferSales + s.otherSales, `${row.name}: payment lines`);
    assert.equal(s.totalOrders, s.completedOrders + s.inProgressOrders + s.pendingOrders, `${row.name}: order states`);
    assert.equal(s.netRevenue, s.totalSales - s.totalRefunds, `${row.name}: net revenue`);
    assert.equal(s.cashVariance, Math.round((1234.56 - s.expectedClosingBalance) * 100) / 100, `${row.name}: variance`);
  }
});
