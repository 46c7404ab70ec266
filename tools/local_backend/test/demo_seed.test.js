'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { demoSeed } = require('../demo_seed');
const { Store, stateFromFixture } = require('../lib/store');
const { createBackend } = require('../lib/backend');

const shared = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'fixtures', 'demo_restaurant.json'), 'utf8'));

test('the demo run adds a waiting organisation and waiting products, and leaves the shared demo records as they are', () => {
  const seed = demoSeed();
  // The demo restaurant's inventory profile is the demo run's own (a test below): the rest of it,
  // and every other shared record, as the shared data holds it.
  const businesses = seed.businesses.map((b) => {
    if (b.id !== 'biz-demo-001') return b;
    const { inventoryConfig: _own, ...rest } = b;
    return rest;
  });
  assert.deepEqual(businesses.slice(0, shared.businesses.length), shared.businesses, 'businesses');
  for (const kind of ['products', 'users']) {
    assert.deepEqual(seed[kind].slice(0, shared[kind].length), shared[kind], kind);
  }
  const added = seed.businesses.slice(shared.businesses.length);
  const rows = [
    { id: 'biz-cove-001', orgaCode: 'COVE', locaCode: 'COVE', approvalStatus: '10' }, // the head office
    { id: 'biz-cove-002', orgaCode: 'COVE', locaCode: 'COVE-02', approvalStatus: '10' }, // its branch
  ];
  assert.deepEqual(added.map(({ id, orgaCode, locaCode, approvalStatus }) => ({ id, orgaCode, locaCode, approvalStatus })), rows);
  const products = seed.products.slice(shared.products.length);
  const waiting = products.filter((p) => p.businessId.startsWith('biz-cove-'));
  assert.ok(waiting.length > 0 && waiting.every((p) => p.approvalStatus === '10'));
  // The rest are the demo restaurant's raw materials for the supplier screens: one below its
  // alert, and every one bought from the demo supplier before.
  const materials = products.filter((p) => !p.businessId.startsWith('biz-cove-'));
  assert.ok(materials.every((p) => p.businessId === 'biz-demo-001' && p.productType === 'RM'));
  assert.ok(materials.some((p) => p.stock <= p.lowInventoryAlert));
  const history = seed.inventoryHistory || [];
  for (const p of materials) {
    assert.ok(history.some((l) => l.productId === p.id && l.vendorInfo.id === 'ven-001' && l.eventType === 'stock_purchase'), p.id);
  }
  // The seed loads as the back end's state.
  const store = new Store(stateFromFixture(seed), { accessTtlSeconds: 60, stateFile: null, now: () => Date.parse('2026-06-01T10:00:00Z') });
  assert.ok(store.businessById('biz-cove-002'));
});

// The product editor saves a product only when each of its option groups, its own and its
// variations', has a title and a description: every demo product can be opened and saved as it is.
test('every option group of the demo catalogue has a title and a description', () => {
  const seed = demoSeed();
  const groups = [];
  for (const product of seed.products) {
    for (const g of product.optionGroups || []) groups.push({ where: product.id, g });
    for (const v of (product.variations && product.variations.combinedVariants) || []) {
      for (const g of v.optionGroups || []) groups.push({ where: `${product.id}/${v.id}`, g });
    }
  }
  assert.ok(groups.length > 0);
  const blank = groups
    .filter(({ g }) => !String(g.title || '').trim() || !String(g.description || '').trim())
    .map(({ where, g }) => `${where}: ${g.id}`);
  assert.deepEqual(blank, []);
  const meal = groups.find(({ g }) => g.id === 'og-001-meal');
  assert.equal(meal.g.title, 'Make it a meal');
  assert.equal(meal.g.description, 'Add fries and a drink');
});

// Every member of the demo's staff has days of leave to ask for in the business's year, so a
// request made while trying the demo is taken; the days are counted, and a request beyond them
// is still refused. The year is the business's, on its own clock.
test('the demo run gives its staff leave balances of the business\'s year, drawn on by a request', async (t) => {
    const {startBackend} = require('../test_support/helpers');
    const {wallClock} = require('../lib/wall_clock');
    const rows = [
        {name : 'mid-year', now : '2026-06-01T10:00:00Z', years : [ 2026 ]},
        // 01:00 of 1 January in Karachi, still 31 December in UTC.
        {name : 'new year on the business clock', now : '2026-12-31T20:00:00Z', years : [ 2027 ]},
    ];
    for (const row of rows) {
        const seed = demoSeed(Date.parse(row.now));
        const cashier = seed.leaveBalances.filter((x) => x.employeeId === 'usr-cashier-002');
        assert.deepEqual([...new Set(cashier.map((x) => x.year)) ], row.years, row.name);
        assert.deepEqual([...new Set(cashier.map((x) => x.leaveType)) ],
                         [ 'CL', 'SL', 'PL' ], row.name);
        assert.equal(new Set(seed.leaveBalances.map((x) => x.id)).size, seed.leaveBalances.length, `${row.name}: ids are unique`);
        assert.equal(wallClock(Date.parse(row.now), 'Asia/Karachi').year, row.years[0]);
    }

    const b = await startBackend({fixture : demoSeed(Date.parse('2026-06-01T10:00:00Z'))});
    t.after(() => b.close());
    const cashier = (await b.login('cashier')).tokens.accessToken;
    const ask = (from, to) => b.call('POST', 'leaves', {
        token : cashier,
        body : {
            businessId : 'biz-demo-001',
            employeeId : 'usr-cashier-002',
            leaveType : 'SL',
            reason : 'flu',
            startDate : from,
            endDate : to,
        }
    });
    // Three days of the eight.
    const taken = await ask('2026-06-08T07:00:00.000Z', '2026-06-10T07:00:00.000Z');
    assert.equal(taken.status, 200, JSON.stringify(taken.body));
    const mine = await b.call('GET', 'leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002', {token : cashier});
    const sick = mine.body.data.find((x) => x.leaveType === 'SL' && x.year === 2026);
    assert.deepEqual([ sick.totalLeaves, sick.pendingLeaves, sick.availableLeaves ], [ 8, 3, 5 ]);
    // Six more would be beyond the five left.
    const beyond = await ask('2026-07-06T07:00:00.000Z', '2026-07-11T07:00:00.000Z');
    assert.equal(beyond.status, 422, JSON.stringify(beyond.body));
    assert.equal(beyond.body.error.code, 'LEAVE_BALANCE_EXCEEDED');
});

// The demo restaurant's stock was bought in at a cost, so what it sells has a food cost: its
// profile asks a stock-in for the unit cost, every stocked item with units on hand has an average
// cost (a burger at its buying price of 357.00, a medium pizza at 1,400 / 900 of the product's
// 495.00 = 770.00), and a delivery at another price moves the average by the weighted rule.
test('the demo run holds its stock at a cost, and a stock-in at another price moves the average', async (t) => {
  const { startBackend } = require('../test_support/helpers');
  const seed = demoSeed(Date.parse('2026-06-01T10:00:00Z'));
  const config = seed.businesses.find((b) => b.id === 'biz-demo-001').inventoryConfig;
  assert.equal(config.inventoryEnabled, true);
  assert.equal(config.fieldPacks.costing, true);
  assert.deepEqual(config.fieldOverrides.purchaseUnitCost, { enabled: true, required: true });
  // Bought before every demo sale of the day.
  const firstSale = Math.min(...(seed.posOrders || []).map((o) => Date.parse(o.createdAt)));
  for (const l of seed.inventoryHistory.filter((x) => x.id.startsWith('ih-demo-open-'))) {
    assert.ok(Date.parse(l.createdDate) < firstSale, l.id);
    assert.equal(l.lineTotalCostMinor, l.quantity * l.purchaseUnitCostMinor, l.id);
  }
  const b = await startBackend({ fixture: seed });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const rows = await b.call('GET', 'inventory-reads/inventory-table-rows?businessId=biz-demo-001&page=1&limit=500', { token: owner });
  assert.equal(rows.status, 200, JSON.stringify(rows.body));
  const uncosted = rows.body.data.Rows.filter((r) => r.totalQuantity > 0 && !(r.averageUnitCostMinor > 0)).map((r) => r.productId);
  assert.deepEqual(uncosted, []);
  assert.ok(rows.body.data.Rows.length >= 49);
  const averages = async (ids) => {
    const r = await b.call('GET', `inventory-reads/info?businessId=biz-demo-001&productIds=${ids.join(',')}`, { token: owner });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return ids.map((id) => [r.body.data.InventoryInfo[id].totalQuantity, r.body.data.InventoryInfo[id].averageUnitCostMinor]);
  };
  assert.deepEqual(await averages(['prd-001', 'prd-008_prd-008-M']), [[100, 35700], [100, 77000]]);
  // 20 more burgers at 380.00: (100 × 35,700 + 20 × 38,000) / 120 = 4,330,000 / 120, fraction dropped.
  const line = { id: 'a'.repeat(32), productId: 'prd-001', productName: 'Classic Beef Burger', quantity: 20,
    purchaseUnitCostMinor: 38000, lineTotalCostMinor: 760000 };
  const stocked = await b.call('POST', 'inventory-writes/stock-in', { token: owner, body: { businessId: 'biz-demo-001', historyLines: [line] } });
  assert.equal(stocked.status, 200, JSON.stringify(stocked.body));
  assert.deepEqual(await averages(['prd-001']), [[120, 36083]]);
});

// The demo run opens the refund desk, the refund report and the waste report on records of its
// own day: two refunded sales the report lists and opens, one sale the desk can still refund, and
// waste under several reasons and kinds the report filters.
test('the demo run has refunds, a refundable sale and waste of its own day that the back end serves', async (t) => {
  const { startBackend } = require('../test_support/helpers');
  const { addDemoRefundsAndWaste } = require('../demo_seed');
  const seed = JSON.parse(JSON.stringify(shared));
  addDemoRefundsAndWaste(seed, Date.parse('2026-06-01T10:00:00Z'));
  const b = await startBackend({ seed, openDays: ['biz-demo-001'] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const get = async (route) => {
    const r = await b.call('GET', route, { token: owner });
    assert.equal(r.status, 200, `${route} ${JSON.stringify(r.body)}`);
    return r.body.data;
  };
  const day = 'startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-01T23:59:59.999Z';

  const refunds = await get(`pos/refunds?businessId=biz-demo-001&${day}`);
  const list = refunds.records;
  assert.deepEqual(list.map((r) => r.type).sort(), ['partial_with_replacement', 'with_add_items']);
  for (const r of list) {
    const order = await get(`pos/orders/${r.orderId}`);
    assert.equal(r.refundAmount, r.refundLines.reduce((s, l) => s + l.lineTotal + (l.tax || 0), 0), r.id);
    assert.equal(r.netRefund, Math.max(0, r.refundAmount - r.addOnAmount), r.id);
    assert.equal(order.totals.total, order.totals.items + order.totals.tax, r.id);
  }

  // The sale still to refund is refunded once, wholly: its bill with its tax.
  const body = { businessId: 'biz-demo-001', type: 'full', reason: 'Quality Issue',
    refundLines: [{ productId: 'prd-001', variantKey: '', qty: 2, disposition: 'inventory', inventoryQty: 2, wasteQty: 0 }] };
  const done = await b.call('POST', 'pos/orders/pos-demo-9003/refund', { token: owner, body });
  assert.equal(done.status, 200, JSON.stringify(done.body));
  assert.deepEqual([done.body.data.refund.refundAmount, done.body.data.refund.refundTax], [1508, 208]);
  const again = await b.call('POST', 'pos/orders/pos-demo-9001/refund', { token: owner, body });
  assert.equal(again.status, 409, 'a demo refund counts as done');

  // The sales report of the day counts the demo's sales, as the order board lists them.
  const report = await b.call('POST', 'reports/sales', { token: owner, body: { businessId: 'biz-demo-001',
    startDate: '2026-06-01T00:00:00.000Z', endDate: '2026-06-01T23:59:59.999Z' } });
  assert.equal(report.status, 200, JSON.stringify(report.body));
  const demoSales = seed.posOrders.filter((o) => o.businessId === 'biz-demo-001' && o.id.startsWith('pos-demo-'));
  assert.ok(demoSales.length >= 3);
  assert.equal(report.body.data.SalesReport.totalOrders, demoSales.length);
  assert.equal(report.body.data.SalesReport.totalSales, demoSales.reduce((n, o) => n + o.totals.total, 0));

  // Waste: the tabs' counts, and a reason narrowing the summary.
  const all = (await get(`wastes/report-summary?businessId=biz-demo-001&${day}`)).WasteReportSummary;
  assert.equal(all.totals.entries, 4);
  assert.equal(all.tabCounts.order, 1);
  assert.equal(all.tabCounts.general, 4);
  const one = (await get(`wastes/report-summary?businessId=biz-demo-001&${day}&reasonCode=002`)).WasteReportSummary;
  assert.equal(one.totals.entries, 1);
  assert.equal(one.totals.sumValue, 1550);
  const orders = (await get(`wastes/report-summary?businessId=biz-demo-001&${day}&wasteSource=order`)).WasteReportSummary;
  assert.equal(orders.totals.entries, 1);
  assert.equal(orders.tabCounts.all_product, 4, 'the counts ignore the tab asked for');
});

// The leads desk has partner requests to work on at once: the platform administrator reads the
// demo's waiting requests, newest first, and moves one on.
test('the demo run starts with partner requests waiting on the leads desk', async () => {
  const seed = demoSeed();
  const admin = seed.users.find((u) => u.userId === 'sysadmin');
  const store = new Store(stateFromFixture(seed), { accessTtlSeconds: 60, stateFile: null, now: () => Date.parse('2026-06-01T10:00:00Z') });
  const backend = createBackend(store, { log: () => {} });
  const port = await backend.listen(0);
  const call = async (method, route, { token, body } = {}) => {
    const headers = { 'content-type': 'application/json' };
    if (token) headers.authorization = `Bearer ${token}`;
    const res = await fetch(`http://127.0.0.1:${port}/api/v1/${route}`, { method, headers, body: body && JSON.stringify(body) });
    return { status: res.status, body: await res.json() };
  };
  try {
    const signedIn = await call('POST', 'users/auth/login-with-pin', { body: { loginId: admin.userId, pinCode: admin.demoPin } });
    assert.equal(signedIn.status, 200);
    const token = signedIn.body.data.tokens.accessToken;
    const listed = await call('GET', 'leads?page=1&limit=10', { token });
    assert.equal(listed.status, 200);
    assert.deepEqual(listed.body.data.Leads.map((l) => [l.restaurantName, l.status]),
      [['Seaview Chai Corner', 'new'], ["Hina's Karahi House", 'new']]);
    const moved = await call('PUT', 'leads/lead-demo-001/status', { token, body: { newStatus: 'inprogress', notes: 'Called back' } });
    assert.equal(moved.status, 200);
    assert.equal(store.state.leads.find((l) => l.id === 'lead-demo-001').status, 'inprogress');
  } finally {
    await backend.close();
  }
});

// The rider has work at once: the demo rider's own listing holds one delivery waiting to be taken
// out and one on its way, each with both stops' points, and each moves on by the rider's own
// steps, logged once by the rider. Nobody else's rider list holds them.
test('the demo run gives the demo rider a delivery to take out and one on its way', async (t) => {
  const { startBackend } = require('../test_support/helpers');
  const now = Date.parse('2026-06-01T10:00:00Z');
  const b = await startBackend({ fixture: demoSeed(now) });
  t.after(() => b.close());
  const rider = (await b.login('rider')).tokens.accessToken;
  const day = 'startDate=2026-05-01T00:00:00.000Z&endDate=2026-06-01T23:59:59.999Z';
  const listed = async (token) => {
    const r = await b.call('GET', `workflow/orders?businessId=biz-demo-001&orderDataMode=actual&${day}&deliveryPersonId=usr-rider-005&view=summary`, { token });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data.Orders;
  };
  const mine = await listed(rider);
  const rows = [
    { serialNo: 9005, currentState: 'HOME_DELIVERY', point: ['33.7100', '73.0600'], total: 2702 },
    { serialNo: 9004, currentState: 'ASSIGNED_TO_DELIVERY_PERSON', point: ['33.7296', '73.0553'], total: 1658 },
  ];
  assert.deepEqual(
    mine.map((o) => ({ serialNo: o.serialNo, currentState: o.currentState, point: [o.shippingAddress.latitude, o.shippingAddress.longitude], total: o.cart.cartGrandTotalAmount })),
    rows);
  for (const o of mine) {
    assert.equal(o.deliveryPersonInfo.id, 'usr-rider-005');
    // The burgers and the tikka are taxed, 16 % in cash, as the server taxes an online order.
    assert.equal(o.cart.taxCalculatedAmount, Math.round((o.cart.productsTotalAmount * 16) / 100), o.id);
    assert.equal(o.cart.cartGrandTotalAmount, o.cart.productsTotalAmount + o.cart.taxCalculatedAmount + o.cart.deliveryCharges, o.id);
    assert.ok(Date.parse(o.createdDate) < now, 'placed before the run starts');
  }
  // The restaurant's stop is the business's own point.
  const business = demoSeed(now).businesses.find((x) => x.id === 'biz-demo-001');
  assert.deepEqual([business.addressInfo.latitude, business.addressInfo.longitude], ['33.7206', '73.0553']);

  const cook = (await b.login('kitchen')).tokens.accessToken;
  assert.deepEqual(await listed(cook), [], 'the cook is given neither');

  const step = (order, to) => b.call('PUT', `workflow/orders/${order.id}/status`, { token: rider, body: { businessId: 'biz-demo-001', newStatus: to } });
  const [onItsWay, waiting] = mine;
  for (const [order, to] of [[waiting, 'HOME_DELIVERY'], [onItsWay, 'DELIVERED']]) {
    const moved = await step(order, to);
    assert.equal(moved.status, 200, JSON.stringify(moved.body));
  }
  const stored = async (order) => (await b.call('GET', `workflow/orders/${order.id}`, { token: rider })).body.data.Order;
  const logOf = (o) => o.statusLogs.map((l) => [l.orderStatus, l.userId]);
  assert.deepEqual(logOf(await stored(waiting)).slice(-2),
    [['ASSIGNED_TO_DELIVERY_PERSON', 'usr-cashier-002'], ['HOME_DELIVERY', 'usr-rider-005']]);
  assert.deepEqual(logOf(await stored(onItsWay)).slice(-2), [['HOME_DELIVERY', 'usr-rider-005'], ['DELIVERED', 'usr-rider-005']]);
});

// Leave Management and Payroll Management have work waiting in the demo run: the back end serves
// the demo's requests and payroll as its own records, counts the waiting request against the
// cashier's balance, and takes the owner's decision on it; last month's paid payroll is final.
test('the demo run has a leave request to decide, payroll of this month and the last, and closed days of attendance', async (t) => {
  const { startBackend } = require('../test_support/helpers');
  // 20:20 UTC on 30 November is already 1 December in Karachi: the days and months are the business's.
  const rows = [
    { name: 'mid-month', now: '2026-06-15T10:00:00Z', today: '2026-06-15', months: ['2026-06', '2026-05'] },
    { name: 'a new month on the business clock', now: '2026-11-30T20:20:00Z', today: '2026-12-01', months: ['2026-12', '2026-11'] },
    { name: 'a new year on the business clock', now: '2026-12-31T20:20:00Z', today: '2027-01-01', months: ['2027-01', '2026-12'] },
  ];
  for (const row of rows) {
    const seed = demoSeed(Date.parse(row.now));
    const waiting = seed.leaves.find((l) => l.status === 'PENDING');
    assert.deepEqual([waiting.employeeId, waiting.first, waiting.leaveDays], ['usr-cashier-002', row.today, 2], row.name);
    assert.deepEqual([...new Set(seed.payrolls.map((p) => p.monthKey))], [row.months[1], row.months[0]], row.name);
    for (const p of seed.payrolls) {
      assert.ok(Date.parse(p.createdDate) <= Date.parse(row.now), `${row.name}: ${p.id} is not written in the future`);
      if (p.paymentDate) assert.ok(Date.parse(p.paymentDate) <= Date.parse(row.now), `${row.name}: ${p.id} is not paid in the future`);
    }
  }

  const b = await startBackend({ fixture: demoSeed(Date.parse('2026-06-15T10:00:00Z')) });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const get = async (route) => {
    const r = await b.call('GET', route, { token: owner });
    assert.equal(r.status, 200, `${route} ${JSON.stringify(r.body)}`);
    return r.body.data;
  };
  const leaves = await get('leaves?businessId=biz-demo-001&limit=100');
  assert.deepEqual(leaves.map((l) => [l.employeeName, l.status]).sort(),
    [['Demo Cashier', 'PENDING'], ['Demo Cook', 'APPROVED'], ['Demo Packer', 'REJECTED']]);
  const casual = async () => (await get('leave-balances?businessId=biz-demo-001&employeeId=usr-cashier-002'))
    .find((x) => x.leaveType === 'CL' && x.year === 2026);
  assert.deepEqual([(await casual()).pendingLeaves, (await casual()).availableLeaves], [2, 8]);
  const cook = (await get('leave-balances?businessId=biz-demo-001&employeeId=usr-kitchen-004'))
    .find((x) => x.leaveType === 'SL' && x.year === 2026);
  assert.deepEqual([cook.usedLeaves, cook.availableLeaves], [2, 6], 'the approved days are used');

  const waiting = leaves.find((l) => l.status === 'PENDING');
  const decided = await b.call('PUT', `leaves/${waiting.id}`, { token: owner, body: { businessId: 'biz-demo-001', status: 'APPROVED' } });
  assert.equal(decided.status, 200, JSON.stringify(decided.body));
  assert.deepEqual([(await casual()).usedLeaves, (await casual()).pendingLeaves], [2, 0]);

  const payrolls = await get('payrolls?businessId=biz-demo-001&limit=100');
  assert.equal(payrolls.length, 4);
  const june = payrolls.filter((p) => p.monthKey === '2026-06');
  assert.deepEqual(june.map((p) => [p.employeeName, p.paidStatus]).sort(), [['Demo Cashier', 'PENDING'], ['Demo Cook', 'PENDING']]);
  for (const p of payrolls) assert.equal(p.netSalary, p.grossSalary - p.tax - p.providentFund, p.id);
  const paid = payrolls.find((p) => p.monthKey === '2026-05' && p.employeeId === 'usr-cashier-002');
  assert.equal(paid.paidStatus, 'PAID');
  const changed = await b.call('PUT', `payrolls/${paid.id}`, { token: owner, body: { ...paid, bonuses: 100 } });
  assert.equal(changed.status, 409, 'a paid month is final');

  // Attendance of the three days before 15 June, each closed; the cashier still checks in today.
  const days = await get('attendances?businessId=biz-demo-001&startDate=2026-06-01&endDate=2026-06-15&limit=100');
  assert.deepEqual([...new Set(days.map((a) => a.attendanceDate))].sort(), ['20260612', '20260613', '20260614']);
  assert.equal(days.length, 6);
  for (const a of days) assert.ok(a.checkOut && a.workHours > 0, a.id);
  assert.deepEqual(days.filter((a) => a.isLate).map((a) => [a.employeeName, a.status]), [['Demo Cook', 'Late']]);
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const checkIn = await b.call('POST', 'attendances', { token: cashier, body: {
    businessId: 'biz-demo-001', employeeId: 'usr-cashier-002', attendanceDate: '20260615', status: 'Checked In',
    checkIn: '2026-06-15T05:00:00.000Z' } });
  assert.equal(checkIn.status, 200, JSON.stringify(checkIn.body));
});
