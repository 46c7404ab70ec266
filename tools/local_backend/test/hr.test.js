'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const CASHIER = 'usr-cashier-002';
const COOK = 'usr-kitchen-004';
const OWNER = 'usr-owner-001';

async function withBackend(t, options = {}) {
  const b = await startBackend(options);
  t.after(() => b.close());
  const tokens = {};
  const token = async (who) => {
    if (!tokens[who]) tokens[who] = (await b.login(who)).tokens.accessToken;
    return tokens[who];
  };
  return { b, token };
}

const checkIn = (extra = {}) => ({
  businessId: BIZ, homeBusinessId: BIZ, employeeId: CASHIER, employeeName: 'Demo Cashier', attendanceDate: '20261220',
  checkIn: '2026-12-20T18:40:00.000Z', checkOut: null, status: 'Checked In', checkInLocation: null, id: 'device-key', ...extra,
});

test('check-in and check-out: one open day per person, closed once, hours worked out by the server', async (t) => {
  const { b, token } = await withBackend(t);
  const cashier = await token('cashier');
  const made = await b.call('POST', 'attendances', { token: cashier, body: checkIn({ workHours: 99, isRegularized: true, isAbsent: true }) });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.data.id;
  assert.notEqual(id, 'device-key', 'the server names the record');
  assert.equal(made.body.data.workHours, null);
  assert.equal(made.body.data.isRegularized, false);
  assert.equal(made.body.data.isAbsent, false);
  assert.ok(made.body.data.checkInReceivedAt, 'the server stamps its own moment beside the device time');

  const rows = [
    { name: 'a second check-in while the first is open', method: 'POST', path: 'attendances', body: checkIn(), status: 409, code: 'ALREADY_CHECKED_IN' },
    { name: 'a check-in for the cook', method: 'POST', path: 'attendances', body: checkIn({ employeeId: COOK }), status: 403 },
    { name: 'a check-in without a moment', method: 'POST', path: 'attendances', body: checkIn({ checkIn: null }), status: 422 },
    { name: 'a day key that is no day', method: 'POST', path: 'attendances', body: checkIn({ attendanceDate: '20261332' }), status: 422 },
    { name: 'a position that is not one', method: 'POST', path: 'attendances', body: checkIn({ checkInLocation: 'Karachi' }), status: 422 },
    { name: 'a check-in already checked out', method: 'POST', path: 'attendances', body: checkIn({ checkOut: '2026-12-20T19:00:00.000Z' }), status: 422 },
    { name: 'a check-out before the check-in', method: 'PUT', path: `attendances/${id}`, body: checkIn({ checkOut: '2026-12-20T18:00:00.000Z', status: 'Checked Out' }), status: 422 },
    { name: 'a self-regularising check-out', method: 'PUT', path: `attendances/${id}`, body: checkIn({ checkOut: '2026-12-20T20:40:00.000Z', isRegularized: true }), status: 422 },
    { name: 'a check-out in another business', method: 'PUT', path: `attendances/${id}`, body: checkIn({ businessId: 'biz-other-002', checkOut: '2026-12-20T20:40:00.000Z' }), status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { token: cashier, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  const cook = await b.call('PUT', `attendances/${id}`, { token: await token('kitchen'), body: checkIn({ checkOut: '2026-12-20T20:40:00.000Z' }) });
  assert.equal(cook.status, 404, 'someone else\'s record is not theirs to close');

  // Across midnight in Karachi: in at 23:40, out at 01:25 the next day; the device's hours are ignored.
  const out = await b.call('PUT', `attendances/${id}`, {
    token: cashier, body: checkIn({ checkOut: '2026-12-20T20:25:30.000Z', status: 'Checked Out', checkOutLocation: '24.86,67.0', workHours: 12, checkIn: '2026-12-19T00:00:00.000Z' }),
  });
  assert.equal(out.status, 200, JSON.stringify(out.body));
  assert.equal(out.body.data.workHours, 105 / 60);
  assert.equal(out.body.data.checkIn, '2026-12-20T18:40:00.000Z', 'the check-in is not moved at check-out');
  assert.equal(out.body.data.attendanceDate, '20261220');
  assert.equal(out.body.data.checkOutLocation, '24.86,67.0');
  const again = await b.call('PUT', `attendances/${id}`, { token: cashier, body: checkIn({ checkOut: '2026-12-20T21:00:00.000Z', status: 'Checked Out' }) });
  assert.equal(again.status, 409, 'a closed day is closed once');
  assert.equal(b.store.state.attendances.find((a) => a.id === id).checkOut, '2026-12-20T20:25:30.000Z');

  const next = await b.call('POST', 'attendances', { token: cashier, body: checkIn({ checkIn: '2026-12-21T04:00:00.000Z', attendanceDate: '20261221' }) });
  assert.equal(next.status, 200, 'a new day opens once the last is closed');
  const list = await b.call('GET', `attendances?businessId=${BIZ}&employeeId=${CASHIER}`, { token: cashier });
  assert.deepEqual(list.body.data.map((a) => a.id), [next.body.data.id, id], 'newest first');
});

const leave = (extra = {}) => ({
  businessId: BIZ, employeeId: CASHIER, leaveType: 'Casual Leave', reason: 'family visit',
  startDate: '2026-12-21T19:00:00.000Z', endDate: '2026-12-23T19:00:00.000Z', status: 'APPROVED', ...extra,
});

test('a leave request is asked for, decided once by someone else, and counted once in the balance', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  const balance = await b.call('POST', 'leave-balances', { token: owner, body: { businessId: BIZ, employeeId: CASHIER, leaveType: 'Casual Leave', totalLeaves: 10, year: 2026, usedLeaves: 7 } });
  assert.equal(balance.status, 200, JSON.stringify(balance.body));
  assert.equal(balance.body.data.usedLeaves, 0, 'used days are never written');

  const asked = await b.call('POST', 'leaves', { token: cashier, body: leave({ leaveDays: 1 }) });
  assert.equal(asked.status, 200, JSON.stringify(asked.body));
  assert.equal(asked.body.data.status, 'PENDING', 'a request starts pending whatever it says');
  // 00:00 on the 22nd to 00:00 on the 24th in Karachi: three calendar days.
  assert.equal(asked.body.data.leaveDays, 3);
  const id = asked.body.data.id;

  const rows = [
    { name: 'the cashier approves their own', who: 'cashier', method: 'PUT', path: `leaves/${id}`, body: { businessId: BIZ, status: 'APPROVED' }, status: 403 },
    { name: 'the cook approves', who: 'kitchen', method: 'PUT', path: `leaves/${id}`, body: { businessId: BIZ, status: 'APPROVED' }, status: 404 },
    { name: 'another business approves', who: 'other', method: 'PUT', path: `leaves/${id}`, body: { businessId: BIZ, status: 'APPROVED' }, status: 403 },
    { name: 'an overlapping request', who: 'cashier', method: 'POST', path: 'leaves', body: leave({ startDate: '2026-12-23T05:00:00.000Z', endDate: '2026-12-25T05:00:00.000Z' }), status: 409 },
    { name: 'a day of a year without a balance', who: 'cashier', method: 'POST', path: 'leaves', body: leave({ startDate: '2027-01-02T05:00:00.000Z', endDate: '2027-01-02T05:00:00.000Z', leaveType: 'Casual Leave' }), status: 200 },
    { name: 'an end before the start', who: 'cashier', method: 'POST', path: 'leaves', body: leave({ startDate: '2026-12-28T05:00:00.000Z', endDate: '2026-12-27T05:00:00.000Z' }), status: 422 },
    { name: 'the cashier asks leave for the cook', who: 'cashier', method: 'POST', path: 'leaves', body: leave({ employeeId: COOK }), status: 403 },
    { name: 'the owner reads the cook\'s leave', who: 'owner', method: 'GET', path: `leaves?businessId=${BIZ}&employeeId=${COOK}`, status: 200 },
    { name: 'the cashier reads the cook\'s leave', who: 'cashier', method: 'GET', path: `leaves?businessId=${BIZ}&employeeId=${COOK}`, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { token: await token(row.who), body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const pending = await b.call('GET', `leave-balances?businessId=${BIZ}&employeeId=${CASHIER}`, { token: cashier });
  assert.equal(pending.body.data[0].pendingLeaves, 3, 'a pending request holds its days');

  // A state is written as its configured id or its name, nothing else.
  for (const status of ['approved', 'under review', 'Accepted']) {
    const r = await b.call('PUT', `leaves/${id}`, { token: owner, body: { businessId: BIZ, status } });
    assert.equal(r.status, 422, `${JSON.stringify(status)} taken as a state`);
  }
  // The desktop's decision writes the state's name; it is kept as written and counted as approved.
  const approved = await b.call('PUT', `leaves/${id}`, { token: owner, body: { businessId: BIZ, status: 'Approved', approvedBy: CASHIER } });
  assert.equal(approved.status, 200, JSON.stringify(approved.body));
  assert.equal(approved.body.data.status, 'Approved');
  assert.equal(approved.body.data.approvedBy, OWNER, 'the decider is whoever is signed in');
  for (const status of ['APPROVED', 'Approved', 'REJECTED', 'Rejected', 'PENDING', 'UNDER_REVIEW']) {
    const r = await b.call('PUT', `leaves/${id}`, { token: owner, body: { businessId: BIZ, status } });
    assert.equal(r.status, 409, `a decided request moved to ${status}`);
  }
  const listed = await b.call('GET', `leaves?businessId=${BIZ}&status=APPROVED`, { token: owner });
  assert.deepEqual(listed.body.data.map((l) => l.id), [id], 'the approved list holds the request approved by name');
  const counted = await b.call('GET', `leave-balances?businessId=${BIZ}&employeeId=${CASHIER}`, { token: cashier });
  assert.deepEqual(
    [counted.body.data[0].usedLeaves, counted.body.data[0].pendingLeaves, counted.body.data[0].availableLeaves], [3, 0, 7]);

  const tooMany = await b.call('POST', 'leaves', { token: cashier, body: leave({ startDate: '2026-12-01T05:00:00.000Z', endDate: '2026-12-10T05:00:00.000Z' }) });
  assert.equal(tooMany.status, 422, 'ten days asked with seven left');
  assert.equal(tooMany.body.error.code, 'LEAVE_BALANCE_EXCEEDED');
});

// Every move a request may make from where it stands, and who may make it: its person or a
// manager edits and cancels an open request; only a manager who is not its person reviews,
// approves, rejects or marks it taken; an approved leave is cancelled before its first day and
// taken from it; the final states do not move; nobody outside the business reaches it.
test('a leave request moves only as its state and the asker allow, and the balance counts what it holds', async (t) => {
  // The clock walks to the leave's days: the sign-ins must outlast it.
  const { b, token } = await withBackend(t, { accessTtlSeconds: 366 * 24 * 3600 });
  const owner = await token('owner');
  const made = await b.call('POST', 'leave-balances', { token: owner, body: { businessId: BIZ, employeeId: CASHIER, leaveType: 'Casual Leave', totalLeaves: 100, year: 2026 } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  // Day n from 2 July 2026 on the Karachi calendar (19:00Z is the next day's midnight there).
  const day = (n) => new Date(Date.parse('2026-07-01T19:00:00.000Z') + (n - 1) * 86400000).toISOString();
  let next = 1;
  // A fresh request of the cashier's in `state`, two days long unless `extra` says otherwise.
  async function requestIn(state, extra = {}) {
    const first = 1 + 3 * next++;
    const asked = await b.call('POST', 'leaves', { token: await token('cashier'), body: leave({ startDate: day(first), endDate: day(first + 1), ...extra }) });
    assert.equal(asked.status, 200, JSON.stringify(asked.body));
    const id = asked.body.data.id;
    const path = state === 'UNDER_REVIEW' || state === 'PENDING' ? [state] : state === 'APPROVED' ? ['APPROVED'] : state === 'TAKEN' ? ['APPROVED', 'TAKEN'] : [state];
    for (const s of path) {
      if (s === 'PENDING') continue;
      if (s === 'TAKEN') b.clock.now = Date.parse(day(first)) + 3600000;
      const r = await b.call('PUT', `leaves/${id}`, { token: owner, body: { businessId: BIZ, status: s } });
      assert.equal(r.status, 200, `${s}: ${JSON.stringify(r.body)}`);
    }
    b.clock.now = Date.parse('2026-06-01T10:00:00Z');
    return { id, first };
  }
  const rows = [
    { name: 'the cashier changes the dates of their pending request', from: 'PENDING', who: 'cashier', body: (r) => ({ startDate: day(r.first), endDate: day(r.first + 2) }), status: 200, held: 'PENDING', days: 3 },
    { name: 'the cashier cancels their pending request', from: 'PENDING', who: 'cashier', to: 'CANCELLED', status: 200, held: 'CANCELLED' },
    { name: 'the cashier puts their own request under review', from: 'PENDING', who: 'cashier', to: 'UNDER_REVIEW', status: 403 },
    { name: 'the cashier approves their own', from: 'PENDING', who: 'cashier', to: 'APPROVED', status: 403 },
    { name: 'the cashier marks their own approved leave taken', from: 'APPROVED', who: 'cashier', to: 'TAKEN', now: (r) => day(r.first + 1), status: 403 },
    { name: 'the owner takes it under review', from: 'PENDING', who: 'owner', to: 'UNDER_REVIEW', status: 200, held: 'UNDER_REVIEW' },
    { name: 'the owner approves one under review, with new dates', from: 'UNDER_REVIEW', who: 'owner', to: 'APPROVED', body: (r) => ({ endDate: day(r.first) }), status: 200, held: 'APPROVED', days: 1 },
    { name: 'the owner sends one under review back', from: 'UNDER_REVIEW', who: 'owner', to: 'PENDING', status: 200, held: 'PENDING' },
    { name: 'the owner marks an approved leave taken on its first day', from: 'APPROVED', who: 'owner', to: 'TAKEN', now: (r) => day(r.first), status: 200, held: 'TAKEN' },
    { name: 'the owner marks an approved leave taken before it starts', from: 'APPROVED', who: 'owner', to: 'TAKEN', status: 409, code: 'LEAVE_NOT_STARTED' },
    { name: 'the cashier cancels their approved leave before it starts', from: 'APPROVED', who: 'cashier', to: 'CANCELLED', status: 200, held: 'CANCELLED' },
    { name: 'the owner cancels an approved leave once it started', from: 'APPROVED', who: 'owner', to: 'CANCELLED', now: (r) => day(r.first), status: 409, code: 'LEAVE_STARTED' },
    { name: 'the owner moves the dates of an approved leave', from: 'APPROVED', who: 'owner', to: 'APPROVED', body: (r) => ({ endDate: day(r.first + 2) }), status: 409, code: 'LEAVE_ALREADY_DECIDED' },
    { name: 'the owner marks it taken and moves its dates too', from: 'APPROVED', who: 'owner', to: 'TAKEN', now: (r) => day(r.first), body: (r) => ({ endDate: day(r.first + 2) }), status: 409, code: 'LEAVE_ALREADY_DECIDED' },
    { name: 'the owner approves a taken leave again', from: 'TAKEN', who: 'owner', to: 'APPROVED', status: 409, code: 'LEAVE_ALREADY_DECIDED' },
    { name: 'the owner reopens a rejected request', from: 'REJECTED', who: 'owner', to: 'PENDING', status: 409, code: 'LEAVE_ALREADY_DECIDED' },
    { name: 'the owner reopens a cancelled request', from: 'CANCELLED', who: 'owner', to: 'UNDER_REVIEW', status: 409, code: 'LEAVE_ALREADY_DECIDED' },
    { name: 'a state nobody knows', from: 'PENDING', who: 'owner', to: 'ON_HOLD', status: 422 },
    { name: 'the cook edits the cashier\'s request', from: 'PENDING', who: 'kitchen', to: 'PENDING', status: 404 },
    { name: 'the cook cancels it', from: 'PENDING', who: 'kitchen', to: 'CANCELLED', status: 404 },
    { name: 'another business\'s owner approves it', from: 'PENDING', who: 'other', to: 'APPROVED', status: 403 },
    { name: 'it is approved as another business\'s', from: 'PENDING', who: 'owner', to: 'APPROVED', body: () => ({ businessId: 'biz-other-002' }), status: 403 },
    { name: 'a half day over two dates', from: 'PENDING', who: 'cashier', body: () => ({ isHalfDay: true, halfDayType: 'First Half' }), status: 422 },
    { name: 'a half day of a third half', from: 'PENDING', who: 'cashier', body: (r) => ({ endDate: day(r.first), isHalfDay: true, halfDayType: 'Third Half' }), status: 422 },
    { name: 'the cashier makes it half of its first day', from: 'PENDING', who: 'cashier', body: (r) => ({ endDate: day(r.first), isHalfDay: true, halfDayType: 'Second Half' }), status: 200, held: 'PENDING', days: 1, half: 0.5 },
  ];
  for (const row of rows) {
    const r = await requestIn(row.from);
    if (row.now) b.clock.now = Date.parse(row.now(r)) + 3600000;
    const body = { businessId: BIZ, ...(row.to ? { status: row.to } : {}), ...(row.body ? row.body(r) : {}) };
    const res = await b.call('PUT', `leaves/${r.id}`, { token: await token(row.who), body });
    b.clock.now = Date.parse('2026-06-01T10:00:00Z');
    assert.equal(res.status, row.status, `${row.name}: ${JSON.stringify(res.body)}`);
    if (row.code) assert.equal(res.body.error.code, row.code, row.name);
    const held = b.store.state.leaves.find((l) => l.id === r.id);
    assert.equal(held.status, row.held || row.from, `${row.name}: the state held`);
    if (row.days) assert.equal(held.leaveDays, row.days, `${row.name}: the days held`);
    if (row.half) assert.equal(held.isHalfDay, true, row.name);
    if (row.status === 200 && (row.to === 'APPROVED')) assert.equal(held.approvedBy, OWNER, row.name);
  }
  // What the requests left standing hold of the balance: the open ones pending, the approved and
  // taken ones used, a half day half of one.
  const open = b.store.state.leaves.filter((l) => l.businessId === BIZ && l.employeeId === CASHIER);
  const sum = (states) => open.filter((l) => states.includes(l.status)).reduce((s, l) => s + (l.isHalfDay ? 0.5 : l.leaveDays), 0);
  const figures = await b.call('GET', `leave-balances?businessId=${BIZ}&employeeId=${CASHIER}`, { token: owner });
  const held = figures.body.data[0];
  assert.equal(held.pendingLeaves, sum(['PENDING', 'UNDER_REVIEW']));
  assert.equal(held.usedLeaves, sum(['APPROVED', 'TAKEN']));
  assert.ok(String(held.pendingLeaves).endsWith('.5'), `the half day is held as half: ${held.pendingLeaves}`);
  assert.equal(held.availableLeaves, Math.max(0, 100 - held.pendingLeaves - held.usedLeaves));
});

test('a half day is one date, stored as one day and held as half of one', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  await b.call('POST', 'leave-balances', { token: owner, body: { businessId: BIZ, employeeId: CASHIER, leaveType: 'Sick Leave', totalLeaves: 1, year: 2026 } });
  const one = '2026-12-21T19:00:00.000Z';
  const rows = [
    { name: 'a half day over two dates', body: leave({ leaveType: 'Sick Leave', isHalfDay: true, endDate: '2026-12-22T19:00:00.000Z' }), status: 422 },
    { name: 'the first half of a day', body: leave({ leaveType: 'Sick Leave', isHalfDay: true, halfDayType: 'First Half', startDate: one, endDate: one }), status: 200 },
    { name: 'the second half of the next day', body: leave({ leaveType: 'Sick Leave', isHalfDay: true, halfDayType: 'Second Half', startDate: '2026-12-22T19:00:00.000Z', endDate: '2026-12-22T19:00:00.000Z' }), status: 200 },
    { name: 'a third half day with the day used up', body: leave({ leaveType: 'Sick Leave', isHalfDay: true, startDate: '2026-12-24T19:00:00.000Z', endDate: '2026-12-24T19:00:00.000Z' }), status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'leaves', { token: cashier, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (r.status === 200) assert.deepEqual([r.body.data.leaveDays, r.body.data.isHalfDay], [1, true], row.name);
  }
  const halves = b.store.state.leaves.filter((l) => l.leaveType === 'Sick Leave').map((l) => l.halfDayType);
  assert.deepEqual(halves, ['First Half', 'Second Half']);
  const figures = await b.call('GET', `leave-balances?businessId=${BIZ}&employeeId=${CASHIER}`, { token: cashier });
  assert.deepEqual([figures.body.data[0].pendingLeaves, figures.body.data[0].availableLeaves], [1, 0]);
});

const payroll = (extra = {}) => ({
  businessId: BIZ, employeeId: CASHIER, employeeName: 'Demo Cashier', salaryMonth: '2026-11-30T19:00:00.000Z',
  basicSalary: 50000, allowances: 5000, bonuses: 2500, deductions: 1000, tax: 2250, providentFund: 0,
  workingDays: 26, presentDays: 25, absentDays: 1, paidStatus: 'PENDING', grossSalary: 1, netSalary: 999999, ...extra,
});

test('payroll is written by the roles of the payroll menu only, in whole amounts, with gross and net worked out here', async (t) => {
  const { b, token } = await withBackend(t);
  // The owner (SUPER_ADMIN) holds "Payroll Management" in the built-in menu; the cashier and the cook do not.
  const owner = await token('owner');
  const made = await b.call('POST', 'payrolls', { token: owner, body: payroll() });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  assert.deepEqual([made.body.data.grossSalary, made.body.data.netSalary, made.body.data.monthKey], [57500, 54250, '2026-12']);
  const id = made.body.data.id;

  const rows = [
    { name: 'the cashier writes a payroll', who: 'cashier', method: 'POST', path: 'payrolls', body: payroll({ employeeId: COOK }), status: 403 },
    { name: 'the cook writes a payroll', who: 'kitchen', method: 'POST', path: 'payrolls', body: payroll({ employeeId: COOK }), status: 403 },
    { name: 'the cashier changes their own', who: 'cashier', method: 'PUT', path: `payrolls/${id}`, body: { businessId: BIZ, bonuses: 90000 }, status: 403 },
    { name: 'the owner pays themselves', who: 'owner', method: 'POST', path: 'payrolls', body: payroll({ employeeId: OWNER }), status: 403 },
    { name: 'a second payroll for the month', who: 'owner', method: 'POST', path: 'payrolls', body: payroll({ salaryMonth: '2026-12-15T10:00:00.000Z' }), status: 409 },
    { name: 'a fractional amount', who: 'owner', method: 'POST', path: 'payrolls', body: payroll({ salaryMonth: '2027-01-15T10:00:00.000Z', bonuses: 10.5 }), status: 422 },
    { name: 'a negative deduction', who: 'owner', method: 'POST', path: 'payrolls', body: payroll({ salaryMonth: '2027-01-15T10:00:00.000Z', tax: -100 }), status: 422 },
    { name: 'more present than working days', who: 'owner', method: 'POST', path: 'payrolls', body: payroll({ salaryMonth: '2027-01-15T10:00:00.000Z', presentDays: 27 }), status: 422 },
    { name: 'someone of another business', who: 'owner', method: 'POST', path: 'payrolls', body: payroll({ employeeId: 'usr-other-003', salaryMonth: '2027-01-15T10:00:00.000Z' }), status: 422 },
    { name: 'the owner lists the business\'s', who: 'owner', method: 'GET', path: `payrolls?businessId=${BIZ}`, status: 200 },
    { name: 'the cashier reads their own', who: 'cashier', method: 'GET', path: `payrolls/${id}`, status: 200 },
    { name: 'the cook reads the cashier\'s', who: 'kitchen', method: 'GET', path: `payrolls/${id}`, status: 404 },
    { name: 'the cook lists the cashier\'s', who: 'kitchen', method: 'GET', path: `payrolls?businessId=${BIZ}&employeeId=${CASHIER}`, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { token: await token(row.who), body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const unchanged = await b.call('GET', `payrolls/${id}`, { token: owner });
  assert.equal(unchanged.body.data.bonuses, 2500, 'a refused change leaves the record as it was');

  const big = await b.call('PUT', `payrolls/${id}`, { token: owner, body: { businessId: BIZ, deductions: 100000, paidStatus: 'PAID' } });
  assert.equal(big.status, 200, JSON.stringify(big.body));
  assert.equal(big.body.data.netSalary, 0, 'deductions beyond the gross give 0, never a negative pay');
  assert.ok(big.body.data.paymentDate);
  const paid = await b.call('PUT', `payrolls/${id}`, { token: owner, body: { businessId: BIZ, deductions: 0 } });
  assert.equal(paid.status, 409, 'a paid payroll is final');
});

test('the business\'s own menu allocation decides who writes payroll', async (t) => {
  const { b, token } = await withBackend(t);
  // The business gives the payroll menu to its cashier as well.
  b.store.state.businesses.find((x) => x.id === BIZ).businessDashboardAccess = {
    humanResources: { id: 'ID_BD_PARENT_HUMAN_RESOURCES', items: [{ id: 'ID_BD_HR_PAYROLL_MANAGEMENT', allocation: ['SUPER_ADMIN', 'CASHIER'] }] },
  };
  const rows = [
    { name: 'the cashier, now allocated', who: 'cashier', employeeId: COOK, status: 200 },
    { name: 'the cook, never allocated', who: 'kitchen', employeeId: CASHIER, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'payrolls', { token: await token(row.who), body: payroll({ employeeId: row.employeeId }) });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
});

test('shifts are kept by attendance managers; a shift past midnight has its hours', async (t) => {
  const { b, token } = await withBackend(t);
  const admin = await token('sysadmin');
  b.store.state.users.find((u) => u.userId === 'sysadmin').allowedBusinessIds = [BIZ];
  const rows = [
    { name: 'a night shift', who: 'sysadmin', body: { name: 'Night', startTime: '22:00', endTime: '06:30', gracePeriod: 10 }, status: 200, hours: 9 },
    { name: 'a day shift', who: 'sysadmin', body: { name: 'Day', startTime: '09:00', endTime: '17:00' }, status: 200, hours: 8 },
    { name: 'the owner, a part hour counted whole', who: 'owner', body: { name: 'Late', startTime: '09:00', endTime: '17:30' }, status: 200, hours: 9 },
    { name: 'a grace period past its limit', who: 'owner', body: { name: 'Slack', startTime: '09:00', endTime: '17:00', gracePeriod: 300 }, status: 422 },
    { name: 'another business\'s owner', who: 'other', body: { name: 'Theirs', startTime: '09:00', endTime: '17:00' }, status: 403 },
    { name: 'the same start and end', who: 'sysadmin', body: { name: 'Zero', startTime: '09:00', endTime: '09:00' }, status: 422 },
    { name: 'a time that is none', who: 'sysadmin', body: { name: 'Bad', startTime: '9:00', endTime: '25:00' }, status: 422 },
    { name: 'the cashier keeps shifts', who: 'cashier', body: { name: 'Mine', startTime: '09:00', endTime: '17:00' }, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'shifts', { token: row.who === 'sysadmin' ? admin : await token(row.who), body: { businessId: BIZ, ...row.body } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.hours !== undefined) assert.equal(r.body.data.shiftHours, row.hours, row.name);
  }
  const read = await b.call('GET', `shifts?businessId=${BIZ}`, { token: await token('cashier') });
  assert.deepEqual(read.body.data.map((s) => s.name).sort(), ['Day', 'Late', 'Night']);

  const late = read.body.data.find((s) => s.name === 'Late');
  const edits = [
    { name: 'the cashier edits one', who: 'cashier', id: late.id, body: { name: 'Mine', startTime: '10:00', endTime: '18:00' }, status: 403 },
    { name: 'another business\'s owner edits one', who: 'other', id: late.id, body: { name: 'Theirs', startTime: '10:00', endTime: '18:00' }, status: 403 },
    { name: 'a shift that is none', who: 'owner', id: 'no-such-shift', body: { name: 'Ghost', startTime: '10:00', endTime: '18:00' }, status: 404 },
    { name: 'the owner moves it past midnight', who: 'owner', id: late.id, body: { name: 'Late', startTime: '18:00', endTime: '02:15' }, status: 200, hours: 9 },
  ];
  for (const row of edits) {
    const r = await b.call('PUT', `shifts/${row.id}`, { token: await token(row.who), body: { businessId: BIZ, ...row.body } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.hours !== undefined) assert.equal(r.body.data.shiftHours, row.hours, row.name);
  }
  const after = (await b.call('GET', `shifts?businessId=${BIZ}`, { token: await token('owner') })).body.data.find((s) => s.id === late.id);
  assert.deepEqual([after.name, after.startTime, after.endTime, after.createdDate], ['Late', '18:00', '02:15', late.createdDate]);
});
