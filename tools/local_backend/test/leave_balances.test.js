'use strict';
// Leave balances: written only by the roles of the balances menu, in whole or half days; their
// used and pending days are the back end's own count of the person's requests, so what a client
// sends for them is never kept; read by their person or a leave manager, and by nobody else.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const CASHIER = 'usr-cashier-002';
const COOK = 'usr-kitchen-004';

async function withBackend(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  const token = async (who) => {
    if (!tokens[who]) tokens[who] = (await b.login(who)).tokens.accessToken;
    return tokens[who];
  };
  return { b, token };
}

const balance = (extra = {}) => ({ businessId: BIZ, employeeId: CASHIER, leaveType: 'Casual Leave', totalLeaves: 10, year: 2026, ...extra });

test('who may add a balance, and what a balance may hold', async (t) => {
  const { b, token } = await withBackend(t);
  const rows = [
    { name: 'the owner, for the cashier', who: 'owner', body: balance(), status: 200 },
    { name: 'the same person, type and year again', who: 'owner', body: balance({ totalLeaves: 4 }), status: 409 },
    { name: 'the same type in another year', who: 'owner', body: balance({ year: 2027 }), status: 200 },
    { name: 'half days', who: 'owner', body: balance({ leaveType: 'Sick Leave', totalLeaves: 7.5 }), status: 200 },
    { name: 'a third of a day', who: 'owner', body: balance({ leaveType: 'Paid Leave / Earned Leave', totalLeaves: 2.3 }), status: 422 },
    { name: 'fewer than none', who: 'owner', body: balance({ leaveType: 'Unpaid Leave', totalLeaves: -1 }), status: 422 },
    { name: 'days as text', who: 'owner', body: balance({ leaveType: 'Unpaid Leave', totalLeaves: '5' }), status: 422 },
    { name: 'no leave type', who: 'owner', body: balance({ leaveType: '  ' }), status: 422 },
    { name: 'someone of another business', who: 'owner', body: balance({ employeeId: 'usr-other-owner', leaveType: 'Unpaid Leave' }), status: 422 },
    { name: 'the cashier, for themselves', who: 'cashier', body: balance({ leaveType: 'Maternity Leave' }), status: 403 },
    { name: 'the cook, for the cashier', who: 'kitchen', body: balance({ leaveType: 'Maternity Leave' }), status: 403 },
    { name: 'another business\'s owner', who: 'other', body: balance({ leaveType: 'Maternity Leave' }), status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'leave-balances', { token: await token(row.who), body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const held = b.store.state.leaveBalances.filter((x) => x.businessId === BIZ).map((x) => [x.leaveType, x.year, x.totalLeaves]);
  assert.deepEqual(held.sort(), [['Casual Leave', 2026, 10], ['Casual Leave', 2027, 10], ['Sick Leave', 2026, 7.5]]);
});

test('an approved request is counted once; an edit changes the granted days and nothing counted', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  const made = await b.call('POST', 'leave-balances', { token: owner, body: balance({ usedLeaves: 9, pendingLeaves: 9, availableLeaves: 99 }) });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.data.id;
  assert.deepEqual([made.body.data.usedLeaves, made.body.data.pendingLeaves, made.body.data.availableLeaves], [0, 0, 10]);

  // Three days in Karachi, asked by the cashier and approved by the owner.
  const asked = await b.call('POST', 'leaves', {
    token: cashier,
    body: { businessId: BIZ, employeeId: CASHIER, leaveType: 'Casual Leave', reason: 'visit', startDate: '2026-12-21T19:00:00.000Z', endDate: '2026-12-23T19:00:00.000Z' },
  });
  assert.equal(asked.status, 200, JSON.stringify(asked.body));
  const figures = async (who) => {
    const r = await b.call('GET', `leave-balances/${id}`, { token: await token(who) });
    return r.status === 200 ? [r.body.data.usedLeaves, r.body.data.pendingLeaves, r.body.data.availableLeaves] : r.status;
  };
  assert.deepEqual(await figures('owner'), [0, 3, 7], 'a waiting request holds its days');
  const approved = await b.call('PUT', `leaves/${asked.body.data.id}`, { token: owner, body: { businessId: BIZ, status: 'APPROVED' } });
  assert.equal(approved.status, 200, JSON.stringify(approved.body));
  assert.deepEqual(await figures('owner'), [3, 0, 7]);
  await b.call('PUT', `leaves/${asked.body.data.id}`, { token: owner, body: { businessId: BIZ, status: 'APPROVED' } });
  assert.deepEqual(await figures('owner'), [3, 0, 7], 'approving again counts nothing more');

  const reads = [
    { name: 'its person', who: 'cashier', expect: [3, 0, 7] },
    { name: 'the cook', who: 'kitchen', expect: 404 },
    { name: 'another business\'s owner', who: 'other', expect: 404 },
  ];
  for (const row of reads) assert.deepEqual(await figures(row.who), row.expect, row.name);

  const edits = [
    { name: 'the cashier grants themselves more', who: 'cashier', body: { totalLeaves: 30 }, status: 403 },
    { name: 'the cook', who: 'kitchen', body: { totalLeaves: 30 }, status: 403 },
    { name: 'a negative carry-forward', who: 'owner', body: { carryForwardLeaves: -2 }, status: 422 },
    { name: 'another business', who: 'owner', body: { businessId: 'biz-other-002', totalLeaves: 30 }, status: 403 },
    { name: 'the owner, with used days of their own', who: 'owner', body: { totalLeaves: 12, carryForwardLeaves: 2.5, usedLeaves: 0, pendingLeaves: 0 }, status: 200 },
  ];
  for (const row of edits) {
    const r = await b.call('PUT', `leave-balances/${id}`, { token: await token(row.who), body: { businessId: BIZ, ...row.body } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.deepEqual(await figures('owner'), [3, 0, 11.5], '12 granted and 2.5 carried, less the 3 taken');
  const kept = b.store.state.leaveBalances.find((x) => x.id === id);
  assert.deepEqual([kept.totalLeaves, kept.carryForwardLeaves, kept.leaveType, kept.year], [12, 2.5, 'Casual Leave', 2026]);
  assert.equal(kept.usedLeaves, undefined, 'counted days are never stored');
});

test('the business\'s own allocation of the balances menu decides who writes balances', async (t) => {
  const { b, token } = await withBackend(t);
  b.store.state.businesses.find((x) => x.id === BIZ).businessDashboardAccess = {
    humanResources: { id: 'ID_BD_PARENT_HUMAN_RESOURCES', items: [{ id: 'ID_BD_HR_LEAVE_BALANCE_MANAGEMENT', allocation: ['CASHIER'] }] },
  };
  const rows = [
    { name: 'the cashier, now allocated', who: 'cashier', employeeId: COOK, status: 200 },
    { name: 'the owner, left out', who: 'owner', employeeId: CASHIER, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'leave-balances', { token: await token(row.who), body: balance({ employeeId: row.employeeId }) });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
});
