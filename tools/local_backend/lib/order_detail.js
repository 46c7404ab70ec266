'use strict';
// One order's detail and the changes staff make to it: the order read in full, its status
// changes (with an assignment or a rejection reason), the point-of-sale order's workflow step,
// its refund record and the staff of its business.
//
// Every change is checked against the caller's own rights in the order's business, from the same
// task table the program reads (the built-in access template, with the business's own overrides
// on top), never against anything the client claims. The acting user is the signed-in one; the
// server writes the status log entry itself. Each applied change is written once to the
// business's change log; a refusal changes nothing.

const { HttpError } = require('./http_util');
const { deliveredPaymentOf } = require('./delivered_orders');
const { requireTask } = require('./task_rights');
const { holdsSupportOrders } = require('./support_orders');
const { statusLogEntry } = require('./status_log');
const { checkStatusMove, isRepeat } = require('./status_moves');
const { stepTotalsOf } = require('./step_totals');
const { checkOwnStep } = require('./staff_steps');
const { requireReadyForOrders } = require('./staff_presence');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isPlainObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

const STATUS_CODES = new Set([
  'PENDING', 'ACCEPTED', 'POS_ACCEPTED', 'POS_ACCEPTED_ORDER_TAKER', 'ASSIGNED_TO_ORDER_TAKER', 'PREPARING', 'ASSIGNED_TO_PREPARING', 'PREPARING_COMPLETED',
  'PACKAGING', 'ASSIGNED_TO_PACKAGING', 'PACKAGING_COMPLETED', 'SERVED', 'ASSIGNED_TO_DELIVERY_PERSON', 'HOME_DELIVERY',
  'DELIVERED', 'REJECTED_BY_ADMIN', 'REJECTED_BY_PREPARING', 'REJECTED_BY_PACKAGING', 'REJECTED_BY_DELIVERY_PERSON', 'HOLD',
  'REFUNDED', 'NO_MORE',
]);

// The person field and the task of each assignment status.
const ASSIGNMENTS = {
  ASSIGNED_TO_PREPARING: { field: 'preparingPersonInfo', task: 'ORDERS_ASSIGN_PREPARING' },
  ASSIGNED_TO_PACKAGING: { field: 'packagingPersonInfo', task: 'ORDERS_ASSIGN_PACKAGING' },
  ASSIGNED_TO_DELIVERY_PERSON: { field: 'deliveryPersonInfo', task: 'ORDERS_ASSIGN_RIDER' },
  ASSIGNED_TO_ORDER_TAKER: { field: 'orderTakerPersonInfo', task: 'ORDERS_ASSIGN_TAKER' },
};

// The tasks a move to `status` needs, all of them.
function tasksFor(status) {
  const tasks = ['ORDERS_CHANGE_STATUS'];
  if (status.startsWith('REJECTED_')) tasks.push('ORDERS_REJECT');
  if (ASSIGNMENTS[status]) tasks.push(ASSIGNMENTS[status].task);
  if (status === 'REFUNDED') tasks.push('REFUND_PERFORM');
  return tasks;
}

function addOrderDetailRoutes(router, { store, authenticate, requireMember, orderEvents, testControls = false, posSales = null }) {
  // The member of staff an assignment names: a member of the business, by id; never the client's copy.
  function assigneeOf(businessId, id) {
    const person = (store.state.users || []).find((u) => u.id === id);
    if (!person || !(person.allowedBusinessIds || []).includes(businessId)) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'The assigned person does not work for this business.', { assignedUserId: 'unknown' });
    }
    return person;
  }

  function statusOf(body) {
    const status = text(body.newStatus ?? body.workflowState).toUpperCase();
    if (!STATUS_CODES.has(status)) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'The status is not known.', { newStatus: 'unknown status' });
    }
    return status;
  }

  const logEntry = (user, status, assignee, notes) => statusLogEntry(user, status, store.now(), { assignee, notes });

  // What a status change does to a record, worked out before anything is written.
  // A cook's or a rider's own step on their own order needs no right (`ownStep`).
  function changeOf(user, businessId, status, body, ownStep = false) {
    const business = store.businessById(businessId);
    if (!ownStep) for (const task of tasksFor(status)) requireTask(user, business, task);
    const assignment = ASSIGNMENTS[status];
    let assignee = null;
    if (assignment) {
      const id = text(body.assignedUserId) || text(isPlainObject(body[assignment.field]) ? body[assignment.field].id : '');
      if (!id) throw new HttpError(422, 'VALIDATION_ERROR', 'Choose the person the order goes to.', { assignedUserId: 'required' });
      assignee = assigneeOf(businessId, id);
      requireReadyForOrders(store, assignee, businessId, 'assignedUserId');
    }
    const reason = status.startsWith('REJECTED_') ? text(body.rejectionReasonCode) : '';
    return { status, assignment, assignee, reason };
  }

  function applyTo(record, stateKey, change, user) {
    const next = structuredClone(record);
    next[stateKey] = change.status;
    if (change.assignment && change.assignee) {
      next[change.assignment.field] = { id: change.assignee.id, name: change.assignee.name || '', role: change.assignee.role || '' };
    }
    if (change.reason) next.rejectionReasonCode = change.reason;
    next.statusLogs = [...(Array.isArray(record.statusLogs) ? record.statusLogs : []), logEntry(user, change.status, change.assignee)];
    next.updatedDate = new Date(store.now()).toISOString();
    return next;
  }

  const hasRefund = (orderId) => (store.state.refunds || []).some((r) => r.orderId === orderId);
  const sameAssignee = (order, change) => Boolean(change.assignment) && isPlainObject(order[change.assignment.field])
    && order[change.assignment.field].id === change.assignee.id;

  function recordChange(businessId, orderId, user, change, previous) {
    const log = store.state.orderChangeLog || (store.state.orderChangeLog = []);
    log.push({
      businessId, orderId, byUserId: user.id, from: previous, to: change.status,
      assignedUserId: change.assignee ? change.assignee.id : '', rejectionReasonCode: change.reason,
      at: new Date(store.now()).toISOString(),
    });
  }

  function onlineOrder(id) {
    return (store.state.onlineOrders || []).find((o) => o.id === id) || null;
  }

  function posOrder(id) {
    return (store.state.posOrders || []).find((o) => o.id === id) || null;
  }

  // A member of another business learns nothing of the order, not even that it exists.
  function memberOrNotFound(user, businessId) {
    try {
      return requireMember(user, businessId);
    } catch {
      throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    }
  }

  router.add('GET', 'workflow/orders/:id', async ({ req, params, query }) => {
    const user = authenticate(req);
    const order = onlineOrder(params.id);
    const businessId = text(query.get('businessId') || '');
    const owner = order ? (order.senderInfo && order.senderInfo.id) || '' : '';
    if (!order || (businessId && businessId !== owner)) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    // The customer who received the order reads it too; anyone else only as a member of its business.
    const receiver = order.receiverInfo && typeof order.receiverInfo.id === 'string' ? order.receiverInfo.id.trim() : '';
    // The platform's support desk reads it too, without belonging to the business.
    if ((!receiver || receiver !== user.id) && !holdsSupportOrders(store, user)) memberOrNotFound(user, owner);
    return { data: { Order: order } };
  });

  router.add('PUT', 'workflow/orders/:id/status', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw new HttpError(422, 'VALIDATION_ERROR', 'The body must be an object.');
    const order = onlineOrder(params.id);
    if (!order) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    const businessId = (order.senderInfo && order.senderInfo.id) || '';
    if (text(body.businessId) && text(body.businessId) !== businessId) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    memberOrNotFound(user, businessId);
    const status = statusOf(body);
    const change = changeOf(user, businessId, status, body, checkOwnStep(user, order, order.currentState, status));
    checkStatusMove(order.currentState, change.status, { hasRefund: hasRefund(order.id) });
    if (isRepeat(order.currentState, change.status, change.assignee && !sameAssignee(order, change))) {
      return { data: { Order: order, statusLogs: order.statusLogs || [] } };
    }
    const next = applyTo(order, 'currentState', change, user);
    store.commit(() => {
      const list = store.state.onlineOrders;
      const index = list.indexOf(order);
      list[index] = next;
      recordChange(businessId, order.id, user, change, order.currentState || '');
      return () => {
        list[index] = order;
        store.state.orderChangeLog.pop();
      };
    });
    orderEvents?.orderChanged({ ...next, businessId }, 'modified');
    return { data: { Order: next, statusLogs: next.statusLogs } };
  });

  // The workflow step of a point-of-sale order. Only the status, its assignment and its reason
  // are taken, and on delivery the payment method with its tax: lines, discount and the rest of
  // the totals of a placed order do not change through a status step, and totals a step carries
  // must be the order's own. A body with lines is a modification of the sale at the till:
  // it needs the right to modify, an order still open, and lines and totals that a new sale would
  // be taken with.
  router.add('PATCH', 'pos/orders/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw new HttpError(422, 'VALIDATION_ERROR', 'The body must be an object.');
    const order = posOrder(params.id);
    if (!order) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    if (text(body.businessId) !== order.businessId) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    memberOrNotFound(user, order.businessId);
    let modification = null;
    if (body.lines !== undefined) {
      if (!posSales) {
        throw new HttpError(422, 'VALIDATION_ERROR', 'The lines of a placed order are not changed by a status step.', { lines: 'not accepted here' });
      }
      requireTask(user, store.businessById(order.businessId), 'POS_MODIFY_ORDER');
      const closed = ['completed', 'cancelled', 'refunded'].includes(order.status) || ['DELIVERED', 'REFUNDED'].includes(String(order.workflowState || '')) || String(order.workflowState || '').startsWith('REJECTED_');
      if (closed) throw new HttpError(409, 'ORDER_NOT_MODIFIABLE', 'This order is closed and can no longer be modified.');
      if (isPlainObject(order.payment) && order.payment.status === 'partial') throw new HttpError(409, 'ORDER_NOT_MODIFIABLE', 'A partly paid order cannot be modified.');
      modification = posSales.checkModification(order, body);
    }
    const status = statusOf(body);
    const change = changeOf(user, order.businessId, status, body, checkOwnStep(user, order, order.workflowState, status));
    checkStatusMove(order.workflowState, change.status, { hasRefund: hasRefund(order.id), cancelled: order.status === 'cancelled' });
    const business = store.businessById(order.businessId);
    if (isRepeat(order.workflowState, change.status, change.assignee && !sameAssignee(order, change)) && body.paymentMethod === undefined && !modification) {
      // Even a step that changes nothing is refused when its totals are not the order's.
      stepTotalsOf(business, order, body, null);
      const { fingerprint: _unused, ...unchanged } = order;
      return { data: unchanged };
    }
    // The one payment change a status step carries: the method a delivery was paid with, and the
    // tax of that method where the business taxes it otherwise.
    const payment = deliveredPaymentOf(order, body, change.status, (task) => requireTask(user, business, task));
    const totals = modification ? null : stepTotalsOf(business, order, body, payment ? payment.to : null);
    const next = applyTo(order, 'workflowState', change, user);
    if (payment) next.payment = payment.next;
    if (totals) next.totals = totals;
    if (modification) {
      Object.assign(next, structuredClone(modification.kept));
      if (typeof body.notes === 'string') next.notes = body.notes;
      const entry = next.statusLogs[next.statusLogs.length - 1];
      entry.isOrderModified = true;
      if (isPlainObject(body.statusLog) && typeof body.statusLog.notes === 'string') entry.notes = body.statusLog.notes.slice(0, 2000);
    }
    store.commit(() => {
      const list = store.state.posOrders;
      const index = list.indexOf(order);
      list[index] = next;
      recordChange(order.businessId, order.id, user, change, order.workflowState || '');
      const undoPoints = modification ? modification.bookPoints(next) : () => {};
      if (payment) store.state.orderChangeLog[store.state.orderChangeLog.length - 1].paymentMethod = { from: payment.from, to: payment.to };
      if (totals) store.state.orderChangeLog[store.state.orderChangeLog.length - 1].retaxed = { taxFrom: order.totals.tax, taxTo: totals.tax, totalFrom: order.totals.total, totalTo: totals.total };
      if (modification) store.state.orderChangeLog[store.state.orderChangeLog.length - 1].modified = { totalFrom: order.totals.total, totalTo: next.totals.total };
      return () => {
        undoPoints();
        list[index] = order;
        store.state.orderChangeLog.pop();
      };
    });
    if (modification) modification.moveStock();
    orderEvents?.orderChanged(next, 'modified');
    const { fingerprint, ...shown } = next;
    return { data: shown };
  });

  // The refund of a till sale, or of an online order by its own id.
  router.add('GET', 'pos/orders/:id/refund', async ({ req, params }) => {
    const user = authenticate(req);
    const pos = posOrder(params.id);
    const order = pos || onlineOrder(params.id);
    if (!order) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    const businessId = pos ? pos.businessId : text(order.senderInfo && order.senderInfo.id);
    memberOrNotFound(user, businessId);
    const business = store.businessById(businessId);
    requireTask(user, business, 'REFUND_VIEW');
    const refund = (store.state.refunds || []).find((r) => r.orderId === order.id);
    if (!refund) throw new HttpError(404, 'REFUND_NOT_FOUND', 'This order has no refund.');
    return { data: refund };
  });

  // The staff of the business (who may be given an order), without their PINs.
  router.add('GET', 'checkout/workflow-users', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    // The platform administrator opens any business's orders from the platform's order listing
    // (and lists its organisation's users already); everyone else only their own business's.
    if (String(user.role || '') === 'SYSTEM_ADMIN') {
      if (!store.businessById(businessId)) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    } else {
      requireMember(user, businessId);
    }
    const staff = (store.state.users || []).filter((u) => (u.allowedBusinessIds || []).includes(businessId));
    const shown = staff.map((u) => store.publicUser(u));
    const owner = staff.find((u) => String(u.role).toUpperCase() === 'SUPER_ADMIN');
    return { data: { SuperAdminUser: owner ? store.publicUser(owner) : {}, LinkedUsers: shown, ReceiverUser: {} } };
  });

  // The checkout context of a customer's order: the caller's own order account with the business
  // (this back end keeps none, so it is absent) and, for a member of the business only, its owner
  // and staff; a customer is never handed the staff of a restaurant they order from.
  router.add('GET', 'checkout/context', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    if (!store.businessById(businessId)) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    const member = store.belongsTo(user, businessId);
    const account = text(query.get('customerOrdersId') || '');
    if (account && account !== `${user.id}_${businessId}` && !member) {
      throw new HttpError(403, 'FORBIDDEN', 'This order account belongs to another customer.');
    }
    const staff = member ? (store.state.users || []).filter((u) => (u.allowedBusinessIds || []).includes(businessId)) : [];
    const owner = staff.find((u) => String(u.role).toUpperCase() === 'SUPER_ADMIN');
    return { data: { SuperAdminUser: owner ? store.publicUser(owner) : {}, LinkedUsers: staff.map((u) => store.publicUser(u)) } };
  });

  // The applied changes of a business, oldest first (for journeys and the owner's checks).
  router.add('GET', 'workflow/order-changes', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    return { data: (store.state.orderChangeLog || []).filter((c) => c.businessId === businessId) };
  });

  if (testControls) {
    // Journeys only: gives a task of a business to exactly these roles.
    router.add('POST', 'test/business-task-roles', async ({ body }) => {
      const business = store.businessById(text(body && body.businessId));
      const taskId = text(body && body.taskId);
      if (!business || !taskId || !Array.isArray(body.roles)) throw new HttpError(422, 'VALIDATION_ERROR', 'businessId, taskId and roles are required.');
      const next = structuredClone(business);
      const access = isPlainObject(next.businessDashboardAccess) ? next.businessDashboardAccess : (next.businessDashboardAccess = {});
      const menus = isPlainObject(access.menus) ? access.menus : (access.menus = {});
      const entry = isPlainObject(menus.testOverrides) ? menus.testOverrides : (menus.testOverrides = { id: 'TEST_OVERRIDES', permissions: [] });
      entry.permissions = entry.permissions.filter((t) => t.optionId !== taskId);
      const granted = { optionId: taskId, permissionsByRoles: body.roles.map(String) };
      // The refusal's own words, as an owner may set them for a task.
      if (text(body.errorMessage)) granted.errorMessage = text(body.errorMessage);
      entry.permissions.push(granted);
      store.replaceRecord('businesses', business, next);
      return { data: { businessId: next.id, taskId, roles: body.roles } };
    });
  }
  // The same rights for the order routes registered elsewhere (the delivered payment and copy).
  return { requireTask };
}

module.exports = { addOrderDetailRoutes, tasksFor };
