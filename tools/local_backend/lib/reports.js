'use strict';
// The basic reports (sales, orders, products, expenses, inventory) of one business over one
// period, for members of that business. Every figure is worked out here from the business's own
// point-of-sale orders (and its expense and stock records where it has any): nothing the client
// sends but the business and the period counts. Amounts of the orders are whole units, so the
// sums are exact. Lists are cut at MAX_LIST entries and then say so with "truncated".

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { refundedAmountOf, hasRefund } = require('./refund_money');
const { foodCostOf: foodCostOfLines } = require('./food_cost');
const { wallClock, dayText } = require('./wall_clock');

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

  const foodCostOf = (orders) => foodCostOfLines(store, orders);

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

  const WEEKDAYS = ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'];

  // The business's own calendar: the hour, the weekday and the date of a moment in its zone, so a
  // sale at 01:30 in Karachi counts on that night's hour and day, not on the UTC one.
  function localParts(ms, timeZone) {
    const c = wallClock(ms, timeZone, 'UTC');
    return { hour: String(c.hour), weekday: WEEKDAYS[(c.weekday + 6) % 7], date: dayText(c) };
  }

  const DAY_MS = 86400000;

  // How the business did over the period: what it kept from its sales (refunds given back), when
  // it sold, the trend by its own days and its best products. The health score is 0 without
  // sales; with sales it starts at 40 and adds up to 30 for the profit margin and up to 30 for
  // keeping what was sold (no refunds). The projection is what the last seven days of the period
  // sold, as the next seven days at the same daily average.
  function analyticsReport(scope) {
    const business = store.businessById(scope.businessId) || {};
    const zone = text(business.timezone);
    const orders = ordersOf(scope).filter(counts);
    const net = (o) => whole((o.totals || {}).total) - refundedAmountOf(o);
    const sales = orders.reduce((n, o) => n + whole((o.totals || {}).total), 0);
    const refunds = orders.reduce((n, o) => n + refundedAmountOf(o), 0);
    const revenue = sales - refunds;
    const expenses = round2(expensesOf(scope).reduce((n, e) => n + (Number.isFinite(e.amount) ? e.amount : 0), 0));
    const profit = round2(revenue - expenses - round2(foodCostOf(orders)));
    const margin = revenue ? round2((profit / revenue) * 100) : 0;
    const byHour = {};
    const byWeekday = {};
    const byDay = new Map();
    for (const o of [...orders].reverse()) {
      const local = localParts(Date.parse(o.createdAt), zone);
      byHour[local.hour] = (byHour[local.hour] || 0) + net(o);
      byWeekday[local.weekday] = (byWeekday[local.weekday] || 0) + net(o);
      byDay.set(local.date, (byDay.get(local.date) || 0) + net(o));
    }
    const hours = Object.keys(byHour).sort((a, b) => Number(a) - Number(b));
    const salesByHour = Object.fromEntries(hours.map((h) => [h, byHour[h]]));
    const salesByWeekday = Object.fromEntries(WEEKDAYS.filter((d) => d in byWeekday).map((d) => [d, byWeekday[d]]));
    const trends = [...byDay.entries()].sort(([a], [b]) => a.localeCompare(b)).map(([date, value]) => ({ date, sales: value }));
    const lastWeek = orders.filter((o) => Date.parse(o.createdAt) > scope.end - 7 * DAY_MS).reduce((n, o) => n + net(o), 0);
    // Walk-in sales name nobody, so they count no customer.
    const customers = new Set(orders.map((o) => text((o.customer || {}).id)).filter((id) => id && id !== 'walk-in'));
    const top = topProducts(orders);
    // What was thrown away in the period: each entry's units at the value per unit it was saved with.
    const wastes = (store.state.wastes || []).filter((w) => {
      const at = Date.parse(w.createdDate || '');
      return w.businessId === scope.businessId && at >= scope.start && at <= scope.end;
    });
    const finite = (v) => (Number.isFinite(v) ? v : 0);
    const wasteAmount = round2(wastes.reduce((n, w) => n + finite(w.wasteAmount) * finite(w.wasteQuantity), 0));
    const wasteQuantity = wastes.reduce((n, w) => n + finite(w.wasteQuantity), 0);
    let health = 0;
    if (sales > 0) {
      const marginPart = Math.min(30, Math.max(0, margin * 0.3));
      const keptPart = 30 * (revenue / sales);
      health = Math.round(40 + marginPart + Math.max(0, keptPart));
    }
    const insights = [];
    if (hours.length) {
      const best = hours.reduce((a, b) => (byHour[b] > byHour[a] ? b : a));
      insights.push(`Your busiest hour is ${best.padStart(2, '0')}:00, with sales of Rs. ${byHour[best]}.`);
    }
    const days = Object.keys(salesByWeekday);
    if (days.length) {
      const best = days.reduce((a, b) => (salesByWeekday[b] > salesByWeekday[a] ? b : a));
      insights.push(`${best} is your best day of the week, with sales of Rs. ${salesByWeekday[best]}.`);
    }
    if (top.length) insights.push(`${top[0].productName} brings in the most: Rs. ${top[0].totalRevenue} from ${top[0].quantitySold} sold.`);
    if (refunds > 0) insights.push(`Refunds gave back Rs. ${refunds} of Rs. ${sales} sold.`);
    const report = {
      kpis: {
        totalRevenue: revenue,
        totalOrders: orders.length,
        avgOrderValue: orders.length ? round2(revenue / orders.length) : 0,
        totalExpenses: expenses,
        totalProfit: profit,
        profitMargin: margin,
        totalWasteAmount: wasteAmount,
        totalWasteQuantity: wasteQuantity,
        totalCustomers: customers.size,
      },
      healthScore: health,
      projectedNext7Days: lastWeek,
      salesByHour,
      salesByWeekday,
      trends,
      insights,
    };
    capped(top, report, 'topProducts');
    return report;
  }

  // The dashboard of a period: its totals beside those of the period of the same length just
  // before it, a headline, sales by payment method, the sales of each of the business's days and
  // its best products.
  // A period's totals as the dashboard and the comparison read them: sales kept after refunds,
  // cancelled orders left out, profit after expenses and the food cost of what was sold.
  function totalsOf(period) {
    const orders = ordersOf(period).filter(counts);
    const sales = orders.reduce((n, o) => n + whole((o.totals || {}).total) - refundedAmountOf(o), 0);
    const expenses = round2(expensesOf(period).reduce((n, e) => n + (Number.isFinite(e.amount) ? e.amount : 0), 0));
    const wastes = (store.state.wastes || []).filter((w) => {
      const at = Date.parse(w.createdDate || '');
      return w.businessId === period.businessId && at >= period.start && at <= period.end;
    });
    const finite = (v) => (Number.isFinite(v) ? v : 0);
    return {
      orders,
      totals: {
        totalSales: sales,
        totalOrders: orders.length,
        averageOrderValue: orders.length ? round2(sales / orders.length) : 0,
        totalExpenses: expenses,
        totalProfit: round2(sales - expenses - round2(foodCostOf(orders))),
        totalWasteAmount: round2(wastes.reduce((n, w) => n + finite(w.wasteAmount) * finite(w.wasteQuantity), 0)),
        totalWasteQuantity: wastes.reduce((n, w) => n + finite(w.wasteQuantity), 0),
      },
    };
  }

  function dashboardReport(scope) {
    const zone = text((store.businessById(scope.businessId) || {}).timezone);
    const current = totalsOf(scope);
    const span = scope.end - scope.start;
    const previous = totalsOf({ businessId: scope.businessId, start: scope.start - span - 1, end: scope.start - 1 });
    const byMethod = {};
    const byDay = new Map();
    for (const o of [...current.orders].reverse()) {
      const kept = whole((o.totals || {}).total) - refundedAmountOf(o);
      const method = text(o.payment && o.payment.method).toUpperCase() || 'CASH';
      byMethod[method] = (byMethod[method] || 0) + kept;
      const day = localParts(Date.parse(o.createdAt), zone).date;
      byDay.set(day, (byDay.get(day) || 0) + kept);
    }
    const c = current.totals;
    const p = previous.totals;
    // A period without sales has nothing to say: the screen shows its empty state.
    let headline = '';
    if (c.totalOrders) {
      headline = `Rs. ${c.totalSales} from ${c.totalOrders} ${c.totalOrders === 1 ? 'order' : 'orders'}`;
      if (p.totalSales) headline += `, against Rs. ${p.totalSales} in the period before.`;
      else headline += '.';
    }
    const report = {
      summary: c,
      prevPeriod: p,
      headline,
      salesByPaymentMethod: byMethod,
      sparklineData: [...byDay.entries()].sort(([a], [b]) => a.localeCompare(b)).map(([date, sales]) => ({ date, sales })),
    };
    capped(topProducts(current.orders), report, 'topProducts');
    return report;
  }

  // Four figures of the current period beside the compare period's, with each change and its
  // percent against the size of the compare figure (none when that figure is 0). The two periods
  // are independent: the compare period need not lie before the current one.
  const COMPARED = ['totalSales', 'totalOrders', 'totalExpenses', 'totalProfit'];
  function comparativeReport({ businessId, current, compare }) {
    const pick = (totals) => Object.fromEntries(COMPARED.map((k) => [k, totals[k]]));
    const now = pick(totalsOf({ businessId, ...current }).totals);
    const then = pick(totalsOf({ businessId, ...compare }).totals);
    const deltas = {};
    for (const k of COMPARED) {
      const delta = round2(now[k] - then[k]);
      deltas[k] = { delta, percentChange: then[k] === 0 ? null : round2((delta / Math.abs(then[k])) * 100) };
    }
    return { currentPeriod: now, comparePeriod: then, deltas };
  }
  router.add('POST', 'reports/comparative', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = text(isPlainObject(body) ? body.businessId : '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    requireTask(user, requireMember(user, businessId), 'REPORTS_VIEW_SALES');
    const rangeOf = (field) => {
      try {
        return periodOf(body[field]);
      } catch (e) {
        // Name the period the field belongs to: "dateRange.endDate".
        if (e instanceof HttpError && e.details && e.details.fieldErrors) {
          const fields = {};
          for (const [k, v] of Object.entries(e.details.fieldErrors)) fields[k === 'body' ? field : `${field}.${k}`] = v;
          throw validationError(fields);
        }
        throw e;
      }
    };
    const current = rangeOf('dateRange');
    const compare = rangeOf('compareDateRange');
    return { data: { ComparativeReport: comparativeReport({ businessId, current, compare }) } };
  });

  // Each report with the task of the business's access settings that lets a role read it.
  const rows = [
    ['reports/sales', 'SalesReport', salesReport, 'REPORTS_VIEW_SALES'],
    ['reports/orders', 'OrderReport', orderReport, 'REPORTS_VIEW_ORDERS'],
    ['reports/products', 'ProductReport', productReport, 'REPORTS_VIEW_SALES'],
    ['reports/expenses', 'ExpenseReport', expenseReport, 'REPORTS_VIEW_EXPENSE'],
    ['reports/inventory', 'InventoryReport', inventoryReport, 'INVENTORY_VIEW_HISTORY'],
    ['reports/analytics', 'AnalyticsReport', analyticsReport, 'REPORTS_VIEW_SALES'],
    ['reports/dashboard', 'DashboardReport', dashboardReport, 'REPORTS_VIEW_SALES'],
  ];
  for (const [route, key, build, task] of rows) {
    router.add('POST', route, async ({ req, body }) => ({ data: { [key]: build(request(req, body, task)) } }));
  }
}

module.exports = { addReportRoutes, MAX_LIST, periodOf };
