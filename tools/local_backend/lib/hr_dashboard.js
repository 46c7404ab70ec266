'use strict';
// The HR summary of a business in one reply: head count, attendance of today and of this month,
// the attendance trend, the most recent days, leave figures and lists, leave balances and this
// month's payroll. Days are the business's own (its zone), as the attendance records are kept.
//
// The whole business's summary is for the people who manage its HR (any of the HR menus); a
// member of staff reads only their own, which is also what `employeeId` naming them gives.

const { HttpError } = require('./http_util');
const { ATTENDANCE_MENU, LEAVE_MENU, PAYROLL_MENU, mayManage } = require('./hr_rights');
const { zonedDate } = require('./hr_records');
const { leaveStateOf } = require('./leave_states');
const { addDays } = require('./wall_clock');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const keyOf = (isoDate) => isoDate.replace(/-/g, '');
const PRESENT = new Set(['present', 'checked in', 'checked out', 'pending', 'late']);

function addHrDashboardRoutes(router, { store, authenticate, requireMember }) {
  const list = (name) => (Array.isArray(store.state[name]) ? store.state[name] : []);

  router.add('GET', 'hr/dashboard-summary', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    const managing = [ATTENDANCE_MENU, LEAVE_MENU, PAYROLL_MENU].some((menu) => mayManage(user, business, menu));
    const asked = text(query.get('employeeId') || '');
    if (!asked && !managing) throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: ATTENDANCE_MENU });
    if (asked && asked !== user.id && !managing) throw new HttpError(403, 'FORBIDDEN', 'You may see only your own HR summary.');
    const mine = (r) => r.businessId === businessId && (!asked || r.employeeId === asked);

    const zone = (typeof business.timezone === 'string' && business.timezone.trim()) || 'UTC';
    const now = store.now();
    const today = zonedDate(now, zone);
    const todayKey = keyOf(today);
    const monthKey = todayKey.slice(0, 6);
    const days = asked ? 7 : 30;

    const attendances = list('attendances').filter(mine);
    const status = (a) => String(a.status || '').toLowerCase();
    const present = (a) => !a.isAbsent && (Boolean(a.checkIn) || PRESENT.has(status(a)));
    const distinct = (rows) => new Set(rows.map((a) => a.employeeId)).size;
    // The whole business: who is in today; one person: their days of this month.
    const counted = asked ? attendances.filter((a) => String(a.attendanceDate).startsWith(monthKey))
      : attendances.filter((a) => a.attendanceDate === todayKey);
    const count = (rows) => (asked ? rows.length : distinct(rows));
    const thisMonth = attendances.filter((a) => String(a.attendanceDate).startsWith(monthKey));
    const attendanceStats = {
      present: count(counted.filter(present)),
      absent: count(counted.filter((a) => a.isAbsent || status(a) === 'absent')),
      onLeave: count(counted.filter((a) => status(a) === 'on leave')),
      late: thisMonth.filter((a) => a.isLate || status(a) === 'late').length,
      overtimeHours: thisMonth.reduce((s, a) => s + (Number.isInteger(a.overtimeHours) ? a.overtimeHours : 0), 0),
    };
    const attendanceChartData = [];
    for (let back = days - 1; back >= 0; back -= 1) {
      const day = addDays(today, -back);
      const key = keyOf(day);
      attendanceChartData.push({ title: `${day.slice(8, 10)}/${day.slice(5, 7)}`, value: distinct(attendances.filter((a) => a.attendanceDate === key && present(a))) });
    }
    const recentAttendance = [...attendances]
      .sort((a, b) => String(b.attendanceDate).localeCompare(String(a.attendanceDate)) || (b.madeAt || '').localeCompare(a.madeAt || ''))
      .slice(0, 10);

    const leaves = list('leaves').filter(mine);
    const byState = (s) => leaves.filter((l) => leaveStateOf(l) === s);
    const decided = [...byState('APPROVED'), ...byState('REJECTED')];
    const leaveBalances = list('leaveBalances').filter(mine).map((b) => {
      // As the leave balances are read: used and pending are the requests of the person, type and year.
      const of = leaves.filter((l) => l.employeeId === b.employeeId && l.leaveType === b.leaveType && Number(String(l.first).slice(0, 4)) === b.year);
      const sum = (s) => of.filter((l) => leaveStateOf(l) === s).reduce((t, l) => t + l.leaveDays, 0);
      const availableLeaves = Math.max(0, b.totalLeaves + b.carryForwardLeaves - sum('APPROVED') - sum('PENDING'));
      return { ...b, usedLeaves: sum('APPROVED'), pendingLeaves: sum('PENDING'), availableLeaves };
    });
    const leaveStats = {
      pending: byState('PENDING').length,
      approved: byState('APPROVED').length,
      rejected: byState('REJECTED').length,
      averageLeaveDays: decided.length ? decided.reduce((t, l) => t + l.leaveDays, 0) / decided.length : 0,
      totalAvailableLeaves: leaveBalances.reduce((t, b) => t + b.availableLeaves, 0),
    };
    const upcomingLeaves = byState('APPROVED').filter((l) => String(l.first) >= today).sort((a, b) => String(a.first).localeCompare(String(b.first)));

    const payrolls = list('payrolls').filter((p) => mine(p) && p.monthKey === today.slice(0, 7));
    const payrollStats = { totalThisMonth: payrolls.length, totalAmountThisMonth: payrolls.reduce((t, p) => t + (p.netSalary || 0), 0) };
    const employeeCount = asked ? 1 : list('users').filter((u) => store.belongsTo(u, businessId) && u.status !== '02' && u.status !== '03').length;

    return {
      data: {
        attendanceStats, attendanceChartData, recentAttendance, leaveStats, upcomingLeaves,
        pendingLeaves: byState('PENDING'), leaveBalances, employeeCount, payrollStats,
      },
    };
  });
}

module.exports = { addHrDashboardRoutes };
