'use strict';
// The basic reports (sales, orders, products, expenses, inventory) of one business over one
// period, for members of that business. Every figure is worked out here from the business's own
// records: its money is the period's money as every screen counts it (day_money.js: the settled
// orders of every channel, refunds on the day made, costs at average unit cost), its order lists
// hold the orders of every channel. Nothing the client sends but the business and the period
// counts. Lists are cut at MAX_LIST entries and then say so with "truncated".

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { dayMoney, ordersOf: ordersOfWindow, saleTakings, fulfilmentMinutes, amountOf } = require('./day_money');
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
  const lineName = (o, line) => {
    const product = (store.state.products || []).find((p) => p.id === line.productId && p.businessId === o.businessId);
    return (product && product.productName) || text(line.name) || text(line.productId);
  };
  // The money of a period, as every screen counts it.
  const moneyOf = ({ businessId, start, end }) => dayMoney(store.state, businessId, { from: start, to: end });
  const nameOfLine = (businessId, line) => lineName({ businessId }, line);

  // The best products of the period's sales, by what their lines brought in.
  function topProducts(businessId, sales) {
    const byName = new Map();
    for (const o of sales) {
      for (const line of o.lines) {
        const name = nameOfLine(businessId, line);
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

  // Profit and its margin on net sales; both null when a sold good has no known cost.
  const profitOf = (money) => amountOf(money.profit);
  const marginOf = (money) => (money.profit === null ? null : money.netSales ? round2((money.profit / money.netSales) * 100) : 0);
  const CODE_OF = { cash: 'CASH', card: 'CREDIT_CARD', bank: 'BANK_TRANSFER' };

  function salesReport(scope) {
    const money = moneyOf(scope);
    const sales = money.records.sales;
    const byMethod = {};
    const byType = {};
    for (const o of sales) {
      // Money kept by method: what was handed over less the change given back.
      for (const [bucket, value] of Object.entries(saleTakings(o))) {
        if (!value) continue;
        const method = CODE_OF[bucket] || o.method;
        byMethod[method] = round2((byMethod[method] || 0) + value);
      }
      const type = o.channel === 'till' ? text((o.order.source || {}).orderType).toUpperCase() || 'OFFLINE' : 'ONLINE';
      byType[type] = round2((byType[type] || 0) + o.total);
    }
    const report = {
      totalSales: amountOf(money.sales),
      totalOrders: money.orders,
      averageOrderValue: money.orders ? round2(money.sales / 100 / money.orders) : 0,
      totalRefunds: amountOf(money.refunds),
      netSales: amountOf(money.netSales),
      refundedOrderCount: new Set(money.records.refunds.map((r) => r.refund.orderId)).size,
      totalServiceCharge: round2(sales.reduce((n, o) => n + o.serviceCharge, 0)),
      summary: {
        totalExpenses: amountOf(money.expenses),
        totalFoodCost: amountOf(money.foodCost),
        totalProfit: profitOf(money),
        profitMargin: marginOf(money),
        uncostedProducts: money.uncostedProducts,
      },
      guestOrders: { totalOrders: 0, totalOrderValue: 0, totalAmountReceived: 0, totalUncollected: 0 },
      salesByPaymentMethod: byMethod,
      salesByOrderType: byType,
    };
    capped(topProducts(scope.businessId, sales), report, 'topProducts');
    return report;
  }

  // The order's state as the board shows it: a till order's workflow state, else its till status.
  const TILL_FALLBACK = { pending: 'PENDING', confirmed: 'ACCEPTED', in_progress: 'PREPARING', completed: 'DELIVERED', refunded: 'REFUNDED' };
  function boardStateOf(o) {
    if (o.channel !== 'till') return o.state;
    if (o.order.status === 'cancelled') return 'CANCELLED';
    const state = text(o.order.workflowState).toUpperCase();
    if (state === 'COMPLETED') return 'DELIVERED';
    return state || TILL_FALLBACK[text(o.order.status).toLowerCase()] || 'PENDING';
  }

  // Every order of the period, from every channel, newest first, by its state on the board. The
  // "Delivered" figure is the chart's delivered bar, and the average fulfilment runs from placing
  // to the delivery its status log records.
  function orderReport(scope) {
    const orders = ordersOfWindow(store.state, scope.businessId, { from: scope.start, to: scope.end })
      .sort((a, b) => b.at - a.at || b.orderNo - a.orderNo);
    const statuses = {};
    for (const o of orders) statuses[boardStateOf(o)] = (statuses[boardStateOf(o)] || 0) + 1;
    const cancelled = orders.filter((o) => o.kind === 'unsold');
    const reasons = {};
    for (const o of cancelled) {
      const reason = text(o.channel === 'till' ? o.order.notes : o.order.rejectionReason) || 'No reason given';
      reasons[reason] = (reasons[reason] || 0) + 1;
    }
    const delivered = orders.filter((o) => boardStateOf(o) === 'DELIVERED');
    const times = delivered.map(fulfilmentMinutes).filter((m) => m !== null);
    const refundedOf = new Map();
    for (const r of store.state.refunds || []) {
      if (r && r.businessId === scope.businessId) refundedOf.set(r.orderId, (refundedOf.get(r.orderId) || 0) + (Number.isFinite(r.netRefund) ? r.netRefund : 0));
    }
    const report = {
      totalOrders: orders.length,
      deliveredCount: delivered.length,
      cancelledCount: cancelled.length,
      avgFulfillmentMinutes: times.length ? round2(times.reduce((n, m) => n + m, 0) / times.length) : 0,
      orderStatusCounts: statuses,
      cancelledReasons: reasons,
    };
    const list = orders.map((o) => ({
      serialNo: o.orderNo,
      createdDate: new Date(o.at).toISOString(),
      status: boardStateOf(o),
      amount: o.total,
      netRefund: refundedOf.get(o.id) || 0,
      customerName: text(o.channel === 'till' ? (o.order.customer || {}).name : (o.order.receiverInfo || {}).name),
    }));
    capped(list, report, 'ordersList');
    return report;
  }

  function productReport(scope) {
    const top = topProducts(scope.businessId, moneyOf(scope).records.sales);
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
    const money = moneyOf(scope);
    const orders = money.records.sales;
    // What the business kept, on the hour and day it happened: a sale when it was made, a refund
    // when it was given back.
    const moves = [...orders.map((o) => ({ at: o.at, amount: o.total })), ...money.records.refunds.map((r) => ({ at: r.at, amount: -r.net }))]
      .sort((a, b) => a.at - b.at);
    const sales = amountOf(money.sales);
    const refunds = amountOf(money.refunds);
    const revenue = amountOf(money.netSales);
    const expenses = amountOf(money.expenses);
    const profit = profitOf(money);
    const margin = marginOf(money);
    const byHour = {};
    const byWeekday = {};
    const byDay = new Map();
    for (const m of moves) {
      const local = localParts(m.at, zone);
      byHour[local.hour] = (byHour[local.hour] || 0) + m.amount;
      byWeekday[local.weekday] = (byWeekday[local.weekday] || 0) + m.amount;
      byDay.set(local.date, (byDay.get(local.date) || 0) + m.amount);
    }
    const hours = Object.keys(byHour).sort((a, b) => Number(a) - Number(b));
    const salesByHour = Object.fromEntries(hours.map((h) => [h, byHour[h]]));
    const salesByWeekday = Object.fromEntries(WEEKDAYS.filter((d) => d in byWeekday).map((d) => [d, byWeekday[d]]));
    const trends = [...byDay.entries()].sort(([a], [b]) => a.localeCompare(b)).map(([date, value]) => ({ date, sales: value }));
    const lastWeek = moves.filter((m) => m.at > scope.end - 7 * DAY_MS).reduce((n, m) => n + m.amount, 0);
    // Walk-in sales name nobody, so they count no customer.
    const customers = new Set(orders.map((o) => o.customerId).filter(Boolean));
    const top = topProducts(scope.businessId, orders);
    // What was thrown away in the period, at cost.
    const wasteAmount = amountOf(money.waste);
    const wasteQuantity = money.records.wastes.reduce((n, w) => n + w.qty, 0);
    let health = 0;
    if (sales > 0) {
      const marginPart = margin === null ? 0 : Math.min(30, Math.max(0, margin * 0.3));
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
        uncostedProducts: money.uncostedProducts,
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
    const money = moneyOf(period);
    const sales = amountOf(money.netSales);
    return {
      money,
      totals: {
        totalSales: sales,
        totalOrders: money.orders,
        averageOrderValue: money.orders ? round2(sales / money.orders) : 0,
        totalExpenses: amountOf(money.expenses),
        totalProfit: profitOf(money),
        totalWasteAmount: amountOf(money.waste),
        totalWasteQuantity: money.records.wastes.reduce((n, w) => n + w.qty, 0),
        uncostedProducts: money.uncostedProducts,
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
    const { sales, refunds } = current.money.records;
    for (const o of sales) {
      for (const [bucket, value] of Object.entries(saleTakings(o))) {
        if (!value) continue;
        const method = CODE_OF[bucket] || o.method;
        byMethod[method] = round2((byMethod[method] || 0) + value);
      }
      const day = localParts(o.at, zone).date;
      byDay.set(day, (byDay.get(day) || 0) + o.total);
    }
    // A refund is given back by the sale's own method, on the day it was made.
    for (const r of refunds) {
      const method = r.method || 'CASH';
      byMethod[method] = round2((byMethod[method] || 0) - r.net);
      const day = localParts(r.at, zone).date;
      byDay.set(day, (byDay.get(day) || 0) - r.net);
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
    capped(topProducts(scope.businessId, sales), report, 'topProducts');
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
      // A profit of goods without a known cost is not known, and neither is its change.
      if (now[k] === null || then[k] === null) {
        deltas[k] = { delta: null, percentChange: null };
        continue;
      }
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
