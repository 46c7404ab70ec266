'use strict';
// Writes the demo run's seed: demo_restaurant.json with the records of demo_additions.json added
// (each a copy of a demo record with the fields given; purchases, and under "records" other kinds, as whole
// records). Usage: node demo_seed.js OUT_FILE
const fs = require('node:fs');
const path = require('node:path');
const { wallClock, dayText, addDays } = require('./lib/wall_clock');
const { expandMenuSeries } = require('./lib/catalogue');
const salesTax = require('./lib/sales_tax');
const online = require('./lib/online_order_rules');

function demoSeed(now = Date.now()) {
  const seed = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures', 'demo_restaurant.json'), 'utf8'));
  const additions = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures', 'demo_additions.json'), 'utf8'));
  for (const kind of ['businesses', 'products', 'users']) {
    const list = seed[kind];
    for (const { copyOf, ...fields } of additions[kind] || []) {
      const base = list.find((r) => r.id === copyOf);
      if (!base) throw new Error(`demo_additions.json: no ${kind} record ${copyOf} to copy`);
      if (list.some((r) => r.id === fields.id)) throw new Error(`demo_additions.json: ${fields.id} is already a ${kind} record`);
      list.push({ ...structuredClone(base), ...fields });
    }
  }
  // Purchases are whole records: a copy of another line would carry its supplier and quantities.
  for (const kind of ['inventoryHistory']) {
    const list = seed[kind] || (seed[kind] = []);
    for (const record of additions[kind] || []) {
      if (list.some((r) => r.id === record.id)) throw new Error(`demo_additions.json: ${record.id} is already a ${kind} record`);
      list.push(record);
    }
  }
  addDemoStockCosts(seed, now);
  seed.leaveBalances = [...(seed.leaveBalances || []), ...leaveBalancesOf(seed, additions.leaveAllowances || [], now)];
  addDemoRefundsAndWaste(seed, now);
  addDemoDeliveries(seed, now);
  addDemoHr(seed, now);
  // Records of kinds the shared demo data has none of (or few), added as they stand.
  for (const [kind, records] of Object.entries(additions.records || {})) {
    const list = seed[kind] || (seed[kind] = []);
    for (const record of records) {
      if (list.some((r) => r.id === record.id)) throw new Error(`demo_additions.json: ${record.id} is already a ${kind} record`);
      list.push(structuredClone(record));
    }
  }
  return seed;
}

// The demo's leave allowances as balances of the business's current year (its year on its own
// clock), so a request made while trying the demo has days to draw on.
function leaveBalancesOf(seed, allowances, now) {
  const out = [];
  const stamp = new Date(now).toISOString();
  for (const { businessId, employeeIds, leaveType, totalLeaves } of allowances) {
    const business = seed.businesses.find((b) => b.id === businessId);
    if (!business) throw new Error(`demo_additions.json: no business ${businessId} for its leave allowances`);
    const { year } = wallClock(now, business.timezone, 'UTC');
    for (const employeeId of employeeIds) {
      const employee = seed.users.find((u) => u.id === employeeId);
      if (!employee) throw new Error(`demo_additions.json: no user ${employeeId} for a leave allowance`);
      out.push({
          id : `lvb-demo-${employeeId}-${leaveType.toLowerCase().replace(/[^a-z]+/g, '-')}-${year}`,
          createdDate : stamp,
          employeeId,
          employeeName : employee.name || '',
          businessId,
          leaveType,
          year,
          totalLeaves,
          carryForwardLeaves : 0,
          note : null,
          accrualRate : 0,
          accrualFrequency : 'Monthly',
          lastUpdated : stamp,
          updatedBy : 'usr-owner-001',
          seq : out.length + 1,
      });
    }
  }
  return out;
}

// The demo restaurant keeps stock at a cost, so its food cost and profit are real figures: its
// inventory profile asks for the purchase cost of every stock-in (the basic profile, with the
// till's stock checks left off as they were), and the stock it holds was bought in at its cost
// price a month ago: one opening purchase per stocked product or size not bought before, at the
// product's buying price, or a size at the share of it that its price is of the product's.
const DEMO_STOCK_BUSINESS = 'biz-demo-001';
const BASIC_INVENTORY_PROFILE = {
  inventoryEnabled: true,
  profile: 'basic',
  modules: { stockIn: true, stockOut: false, adjustment: false, wastage: false, transfer: false, purchaseOrder: false,
    stockTake: false, lowStockAlerts: false, approval: false },
  fieldPacks: { core: true, supplier: true, costing: true, retail: true, expiry: false, document: false, batch: false,
    location: false, audit: false, tax: false },
  fieldOverrides: {
    purchaseUnitCost: { enabled: true, required: true },
    supplier: { enabled: true, required: false },
    sellingPrice: { enabled: true, required: false, productTypes: ['G'] },
  },
  behavior: { costingMethod: 'weighted_average', blockSaleWhenOutOfStock: true, allowNegativeStock: true },
};

function addDemoStockCosts(seed, now) {
  const business = seed.businesses.find((b) => b.id === DEMO_STOCK_BUSINESS);
  if (!business) throw new Error(`demo seed: no business ${DEMO_STOCK_BUSINESS}`);
  business.inventoryConfig = structuredClone(BASIC_INVENTORY_PROFILE);
  const ledger = seed.inventoryHistory || (seed.inventoryHistory = []);
  const bought = new Set(ledger.filter((l) => l.businessId === business.id).map((l) => l.productId));
  const boughtAt = new Date(now - 30 * 24 * 3600 * 1000).toISOString();
  const whole = (v) => Number.isSafeInteger(v) && v > 0;
  // The products as the back end will hold them: the listed ones and those of the menu series.
  for (const product of [...seed.products, ...expandMenuSeries(seed.menuSeries)]) {
    if (product.businessId !== business.id || product.productType !== 'G' || !whole(product.buyingPrice)) continue;
    const sizes = ((product.variations || {}).combinedVariants || []).filter((v) => typeof v.id === 'string' && v.id);
    const items = sizes.length
      ? sizes.map((v) => ({
          key: `${product.id}_${v.id}`,
          name: `${product.productName} (${v.displayName || v.combinedTitle || v.id})`,
          onHand: v.stock,
          cost: whole(v.buyingPrice) ? v.buyingPrice
            : whole(v.price) && whole(product.sellingPrice) ? Math.round((product.buyingPrice * v.price) / product.sellingPrice) : 0,
        }))
      : [{ key: product.id, name: product.productName, onHand: product.stock, cost: product.buyingPrice }];
    for (const item of items) {
      if (!whole(item.onHand) || !whole(item.cost) || bought.has(item.key)) continue;
      const unitMinor = item.cost * 100;
      ledger.push({
        id: `ih-demo-open-${item.key}`,
        createdDate: boughtAt,
        businessId: business.id,
        productId: item.key,
        productName: item.name,
        productType: product.productType,
        productUnitCode: product.unitCode || '',
        quantity: item.onHand,
        eventType: 'stock_purchase',
        quantityBefore: 0,
        quantityAfter: item.onHand,
        previousAverageUnitCostMinor: 0,
        newAverageUnitCostMinor: unitMinor,
        purchaseUnitCostMinor: unitMinor,
        lineTotalCostMinor: item.onHand * unitMinor,
        perUnitPrice: item.cost,
        amount: item.onHand * item.cost,
        invoiceNumber: 'OPENING-STOCK',
        notes: 'Opening stock',
        batchNumber: '',
        expiryDate: '',
        vendorInfo: {},
        supplierDemandId: '',
        receiptImageUrls: [],
        recordedBy: 'usr-owner-001',
      });
    }
  }
}

// The refund desk, the refund report and the waste report open on today: a few till sales of
// today, two of them refunded (one with a replacement, one with an add-on the customer paid for),
// one delivered and still refundable, and waste of today under three reasons, one of it from an
// order. Their times are hours before `now`, so every screen finds them in its opening period.
function addDemoRefundsAndWaste(seed, now) {
  const at = (hoursBefore) => new Date(now - hoursBefore * 3600 * 1000).toISOString();
  const burger = { productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger' };
  const tikka = { productId: 'prd-018', variantKey: '', name: 'Chicken Tikka' };
  const line = (item, qty, price) => ({ ...item, qty, sellingPrice: price, originalPrice: price, lineTotal: qty * price, taxAmount: 0, discountAmount: 0, meta: {} });
  const owner = { id: 'usr-owner-001', name: 'Demo Owner', role: 'SUPER_ADMIN' };
  // A cash sale at the demo's 16 % cash tax, rounded half up.
  const sale = (id, orderNo, lines, hoursBefore, extra = {}) => {
    const items = lines.reduce((sum, l) => sum + l.lineTotal, 0);
    const tax = Math.floor((items * 16 + 50) / 100);
    return {
      id, businessId: 'biz-demo-001', orderNo, channel: 'pos', status: 'completed', workflowState: 'DELIVERED',
      lines, totals: { items, discount: 0, tax, serviceCharge: 0, total: items + tax, paid: items + tax, change: 0 },
      payment: { method: 'CASH', status: 'paid', txnRef: '' },
      customer: { id: 'walkin', name: 'Walkin Customer', phone: '' },
      source: { device: 'desktop', terminalId: 'demo-till', cashierId: owner.id },
      // createdAt as the server records it for a placed sale: the reports take a sale's period from it.
      notes: '', placedAt: at(hoursBefore), createdAt: at(hoursBefore), createdDate: at(hoursBefore), updatedDate: at(hoursBefore),
      statusLogs: [{ orderStatus: 'DELIVERED', userId: owner.id, userName: owner.name, createdDate: at(hoursBefore) }],
      ...extra,
    };
  };
  const refunded = (order, refund) => ({
    ...order,
    workflowState: 'REFUNDED',
    refundId: refund.id,
    refundReasonCode: refund.reason,
    refundSummary: { refundId: refund.id, type: refund.type, refundAmount: refund.refundAmount, addOnAmount: refund.addOnAmount, netRefund: refund.netRefund },
    statusLogs: [...order.statusLogs, { orderStatus: 'REFUNDED', userId: owner.id, userName: owner.name, createdDate: refund.refundedAt, notes: refund.reason }],
  });
  const refundLine = (item, qty, price, disposition) => ({ ...item, qty, unitPrice: price, lineTotal: qty * price, disposition, inventoryQty: disposition === 'inventory' ? qty : 0, wasteQty: disposition === 'waste' ? qty : 0, meta: {} });

  const replaced = sale('pos-demo-9001', 9001, [line(burger, 2, 650), line(tikka, 1, 1550)], 5);
  const replacedRefund = {
    id: 'rfd-demo-9001', orderId: replaced.id, orderNo: replaced.orderNo, businessId: 'biz-demo-001', type: 'partial_with_replacement',
    refundLines: [refundLine(burger, 1, 650, 'waste')], replacementLines: [{ ...refundLine(tikka, 1, 1550, 'inventory'), inventoryQty: undefined, wasteQty: undefined }],
    addOnLines: [], refundAmount: 650, addOnAmount: 0, netRefund: 650, customerPaymentDue: 0,
    customerPayment: { amount: 0, method: '', status: 'not_required', txnRef: '' }, payout: { amount: 650, method: 'CASH' },
    reason: 'Wrong product delivered', notes: 'Burger came cold; tikka swapped for a fresh one.', processedBy: owner, refundedAt: at(4), createdDate: at(4),
  };
  const added = sale('pos-demo-9002', 9002, [line(burger, 1, 650)], 3);
  const addedRefund = {
    id: 'rfd-demo-9002', orderId: added.id, orderNo: added.orderNo, businessId: 'biz-demo-001', type: 'with_add_items',
    refundLines: [refundLine(burger, 1, 650, 'inventory')], replacementLines: [],
    addOnLines: [{ ...tikka, qty: 1, unitPrice: 1550, lineTotal: 1550, meta: {} }],
    refundAmount: 650, addOnAmount: 1550, netRefund: 0, customerPaymentDue: 900,
    customerPayment: { amount: 900, method: 'CASH', status: 'paid', txnRef: '', paidAt: at(2) }, payout: { amount: 0, method: 'CASH' },
    reason: 'Customer changed mind', notes: '', processedBy: owner, refundedAt: at(2), createdDate: at(2),
  };
  const open = sale('pos-demo-9003', 9003, [line(burger, 2, 650)], 1);
  seed.posOrders = [...(seed.posOrders || []), refunded(replaced, replacedRefund), refunded(added, addedRefund), open];
  seed.refunds = [...(seed.refunds || []), replacedRefund, addedRefund];

  const waste = (id, hoursBefore, product, qty, amount, reasonCode, extra = {}) => ({
    id, createdDate: at(hoursBefore), businessId: 'biz-demo-001', productId: product.productId, productName: product.name,
    productType: 'G', categoryId: '', unitCode: '', reasonCode, wasteQuantity: qty, wasteAmount: amount, wasteSource: 'manual',
    sourceProductId: product.productId, sourceProductName: product.name, sourceKind: 'general', sourceBundleQuantity: qty,
    wasteBatchId: `wb-${id}`, orderId: '', orderNo: 0, customerName: '', recordedBy: owner.id, ...extra,
  });
  seed.wastes = [
    ...(seed.wastes || []),
    waste('demo-w1', 6, burger, 2, 650, '001'),
    waste('demo-w2', 5, tikka, 1, 1550, '002'),
    waste('demo-w3', 4, burger, 1, 650, '005'),
    waste('demo-w4', 4, burger, 1, 650, 'FROM_REFUND', { wasteSource: 'order_partial', orderId: replaced.id, orderNo: replaced.orderNo, customerName: 'Walkin Customer', wasteBatchId: 'wb-demo-9001' }),
  ];
}

// The rider's day: two home deliveries of the demo customer given to the demo rider, so the
// rider's home and orders have work at once. One waits for the rider to take it out (its card
// offers the map), the other is on its way to the customer's second address. Both stops have a
// point: the customer's saved addresses and the restaurant's own. Their numbers follow the
// demo's till sales, below what the business's counter reaches in a demo run.
function addDemoDeliveries(seed, now) {
  const at = (minutesBefore) => new Date(now - minutesBefore * 60 * 1000).toISOString();
  const person = (id) => {
    const u = seed.users.find((x) => x.id === id);
    if (!u) throw new Error(`demo seed: no user ${id} for the demo deliveries`);
    return u;
  };
  const business = seed.businesses.find((b) => b.id === 'biz-demo-001');
  if (!business) throw new Error('demo seed: no business biz-demo-001 for the demo deliveries');
  const customer = person('usr-customer-004');
  const rider = person('usr-rider-005');
  const log = (user, status, minutesBefore, assignee = null) => ({
    userId: user.id, userName: user.name || '', userRole: user.role || '', userPhoneNo: user.phoneNo || '', userEmail: user.email || '',
    orderStatus: status, orderStatusModifiedDate: at(minutesBefore), notes: '', platform: 'server',
    orderAssignedPersonInfo: assignee
      ? { userId: assignee.id, userName: assignee.name || '', userRole: assignee.role || '', userPhoneNo: assignee.phoneNo || '', userEmail: assignee.email || '' }
      : null,
  });
  const withoutCity = (line, city) => (city && line.endsWith(`, ${city}`) ? line.slice(0, -(city.length + 2)) : line);
  const delivery = (serialNo, addressId, lines, minutesBefore, state) => {
    const saved = (seed.shippingAddresses || []).find((a) => a.id === addressId);
    if (!saved) throw new Error(`demo seed: no shipping address ${addressId} for a demo delivery`);
    const products = lines.reduce((sum, l) => sum + l.sellingPrice * l.selectedQuantity, 0);
    const charge = 150; // the business's "Within 3 km" area
    // Taxed as the server taxes an online order: the lines whose product carries tax, in cash.
    const taxedOf = (l) => salesTax.isTaxedOnline(business, seed.products.find((p) => p.id === l.id));
    const taxable = lines.reduce((sum, l) => sum + (taxedOf(l) ? l.sellingPrice * l.selectedQuantity : 0), 0);
    const tax = salesTax.onlineTaxOf(taxable, salesTax.rateOf(business, 'CASH'));
    // Each line says whether its product carries tax, as a placed order's lines do.
    const cartLines = lines.map((l) => ({ ...l, taxApplied: seed.products.find((p) => p.id === l.id).taxApplied === true }));
    const owner = person('usr-owner-001');
    const cashier = person('usr-cashier-002');
    const statusLogs = [
      log(customer, 'PENDING', minutesBefore),
      log(owner, 'ACCEPTED', minutesBefore - 5),
      log(cashier, 'ASSIGNED_TO_DELIVERY_PERSON', minutesBefore - 20, rider),
    ];
    if (state === 'HOME_DELIVERY') statusLogs.push(log(rider, 'HOME_DELIVERY', minutesBefore - 25));
    return {
      id: `${customer.id}_${business.id}_${serialNo}`,
      parentId: `${customer.id}_${business.id}`,
      serialNo,
      orderType: 'ONLINE',
      orderDataMode: 'actual',
      deliveryType: 'HOME_DELIVERY',
      currentState: state,
      paymentMethod: 'CASH',
      isPaid: false,
      holdId: '',
      createdDate: at(minutesBefore),
      updatedDate: statusLogs[statusLogs.length - 1].orderStatusModifiedDate,
      settlementAmount: products + tax + charge,
      senderInfo: { id: business.id, name: business.name, phoneNo: business.phoneNo || '' },
      receiverInfo: { id: customer.id, name: customer.name, phoneNo: customer.phoneNo || '' },
      deliveryPersonInfo: { id: rider.id, name: rider.name, role: rider.role },
      shippingAddress: {
        // The street line without the city the saved address repeats: the city has its own field.
        id: saved.id, fullName: saved.fullName, contactNo: saved.contactNo, address: withoutCity(saved.address, saved.city), city: saved.city,
        country: saved.country, latitude: saved.latitude, longitude: saved.longitude, floor: saved.floor, street: saved.street,
        deliveryInstruction: saved.deliveryInstruction, label: saved.label,
      },
      specialInstruction: saved.deliveryInstruction || '',
      cart: {
        productsList: cartLines,
        dealsList: [],
        productsTotalAmount: products,
        deliveryCharges: charge,
        serviceChargeAmount: 0,
        taxCalculatedAmount: tax,
        izTaxAppliedOnProducts: business.izTaxAppliedOnProducts === true,
        taxType: business.taxType || '',
        salesTaxOnCash: business.salesTaxOnCash,
        taxOnCardOrBankTransfer: business.taxOnCardOrBankTransfer,
        discount: 0,
        cartGrandTotalAmount: products + tax + charge,
        totalItemInCart: lines.reduce((sum, l) => sum + l.selectedQuantity, 0),
      },
      chargedLines: lines.map((l) => ({
        lineId: l.id, productId: l.id, variantKey: '', name: l.productName, qty: l.selectedQuantity, lineTotal: l.sellingPrice * l.selectedQuantity,
        taxed: taxedOf(l),
      })),
      // What tax was charged on, as the server keeps it for an order it took.
      taxBasis: online.taxBasisOf(business, { sums: { products, taxable, promoTaxable: 0 }, promo: null, promoOnProducts: false }),
      statusLogs,
    };
  };
  const burger = (qty) => ({ id: 'prd-001', productName: 'Classic Beef Burger', sellingPrice: 650, selectedQuantity: qty });
  const tikka = (qty) => ({ id: 'prd-018', productName: 'Chicken Tikka', sellingPrice: 1550, selectedQuantity: qty });
  seed.onlineOrders = [
    ...(seed.onlineOrders || []),
    delivery(9004, 'addr-customer-001', [burger(2)], 50, 'ASSIGNED_TO_DELIVERY_PERSON'),
    delivery(9005, 'addr-customer-002', [burger(1), tikka(1)], 80, 'HOME_DELIVERY'),
  ];
}

// Leave Management and Payroll Management open on work to do: a request of the cashier's waiting
// for a decision (today and tomorrow on the business's calendar), one of the cook's approved and
// one of the packer's rejected earlier this month; the cashier's and the cook's payroll, paid for
// last month and waiting for this one; and their attendance of the last three days. Days and
// months are the business's, on its own clock.
function addDemoHr(seed, now) {
  const business = seed.businesses.find((b) => b.id === 'biz-demo-001');
  if (!business) throw new Error('demo seed: no business biz-demo-001 for the demo HR records');
  const person = (id) => {
    const u = seed.users.find((x) => x.id === id);
    if (!u) throw new Error(`demo seed: no user ${id} for the demo HR records`);
    return u;
  };
  const clock = wallClock(now, business.timezone, 'UTC');
  // The business's distance from UTC now, so a day of its calendar has its instants.
  const offsetMs = Date.parse(`${dayText(clock)}T${String(clock.hour).padStart(2, '0')}:${String(clock.minute).padStart(2, '0')}:00Z`)
    - Math.floor(now / 60000) * 60000;
  const today = dayText(clock);
  const at = (day, hour) => new Date(Date.parse(`${day}T${String(hour).padStart(2, '0')}:00:00Z`) - offsetMs).toISOString();
  const ago = (days) => new Date(now - days * 86400000).toISOString();
  const owner = person('usr-owner-001');
  const leave = (id, employeeId, leaveType, first, last, status, reason, askedDaysAgo) => ({
    id, createdDate: ago(askedDaysAgo), businessId: business.id, employeeId, employeeName: person(employeeId).name || '',
    leaveType, reason, startDate: at(first, 9), endDate: at(last, 9), first, last,
    leaveDays: Math.round((Date.parse(`${last}T00:00:00Z`) - Date.parse(`${first}T00:00:00Z`)) / 86400000) + 1,
    isHalfDay: false, halfDayType: null, note: '', emergencyContact: null, handoverNotes: null, status,
    approvedBy: status === 'PENDING' ? null : owner.id, approvedDate: status === 'PENDING' ? null : ago(askedDaysAgo - 1),
    rejectionReason: null, attachmentUrl: null, approvers: [], currentApprovalLevel: 0, isCarryForward: false,
    requestedBy: employeeId,
  });
  const leaves = [
    leave('lv-demo-cashier-casual', 'usr-cashier-002', 'CL', today, addDays(today, 1), 'PENDING', 'Family wedding out of town', 1),
    leave('lv-demo-cook-sick', 'usr-kitchen-004', 'SL', addDays(today, -10), addDays(today, -9), 'APPROVED', 'Fever', 11),
    leave('lv-demo-packer-casual', 'usr-packer-009', 'CL', addDays(today, -5), addDays(today, -5), 'REJECTED', 'Personal errand', 7),
  ];
  const monthStart = (year, month) => `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-01`;
  const thisMonth = monthStart(clock.year, clock.month);
  const lastMonth = clock.month === 1 ? monthStart(clock.year - 1, 12) : monthStart(clock.year, clock.month - 1);
  const EARNINGS = ['basicSalary', 'allowances', 'hra', 'da', 'ta', 'medicalAllowance', 'bonuses', 'overtimePay', 'reimbursement'];
  const DEDUCTIONS = ['deductions', 'tax', 'providentFund', 'esi', 'tds', 'professionalTax', 'loanDeduction', 'advanceDeduction'];
  const payroll = (id, employeeId, month, paid, amounts, presentDays) => {
    const all = Object.fromEntries([...EARNINGS, ...DEDUCTIONS].map((k) => [k, amounts[k] || 0]));
    const grossSalary = EARNINGS.reduce((sum, k) => sum + all[k], 0);
    const totalDeductions = DEDUCTIONS.reduce((sum, k) => sum + all[k], 0);
    // Written on the month's first morning, or now when that is still to come.
    const written = new Date(Math.min(Date.parse(at(month, 10)), now)).toISOString();
    return {
      id, createdDate: written, employeeId, employeeName: person(employeeId).name || '', businessId: business.id, ...all,
      workingDays: 26, presentDays, absentDays: 26 - presentDays, overtimeHours: 0, salaryMonth: at(month, 9), monthKey: month.slice(0, 7),
      grossSalary, netSalary: Math.max(0, grossSalary - totalDeductions), note: null,
      paymentMethod: paid ? 'Bank Transfer' : null, transactionId: null,
      paidStatus: paid ? 'PAID' : 'PENDING', paymentDate: paid ? at(addDays(thisMonth, -1), 11) : null,
      payslipUrl: null, approvedBy: owner.id, approvedDate: written, components: [],
    };
  };
  const cashierPay = { basicSalary: 45000, allowances: 5000, tax: 1500 };
  const cookPay = { basicSalary: 55000, hra: 6000, overtimePay: 4000, tax: 2200, providentFund: 1800 };
  const payrolls = [
    payroll('pay-demo-cashier-last', 'usr-cashier-002', lastMonth, true, cashierPay, 25),
    payroll('pay-demo-cook-last', 'usr-kitchen-004', lastMonth, true, cookPay, 26),
    payroll('pay-demo-cashier-this', 'usr-cashier-002', thisMonth, false, cashierPay, 24),
    payroll('pay-demo-cook-this', 'usr-kitchen-004', thisMonth, false, cookPay, 25),
  ];
  // The three days before today, each closed with its check-out, so Attendance Management has
  // days to show and nobody is left checked in: the cook came in late on the last of them.
  const attendances = [];
  for (const employeeId of ['usr-cashier-002', 'usr-kitchen-004']) {
    for (const back of [3, 2, 1]) {
      const day = addDays(today, -back);
      const late = employeeId === 'usr-kitchen-004' && back === 1;
      const checkIn = new Date(Date.parse(at(day, 10)) + (late ? 40 * 60000 : 0)).toISOString();
      const checkOut = at(day, 18);
      attendances.push({
        id: `att-demo-${employeeId}-${day}`, createdDate: checkIn, employeeId, employeeName: person(employeeId).name || '',
        checkIn, checkOut,
        shiftInfo: { id: '', createdDate: null, name: '', startTime: '', endTime: '', shiftHours: 0, gracePeriod: 0, businessId: '' },
        isLate: late, isAbsent: false, isOvertime: false, overtimeHours: 0, attendanceDate: day.replace(/-/g, ''),
        status: late ? 'Late' : 'Present', note: '', checkInLocation: null, checkOutLocation: null, checkInPhoto: null,
        checkOutPhoto: null, breakTimes: [], isRegularized: false, regularizationReason: null, regularizedBy: null,
        regularizedDate: null, businessId: business.id, workHours: (Date.parse(checkOut) - Date.parse(checkIn)) / 3600000,
        approvedBy: null, approvedDate: null, madeAt: checkIn, checkInReceivedAt: checkIn, checkOutReceivedAt: checkOut,
        recordedBy: employeeId,
      });
    }
  }
  for (const [kind, records] of [['leaves', leaves], ['payrolls', payrolls], ['attendances', attendances]]) {
    const list = seed[kind] || (seed[kind] = []);
    for (const record of records) list.push({ ...record, seq: list.length + 1 });
  }
}

if (require.main === module) {
  const out = process.argv[2];
  if (!out) {
    process.stderr.write('usage: node demo_seed.js OUT_FILE\n');
    process.exit(2);
  }
  fs.writeFileSync(out, JSON.stringify(demoSeed()), { mode: 0o600 });
}

module.exports = { demoSeed, addDemoStockCosts, addDemoRefundsAndWaste, addDemoDeliveries, addDemoHr };
