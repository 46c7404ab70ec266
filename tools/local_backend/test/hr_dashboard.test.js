'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// 2026-12-20 at 20:30 UTC is already the 21st in Karachi: "today" is the business's day.
function seed(b) {
  b.clock.now = Date.parse('2026-12-20T20:30:00Z');
  const day = (id, employeeId, attendanceDate, over = {}) => ({
    id, businessId: BIZ, employeeId, attendanceDate, status: 'Checked Out', checkIn: '2026-12-01T04:00:00.000Z', madeAt: `2026-12-${attendanceDate.slice(6)}T05:00:00.000Z`, ...over,
  });
  b.store.state.attendances = [
    day('t1', 'usr-cashier-002', '20261221', { status: 'Checked In', isLate: true }),
    day('t2', 'usr-kitchen-004', '20261221'),
    day('t3', 'usr-rider-005', '20261221', { status: 'Absent', checkIn: null, isAbsent: true }),
    day('t4', 'usr-packer-009', '20261221', { status: 'On Leave', checkIn: null }),
    day('y1', 'usr-cashier-002', '20261220', { isLate: true, overtimeHours: 2 }),
    day('n1', 'usr-cashier-002', '20261130', { isLate: true, overtimeHours: 5 }), // last month
    day('o1', 'usr-other-003', '20261221', { businessId: 'biz-other-002' }),
  ];
  b.store.state.leaves = [
    { id: 'l1', businessId: BIZ, employeeId: 'usr-cashier-002', status: 'PENDING', leaveType: 'Casual Leave', first: '2026-12-28', leaveDays: 2 },
    { id: 'l2', businessId: BIZ, employeeId: 'usr-cashier-002', status: 'APPROVED', leaveType: 'Casual Leave', first: '2026-12-24', leaveDays: 3 },
    { id: 'l3', businessId: BIZ, employeeId: 'usr-kitchen-004', status: 'APPROVED', leaveType: 'Sick Leave', first: '2026-12-02', leaveDays: 1 },
    { id: 'l4', businessId: BIZ, employeeId: 'usr-kitchen-004', status: 'REJECTED', leaveType: 'Sick Leave', first: '2026-12-05', leaveDays: 2 },
  ];
  b.store.state.leaveBalances = [
    { id: 'b1', businessId: BIZ, employeeId: 'usr-cashier-002', leaveType: 'Casual Leave', year: 2026, totalLeaves: 10, carryForwardLeaves: 1 },
  ];
  b.store.state.payrolls = [
    { id: 'p1', businessId: BIZ, employeeId: 'usr-cashier-002', monthKey: '2026-12', netSalary: 46750 },
    { id: 'p2', businessId: BIZ, employeeId: 'usr-kitchen-004', monthKey: '2026-12', netSalary: 30000 },
    { id: 'p3', businessId: BIZ, employeeId: 'usr-kitchen-004', monthKey: '2026-11', netSalary: 30000 },
  ];
}

test('the HR summary counts the business\'s day and month in its own zone, for the whole business or one person', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  seed(b);
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const rows = [
    { name: 'the whole business', who: owner, q: '', status: 200,
      want: { present: 2, absent: 1, onLeave: 1, late: 2, overtimeHours: 2, pending: 1, approved: 2, rejected: 1, payrolls: 2, amount: 76750, chart: 30, recent: 6, upcoming: ['l2'], available: 6 } },
    { name: 'the cashier, their own', who: cashier, q: '&employeeId=usr-cashier-002', status: 200,
      want: { present: 2, absent: 0, onLeave: 0, late: 2, overtimeHours: 2, pending: 1, approved: 1, rejected: 0, payrolls: 1, amount: 46750, chart: 7, recent: 3, upcoming: ['l2'], available: 6, employees: 1 } },
    { name: 'the owner, the cook alone', who: owner, q: '&employeeId=usr-kitchen-004', status: 200,
      want: { present: 1, absent: 0, onLeave: 0, late: 0, overtimeHours: 0, pending: 0, approved: 1, rejected: 1, payrolls: 1, amount: 30000, chart: 7, recent: 1, upcoming: [], available: 0, employees: 1 } },
    { name: 'the cashier, the whole business', who: cashier, q: '', status: 403 },
    { name: 'the cashier, the cook', who: cashier, q: '&employeeId=usr-kitchen-004', status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `hr/dashboard-summary?businessId=${BIZ}${row.q}`, { token: row.who });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (!row.want) continue;
    const d = r.body.data;
    const w = row.want;
    assert.deepEqual([d.attendanceStats.present, d.attendanceStats.absent, d.attendanceStats.onLeave, d.attendanceStats.late, d.attendanceStats.overtimeHours],
      [w.present, w.absent, w.onLeave, w.late, w.overtimeHours], `${row.name}: attendance`);
    assert.deepEqual([d.leaveStats.pending, d.leaveStats.approved, d.leaveStats.rejected], [w.pending, w.approved, w.rejected], `${row.name}: leave`);
    assert.deepEqual([d.payrollStats.totalThisMonth, d.payrollStats.totalAmountThisMonth], [w.payrolls, w.amount], `${row.name}: payroll`);
    assert.equal(d.attendanceChartData.length, w.chart, `${row.name}: chart days`);
    assert.equal(d.attendanceChartData.at(-1).title, '21/12', `${row.name}: the chart ends on the business's today`);
    assert.equal(d.recentAttendance.length, w.recent, `${row.name}: recent`);
    assert.ok(d.recentAttendance.every((a) => a.businessId === BIZ), `${row.name}: no other business's days`);
    assert.deepEqual(d.upcomingLeaves.map((l) => l.id), w.upcoming, `${row.name}: upcoming`);
    assert.equal(d.leaveStats.totalAvailableLeaves, w.available, `${row.name}: 10 + 1 carried - 3 approved - 2 pending`);
    if (w.employees) assert.equal(d.employeeCount, w.employees, row.name);
  }
  const whole = await b.call('GET', `hr/dashboard-summary?businessId=${BIZ}`, { token: owner });
  const members = b.store.state.users.filter((u) => (u.allowedBusinessIds || []).includes(BIZ)).length;
  assert.equal(whole.body.data.employeeCount, members);
  assert.equal(whole.body.data.attendanceChartData.at(-1).value, 2, 'today: the two who came in');
  const other = await b.call('GET', `hr/dashboard-summary?businessId=biz-other-002`, { token: owner });
  assert.equal(other.status, 403, 'another business');
});
