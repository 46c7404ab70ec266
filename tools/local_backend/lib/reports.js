'use strict';
// The basic reports (sales, orders, products, expenses, inventory) of one business over one
// period, for members of that business. Every figure is worked out here from the business's own
// point-of-sale orders (and its expense and stock records where it has any): nothing the client
// sends but the business and the period counts. Amounts of the orders are whole units, so the
// sums are exact. Lists are cut at MAX_LIST entries and then say so with "truncated".

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { refundedAmountOf, hasRefund } = require('./refund_money');
const { stockKeyOfLine } = require('./stock_levels');

const MAX_LIST = 500;
const MAX_PERIOD_DAYS = 3700;
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isInteger(v) ? v : 0);
const round2 = (v) => Math.round(v * 100) / 100;

function periodOf(body) {
  if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
  const errors = {};
  const start = Date.parse(text(body.startDate));
  const end = Date.parse(text(body.endDate));
  if (!Number.isFinite(start)) errors.startDate = 'must be an ISO-8601 date and time';
  if (!Number.isFinite(end)) errors.endDate = 'must be an ISO-8601 date and time';
  if (Number.isFinite(start) && Number.isFinite(end)) {
    if (end < start) errors.endDate = 'must not be before the start';
    else if (end - start > MAX_PERIOD_DAYS * 86400000) errors.endDate = 'is too far from the start';
  }
  if (Object.keys(errors).length) throw validationError(errors);
  return { start, end };
}

function capped(list, report, key) {
  report[key] = list.slice(0, MAX_LIST);
  if (list.length > MAX_LIST) report.truncated = true;
}

function addReportRoutes(router, { store, authenticate, requireMember }) {
  function request(req, body, task) {
    const user = authenticate(req);
    const businessId = text(isPlainObject(body) ? body.businessId : '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    requireTask(user, requireMember(user, businessId), task);
    return { businessId, ...periodOf(body) };
  }

  // Orders of the period, by the time the server recorded them (never a time the client chose).
  function ordersOf({ businessId, start, end }) {
    return (store.state.posOrders || [])
      .filter((o) => o.businessId === businessId)
      .filter((o) => {
        const at = Date.parse(o.createdAt);
        return at >= start && at <= end;
      })
      .sort((a, b) => Date.parse(b.createdAt) - Date.parse(a.createdAt) || b.orderNo - a.orderNo);
  }

  const counts = (o) => o.status !== 'cancelled';
  const refunded = hasRefund;
  const stateOf = (o) => (o.status === 'cancelled' ? 'CANCELLED' : text(o.workflowState).toUpperCase() || 'PENDING');
  const lineName = (o, line) => {
    const product = (store.state.products || []).find((p) => p.id === line.productId && p.businessId === o.businessId);
    return (product && product.productName) || text(line.name) || text(line.productId);
  };

  function topProducts(orders) {
    const byName = new Map();
    for (const o of orders.filter(counts)) {
      for (const line of o.lines || []) {
        const name = lineName(o, line);
        const entry = byName.get(name) || { productName: name, quantitySold: 0, totalRevenue: 0 };
        entry.quantitySold += whole(line.qty);
        entry.totalRevenue += whole(line.lineTotal);
        byName.set(name, entry);
      }
    }
    return [...byName.values()].sort((a, b) => b.totalRevenue - a.totalRevenue || a.productName.localeCompare(b.productName));
  }

  function expensesOf({ businessId, start, end }) {
    return (store.state.expenses || []).filter((e) => {
      const at = Date.parse(e.postedDate || e.createdAt);
      return e.businessId === businessId && at >= start && at <= end;
    });
  }

  // What the sold lines cost: each line at the average unit cost its stock had in the ledger
  // when it was sold (minor units), for the products whose stock was bought in at a cost. A line
  // whose product had no cost yet adds nothing, so the profit is never lowered by a guess.
  function foodCostOf(orders) {
    const ledger = store.state.inventoryHistory || [];
    let minor = 0;
    for (const o of orders) {
      const soldAt = Date.parse(o.createdAt);
      for (const line of o.lines || []) {
        const product = (store.state.products || []).find((p) => p.id === line.productId && p.businessId === o.businessId);
        if (!product) continue;
        const key = stockKeyOfLine(product, line.variantKey);
        let average = 0;
        for (const l of ledger) {
          if (l.businessId !== o.businessId || l.productId !== key || !Number.isInteger(l.newAverageUnitCostMinor)) continue;
          if (Date.parse(l.createdDate) <= soldAt) average = l.newAverageUnitCostMinor;
        }
        minor += whole(line.qty) * average;
      }
    }
    return minor / 100;
  }

  function salesReport(scope) {
    const orders = ordersOf(scope).filter(counts);
    const sales = orders.reduce((n, o) => n + whole((o.totals || {}).total), 0);
    const refunds = orders.reduce((n, o) => n + refundedAmountOf(o), 0);
    const service = orders.reduce((n, o) => n + whole((o.totals || {}).serviceCharge), 0);
    const expenses = expensesOf(scope).reduce((n, e) => n + (Number.isFinite(e.amount) ? e.amount : 0), 0);
    const net = sales - refunds;
    const foodCost = round2(foodCostOf(orders));
    const profit = net - expenses - foodCost;
    const byMethod = {};
    const byType = {};
    for (const o of orders) {
      const method = text(o.payment && o.payment.method).toUpperCase() || 'CASH';
      // Money kept by method: what was handed over less the change given back.
      byMethod[method] = (byMethod[method] || 0) + whole((o.totals || {}).paid) - whole((o.totals || {}).change);
      const type = text((o.source || {}).orderType).toUpperCase() || 'OFFLINE';
      byType[type] = (byType[type] || 0) + whole((o.totals || {}).total);
    }
    const report = {
      totalSales: sales,
      totalOrders: orders.length,
      averageOrderValue: orders.length ? round2(sales / orders.length) : 0,
      totalRefunds: refunds,
      netSales: net,
      refundedOrderCount: orders.filter(refunded).length,
      totalServiceCharge: service,
      summary: {
        totalExpenses: round2(expenses),
        totalFoodCost: foodCost,
        totalProfit: round2(profit),
        profitMargin: net ? round2((profit / net) * 100) : 0,
      },
      guestOrders: { totalOrders: 0, totalOrderValue: 0, totalAmountReceived: 0, totalUncollected: 0 },
      salesByPaymentMethod: byMethod,
      salesByOrderType: byType,
    };
    capped(topProducts(orders), report, 'topProducts');
    return report;
  }

  function orderReport(scope) {
    const orders = ordersOf(scope);
    const statuses = {};
    for (const o of orders) statuses[stateOf(o)] = (statuses[stateOf(o)] || 0) + 1;
    const reasons = {};
    for (const o of orders.filter((x) => x.status === 'cancelled')) {
      const reason = text(o.notes) || 'No reason given';
      reasons[reason] = (reasons[reason] || 0) + 1;
    }
    const report = {
      totalOrders: orders.length,
      deliveredCount: orders.filter((o) => stateOf(o) === 'DELIVERED' || o.status === 'completed').length,
      cancelledCount: orders.filter((o) => o.status === 'cancelled').length,
      avgFulfillmentMinutes: 0,
      orderStatusCounts: statuses,
      cancelledReasons: reasons,
    };
    const list = orders.map((o) => ({
      serialNo: o.orderNo,
      createdDate: o.createdAt,
      status: stateOf(o),
      amount: whole((o.totals || {}).total),
      netRefund: refundedAmountOf(o),
      customerName: text((o.customer || {}).name),
    }));
    capped(list, report, 'ordersList');
    return report;
  }

  function productReport(scope) {
    const top = topProducts(ordersOf(scope));
    const report = {
      totalProductsSold: top.reduce((n, p) => n + p.quantitySold, 0),
      totalRevenue: top.reduce((n, p) => n + p.totalRevenue, 0),
    };
    capped(top, report, 'topProducts');
    return report;
  }

  function expenseReport(scope) {
    const expenses = expensesOf(scope);
    const byCategory = {};
    for (const e of expenses) {
      const code = text(e.categoryCode) || 'OTHER';
      byCategory[code] = round2((byCategory[code] || 0) + (Number.isFinite(e.amount) ? e.amount : 0));
    }
    const report = {
      totalExpenses: round2(expenses.reduce((n, e) => n + (Number.isFinite(e.amount) ? e.amount : 0), 0)),
      expensesByCategory: byCategory,
    };
    capped(
      expenses.map((e) => ({ name: text(e.name), amount: Number.isFinite(e.amount) ? e.amount : 0, categoryCode: text(e.categoryCode) })),
      report,
      'expensesList',
    );
    return report;
  }

  // Stock movements of the period: the business's own stock records, and every sold line as a
  // decrease of its product.
  function inventoryReport(scope) {
    const history = [];
    for (const o of ordersOf(scope).filter(counts)) {
      for (const line of o.lines || []) {
        history.push({ productName: lineName(o, line), quantity: -whole(line.qty), createdDate: o.createdAt, reason: 'SALE' });
      }
    }
    for (const r of store.state.stockHistory || []) {
      const at = Date.parse(r.createdDate);
      if (r.businessId === scope.businessId && at >= scope.start && at <= scope.end) {
        history.push({ productName: text(r.productName), quantity: Number.isFinite(r.quantity) ? r.quantity : 0, createdDate: r.createdDate });
      }
    }
    const report = {
      summary: { totalRecords: history.length, totalQuantityChange: history.reduce((n, h) => n + h.quantity, 0) },
    };
    capped(history, report, 'history');
    return report;
  }

  // Each report with the task of the business's access settings that lets a role read it.
  const rows = [
    ['reports/sales', 'SalesReport', salesReport, 'REPORTS_VIEW_SALES'],
    ['reports/orders', 'OrderReport', orderReport, 'REPORTS_VIEW_ORDERS'],
    ['reports/products', 'ProductReport', productReport, 'REPORTS_VIEW_SALES'],
    ['reports/expenses', 'ExpenseReport', expenseReport, 'REPORTS_VIEW_EXPENSE'],
    ['reports/inventory', 'InventoryReport', inventoryReport, 'INVENTORY_VIEW_HISTORY'],
  ];
  for (const [route, key, build, task] of rows) {
    router.add('POST', route, async ({ req, body }) => ({ data: { [key]: build(request(req, body, task)) } }));
  }
}

module.exports = { addReportRoutes, MAX_LIST, periodOf };
