'use strict';
// Every step the order detail offers a role, as the program's own built-in status option list
// holds it, is one the back end takes from that role, and each one it takes is logged once.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const CONFIG = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
const FIXTURE = path.join(__dirname, '..', 'fixtures', 'demo_restaurant.json');

// The demo fixture with a member of staff for the two counter roles it lacks, signed in as the cashier is.
function fixtureWithEveryRole() {
  const fixture = JSON.parse(fs.readFileSync(FIXTURE, 'utf8'));
  const cashier = fixture.users.find((u) => u.userId === 'cashier');
  for (const role of ['ADMIN', 'STORE_MANAGER']) {
    const id = `usr-${role.toLowerCase()}-0x`;
    fixture.users.push({ ...structuredClone(cashier), id, userId: role.toLowerCase(), role, name: `Demo ${role}` });
  }
  return fixture;
}

const SIGN_IN = {
  SUPER_ADMIN: 'owner', ADMIN: 'admin', STORE_MANAGER: 'store_manager', CASHIER: 'cashier',
  ORDER_TAKER: 'ordertaker', ORDER_PREPARATION: 'kitchen', ORDER_PACKAGING: 'packer', DELIVERY_PERSON: 'rider',
};
// Who an assignment gives the order to.
const ASSIGNEE = {
  ASSIGNED_TO_PREPARING: 'usr-kitchen-004', ASSIGNED_TO_PACKAGING: 'usr-packer-009',
  ASSIGNED_TO_DELIVERY_PERSON: 'usr-rider-005', ASSIGNED_TO_ORDER_TAKER: 'usr-taker-008',
};

// Each (entry status, role, option) of the built-in list that moves an order's status; reopening
// an order at the till is not a status step.
function offeredSteps() {
  const entries = JSON.parse(fs.readFileSync(CONFIG, 'utf8')).orderStatusOptions;
  const steps = [];
  for (const e of entries) {
    const options = [...(e.radioButtonOptions || []), ...(e.orderAssignmentOptions || [])];
    for (const role of e.allocation) {
      for (const o of options) {
        if (o.changeStatusTo === 'MODIFY_ORDER') continue;
        // The order the option is shown for: its own delivery type, else one the option is not
        // hidden for (a delivery with no type named is not offered in store).
        const deliveryType = o.deliveryType || (o.changeStatusTo === 'DELIVERED' ? 'HOME_DELIVERY' : 'TAKEAWAY');
        steps.push({ from: e.status, role, to: o.changeStatusTo, title: o.title, deliveryType });
      }
    }
  }
  return steps;
}

test('every step the order detail offers a role is taken from that role, moved and logged once', async (t) => {
  const b = await startBackend({ openDays: [BIZ], fixture: fixtureWithEveryRole() });
  t.after(() => b.close());
  // The rider and the order taker are handed orders only on shift.
  await b.onShift('rider');
  await b.onShift('ordertaker');
  const users = JSON.parse(JSON.stringify(b.store.state.users));
  const tokens = {};
  const fixture = fixtureWithEveryRole();
  for (const [role, login] of Object.entries(SIGN_IN)) {
    const u = fixture.users.find((x) => x.userId === login);
    const r = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: u.userId, pinCode: u.demoPin } });
    assert.equal(r.status, 200, `${login}: ${JSON.stringify(r.body)}`);
    tokens[role] = r.body.data.tokens.accessToken;
  }
  const steps = offeredSteps();
  // The list offers every staff role something, and each of its statuses at least once.
  assert.deepEqual([...new Set(steps.map((s) => s.role))].sort(), Object.keys(SIGN_IN).sort());
  assert.ok(steps.length > 150, `${steps.length} steps`);

  const person = (id) => {
    const u = users.find((x) => x.id === id);
    return { id: u.id, name: u.name, role: u.role };
  };
  const refused = [];
  for (const [i, s] of steps.entries()) {
    const me = users.find((u) => u.userId === SIGN_IN[s.role]);
    const id = `offered-${i}`;
    // The order is the caller's in every person field, as the kitchen's, the packer's and the
    // rider's boards list only orders given to them.
    b.store.state.onlineOrders = [{
      id, serialNo: i + 1, orderType: 'ONLINE', deliveryType: s.deliveryType, currentState: s.from,
      senderInfo: { id: BIZ, name: 'Demo Restaurant' }, receiverInfo: { id: 'usr-customer-004', name: 'Demo Customer' },
      salesPersonInfo: { id: 'usr-taker-008', role: 'ORDER_TAKER' },
      preparingPersonInfo: person(me.id), packagingPersonInfo: person(me.id), deliveryPersonInfo: person(me.id),
      orderTakerPersonInfo: person(me.id), createdDate: '2026-06-01T09:00:00.000Z',
      cart: { cartGrandTotalAmount: 1000 }, statusLogs: [],
    }];
    const body = { businessId: BIZ, newStatus: s.to };
    // Giving the order on names someone else than the one who has it, as the pickers do.
    if (ASSIGNEE[s.to]) body.assignedUserId = ASSIGNEE[s.to] === me.id ? 'usr-owner-001' : ASSIGNEE[s.to];
    if (s.to.startsWith('REJECTED_')) body.rejectionReasonCode = 'OUT_OF_STOCK';
    b.clock.now += 10;
    const reply = await b.call('PUT', `workflow/orders/${id}/status`, { token: tokens[s.role], body });
    const label = `${s.role} on ${s.from}: "${s.title}" to ${s.to}`;
    if (reply.status !== 200) {
      refused.push(`${label}: ${reply.status} ${JSON.stringify(reply.body.error)}`);
      continue;
    }
    const saved = b.store.state.onlineOrders[0];
    assert.equal(saved.currentState, s.to, label);
    assert.deepEqual(saved.statusLogs.map((l) => [l.orderStatus, l.userId]), [[s.to, me.id]], label);
    if (ASSIGNEE[s.to]) assert.equal(saved[{ ASSIGNED_TO_PREPARING: 'preparingPersonInfo', ASSIGNED_TO_PACKAGING: 'packagingPersonInfo', ASSIGNED_TO_DELIVERY_PERSON: 'deliveryPersonInfo', ASSIGNED_TO_ORDER_TAKER: 'orderTakerPersonInfo' }[s.to]].id, body.assignedUserId, label);
  }
  assert.deepEqual(refused, []);
  const changes = (b.store.state.orderChangeLog || []).filter((c) => c.businessId === BIZ);
  assert.equal(changes.length, steps.length);
});
