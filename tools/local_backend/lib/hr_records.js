'use strict';
// The HR records of a business beside attendance: work shifts, leave requests with their one
// decision, leave balances and monthly payroll.
//
// Leave: anyone of the business asks for their own leave; the leave managers (the roles of the
// HR leave menu) ask for anyone's and decide. A request starts "PENDING" whatever the body says,
// and a move keeps the state's text as it was sent ("Approved" or "APPROVED", the same state).
// While it is open (pending or under review) its person or a manager may change what it asks;
// a manager other than its person takes it under review, sends it back to pending, approves or
// rejects it; its person or a manager cancels it. An approved leave is cancelled only before its
// first day and marked taken only from that day on; a rejected, cancelled or taken request does
// not change again, and a decided one keeps the days it was decided on. Its days are counted
// here, calendar days in the business's own zone, both ends included; a half day is one date and
// holds half a day of the balance. A balance's used and pending days are never written by anyone:
// they are the approved or taken and the open requests of its person, type and year, so an
// approval counts once however often it is sent.
//
// Payroll: only the payroll managers write it, never their own; every amount is a whole number of
// currency units, at least 0, and the gross and net are worked out here from the parts. One
// record per person and month; a paid record is final.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { ATTENDANCE_MENU, LEAVE_MENU, PAYROLL_MENU, LEAVE_BALANCE_MENU, mayManage, requireManager } = require('./hr_rights');
const { wallClock, dayText } = require('./wall_clock');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const { isLeaveStateText, leaveStateKey, leaveStateOf } = require('./leave_states');
// Still open: what it asks may change, and its days are held as pending.
const OPEN_LEAVE = new Set(['PENDING', 'UNDER_REVIEW']);
// Its days are spent: used in the balance.
const SPENT_LEAVE = new Set(['APPROVED', 'TAKEN']);
const HALVES = new Set(['First Half', 'Second Half']);
// The moves a request may make, and who may make each: 'person' is the request's own person or
// a leave manager, 'decider' a leave manager who is not the request's person. Staying where it is
// (an edit of an open request) is a move too; anything not listed is refused.
const LEAVE_MOVES = {
  PENDING: { PENDING: 'person', UNDER_REVIEW: 'decider', APPROVED: 'decider', REJECTED: 'decider', CANCELLED: 'person' },
  UNDER_REVIEW: { UNDER_REVIEW: 'person', PENDING: 'decider', APPROVED: 'decider', REJECTED: 'decider', CANCELLED: 'person' },
  APPROVED: { TAKEN: 'decider', CANCELLED: 'person' },
};
// What a request holds of its balance: half a day counts half.
const heldDays = (leave) => (leave.isHalfDay === true ? 0.5 : leave.leaveDays);

const EARNINGS = ['basicSalary', 'allowances', 'hra', 'da', 'ta', 'medicalAllowance', 'bonuses', 'overtimePay', 'reimbursement'];
const DEDUCTIONS = ['deductions', 'tax', 'providentFund', 'esi', 'tds', 'professionalTax', 'loanDeduction', 'advanceDeduction'];
const MAX_AMOUNT = 1e12;

// The calendar date ("yyyy-MM-dd") of an instant on the wall clock of `timeZone` (UTC when the
// zone is empty or unknown).
function zonedDate(ms, timeZone) {
  return dayText(wallClock(ms, timeZone, 'UTC'));
}

// Calendar days from the first to the last date, both included.
function daysBetween(first, last) {
  return Math.round((Date.parse(`${last}T00:00:00Z`) - Date.parse(`${first}T00:00:00Z`)) / 86400000) + 1;
}

function isoOf(body, key, errors, { required = false } = {}) {
  const v = body[key];
  if (v === undefined || v === null || v === '') {
    if (required) errors[key] = 'is required';
    return null;
  }
  if (typeof v !== 'string' || Number.isNaN(Date.parse(v))) {
    errors[key] = 'must be an ISO-8601 date-time';
    return null;
  }
  return new Date(Date.parse(v)).toISOString();
}

function addHrRecordRoutes(router, { store, authenticate, requireMember }) {
  const list = (name) => {
    if (!Array.isArray(store.state[name])) store.state[name] = [];
    return store.state[name];
  };
  const nowIso = () => new Date(store.now()).toISOString();
  const zoneOf = (business) => (typeof business.timezone === 'string' ? business.timezone.trim() : '') || 'UTC';
  const add = (name, record) => store.commit(() => {
    list(name).push(record);
    return () => list(name).splice(list(name).indexOf(record), 1);
  });

  function businessOf(user, businessId) {
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    return requireMember(user, businessId);
  }
  function employeeOf(businessId, employeeId) {
    if (!employeeId) throw new HttpError(400, 'EMPLOYEE_ID_REQUIRED', 'Employee information is missing.');
    const employee = store.userById(employeeId);
    if (!employee || !store.belongsTo(employee, businessId)) throw validationError({ employeeId: 'is not a member of this business' });
    return employee;
  }
  const newestFirst = (rows) => [...rows].sort((a, b) => (b.createdDate || '').localeCompare(a.createdDate || '') || (b.seq || 0) - (a.seq || 0));

  // ---- shifts ----

  const HHMM = /^([01]\d|2[0-3]):[0-5]\d$/;
  function shiftFields(body, errors) {
    const name = text(body.name);
    if (!name || name.length > 60) errors.name = 'must be 1 to 60 characters';
    const startTime = text(body.startTime);
    const endTime = text(body.endTime);
    if (!HHMM.test(startTime)) errors.startTime = 'must be HH:mm';
    if (!HHMM.test(endTime)) errors.endTime = 'must be HH:mm';
    if (HHMM.test(startTime) && startTime === endTime) errors.endTime = 'must differ from the start';
    const grace = body.gracePeriod === undefined ? 0 : body.gracePeriod;
    if (!Number.isInteger(grace) || grace < 0 || grace > 240) errors.gracePeriod = 'must be 0 to 240 minutes';
    let shiftHours = 0;
    if (HHMM.test(startTime) && HHMM.test(endTime)) {
      const mins = (t) => Number(t.slice(0, 2)) * 60 + Number(t.slice(3));
      const span = (mins(endTime) - mins(startTime) + 1440) % 1440; // past midnight when the end is earlier
      // A part hour counts as a whole one, as the shift form works it out (09:00 to 17:30 is 9).
      shiftHours = Math.ceil(span / 60);
    }
    return { name, startTime, endTime, gracePeriod: Number.isInteger(grace) ? grace : 0, shiftHours };
  }

  router.add('GET', 'shifts', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    businessOf(user, businessId);
    return paginate(newestFirst(list('shifts').filter((s) => s.businessId === businessId)), query);
  });

  router.add('POST', 'shifts', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    requireManager(user, businessOf(user, businessId), ATTENDANCE_MENU);
    const errors = {};
    const fields = shiftFields(body, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const shift = { id: crypto.randomUUID(), createdDate: nowIso(), ...fields, businessId, seq: list('shifts').length + 1 };
    add('shifts', shift);
    return { data: shift };
  });

  router.add('PUT', 'shifts/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    requireManager(user, businessOf(user, businessId), ATTENDANCE_MENU);
    const current = list('shifts').find((s) => s.id === params.id && s.businessId === businessId);
    if (!current) throw new HttpError(404, 'SHIFT_NOT_FOUND', 'Shift not found.');
    const errors = {};
    const fields = shiftFields(body, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    return { data: store.replaceRecord('shifts', current, { ...current, ...fields }) };
  });

  // ---- leave ----

  // The request's first and last dates in the business's zone and its days, or errors.
  function leaveSpan(body, business, errors) {
    const start = isoOf(body, 'startDate', errors, { required: true });
    const end = isoOf(body, 'endDate', errors, { required: true });
    if (!start || !end) return null;
    const first = zonedDate(Date.parse(start), zoneOf(business));
    const last = zonedDate(Date.parse(end), zoneOf(business));
    if (last < first) {
      errors.endDate = 'is before the start';
      return null;
    }
    const days = daysBetween(first, last);
    if (days > 366) {
      errors.endDate = 'is more than a year after the start';
      return null;
    }
    return { start, end, first, last, days };
  }

  const overlaps = (a, b) => a.first <= b.last && b.first <= a.last;

  function leaveFields(body, business, errors) {
    const leaveType = text(body.leaveType);
    if (!leaveType || leaveType.length > 60) errors.leaveType = 'must be 1 to 60 characters';
    const reason = typeof body.reason === 'string' ? body.reason.trim() : '';
    if (reason.length > 1000) errors.reason = 'must be at most 1000 characters';
    const isHalfDay = body.isHalfDay === true;
    let halfDayType = null;
    if (isHalfDay) {
      halfDayType = text(body.halfDayType) || 'First Half';
      if (!HALVES.has(halfDayType)) errors.halfDayType = 'must be "First Half" or "Second Half"';
    }
    const span = leaveSpan(body, business, errors);
    if (span && isHalfDay && span.first !== span.last) {
      errors.endDate = 'must be the start date for a half day';
    }
    if (span) span.held = isHalfDay ? 0.5 : span.days;
    const optional = (key, max) => (typeof body[key] === 'string' && body[key].trim() ? body[key].trim().slice(0, max) : null);
    return {
      leaveType, reason, span, isHalfDay, halfDayType,
      note: typeof body.note === 'string' ? body.note.slice(0, 500) : '',
      emergencyContact: optional('emergencyContact', 200), handoverNotes: optional('handoverNotes', 1000),
    };
  }

  // The asked fields of a request as they would be stored.
  const askedOf = (f) => ({
    leaveType: f.leaveType, reason: f.reason, startDate: f.span.start, endDate: f.span.end, first: f.span.first, last: f.span.last,
    leaveDays: f.span.days, isHalfDay: f.isHalfDay, halfDayType: f.halfDayType, note: f.note,
    emergencyContact: f.emergencyContact, handoverNotes: f.handoverNotes,
  });
  // Whether `asked` differs from what the request holds (its instants may differ within a day).
  const ASKED_KEYS = ['leaveType', 'reason', 'first', 'last', 'isHalfDay', 'halfDayType', 'note', 'emergencyContact', 'handoverNotes'];
  const changesAsked = (current, asked) => ASKED_KEYS.some((k) => (current[k] ?? null) !== (asked[k] ?? null)
    && !(k === 'isHalfDay' && !!current[k] === !!asked[k]) && !(k === 'note' && (current[k] || '') === (asked[k] || '')));

  function refuseOverlap(businessId, employeeId, span, exceptId) {
    const clash = list('leaves').find((l) => l.id !== exceptId && l.businessId === businessId && l.employeeId === employeeId
      && (OPEN_LEAVE.has(leaveStateOf(l)) || SPENT_LEAVE.has(leaveStateOf(l))) && overlaps(l, span));
    if (clash) throw new HttpError(409, 'LEAVE_OVERLAPS', 'Leave request overlaps with an existing leave request');
  }

  function balanceFigures(balance) {
    const counted = list('leaves').filter((l) => l.businessId === balance.businessId && l.employeeId === balance.employeeId
      && l.leaveType === balance.leaveType && Number(String(l.first).slice(0, 4)) === balance.year);
    const sum = (states) => counted.filter((l) => states.has(leaveStateOf(l))).reduce((s, l) => s + heldDays(l), 0);
    const usedLeaves = sum(SPENT_LEAVE);
    const pendingLeaves = sum(OPEN_LEAVE);
    const availableLeaves = Math.max(0, balance.totalLeaves + balance.carryForwardLeaves - usedLeaves - pendingLeaves);
    return { ...balance, usedLeaves, pendingLeaves, availableLeaves };
  }

  function refuseOverBalance(businessId, employeeId, leaveType, span, exceptDays = 0) {
    const balance = list('leaveBalances').find((b) => b.businessId === businessId && b.employeeId === employeeId
      && b.leaveType === leaveType && b.year === Number(span.first.slice(0, 4)));
    if (balance && balanceFigures(balance).availableLeaves + exceptDays < span.held) {
      throw new HttpError(422, 'LEAVE_BALANCE_EXCEEDED', 'Not enough leave left of this type', { leaveType, available: balanceFigures(balance).availableLeaves });
    }
  }

  router.add('GET', 'leaves', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    const business = businessOf(user, businessId);
    const managing = mayManage(user, business, LEAVE_MENU);
    const asked = text(query.get('employeeId') || '');
    if (!managing && asked && asked !== user.id) throw new HttpError(403, 'FORBIDDEN', 'You may see only your own leave.');
    const employee = managing ? asked : user.id;
    const status = leaveStateKey(query.get('status') || '');
    const found = list('leaves').filter((l) => l.businessId === businessId && (!employee || l.employeeId === employee) && (!status || leaveStateOf(l) === status));
    return paginate(newestFirst(found), query);
  });

  router.add('GET', 'leaves/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const leave = list('leaves').find((l) => l.id === params.id);
    if (!leave || !store.belongsTo(user, leave.businessId)) throw new HttpError(404, 'LEAVE_NOT_FOUND', 'Leave request not found.');
    const business = store.businessById(leave.businessId);
    if (leave.employeeId !== user.id && !mayManage(user, business, LEAVE_MENU)) throw new HttpError(404, 'LEAVE_NOT_FOUND', 'Leave request not found.');
    return { data: leave };
  });

  router.add('POST', 'leaves', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const business = businessOf(user, businessId);
    const employeeId = text(body.employeeId);
    if (employeeId && employeeId !== user.id) requireManager(user, business, LEAVE_MENU);
    const employee = employeeOf(businessId, employeeId);
    const errors = {};
    const fields = leaveFields(body, business, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    refuseOverlap(businessId, employeeId, fields.span, null);
    refuseOverBalance(businessId, employeeId, fields.leaveType, fields.span);
    const leave = {
      id: crypto.randomUUID(), createdDate: nowIso(), businessId, employeeId, employeeName: employee.name || '',
      ...askedOf(fields), status: 'PENDING',
      approvedBy: null, approvedDate: null, rejectionReason: null, attachmentUrl: null, approvers: [], currentApprovalLevel: 0,
      isCarryForward: false, requestedBy: user.id, seq: list('leaves').length + 1,
    };
    add('leaves', leave);
    return { data: leave };
  });

  router.add('PUT', 'leaves/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const business = businessOf(user, businessId);
    const current = list('leaves').find((l) => l.id === params.id && l.businessId === businessId);
    const managing = mayManage(user, business, LEAVE_MENU);
    const own = current && current.employeeId === user.id;
    if (!current || (!own && !managing)) throw new HttpError(404, 'LEAVE_NOT_FOUND', 'Leave request not found.');
    // The state asked for, kept as it was written; none asked: it stays.
    const written = text(body.status) || current.status;
    const status = leaveStateKey(written);
    if (!isLeaveStateText(written)) throw validationError({ status: 'is not a leave status' });
    const from = leaveStateOf(current);
    const who = (LEAVE_MOVES[from] || {})[status];
    if (!who) {
      throw new HttpError(409, 'LEAVE_ALREADY_DECIDED', `This leave request is already ${from.toLowerCase().replace('_', ' ')}`);
    }
    if (who === 'decider') {
      requireManager(user, business, LEAVE_MENU);
      if (own) throw new HttpError(403, 'SELF_APPROVAL', 'You cannot decide your own leave request');
    }
    const next = { ...current, status: written };
    const errors = {};
    const fields = leaveFields({ ...current, ...body }, business, errors);
    if (OPEN_LEAVE.has(from)) {
      // Open: what it asks may change with the move, checked as a new request would be.
      if (Object.keys(errors).length) throw validationError(errors);
      Object.assign(next, askedOf(fields));
      if (status !== 'REJECTED' && status !== 'CANCELLED') {
        refuseOverlap(businessId, current.employeeId, fields.span, current.id);
        refuseOverBalance(businessId, current.employeeId, fields.leaveType, fields.span,
          fields.leaveType === current.leaveType && fields.span.first.slice(0, 4) === String(current.first || '').slice(0, 4) ? heldDays(current) : 0);
      }
    } else {
      // Approved: its days were decided on and stay; it is taken from its first day, cancelled
      // only before it.
      if (Object.keys(errors).length || changesAsked(current, askedOf(fields))) {
        throw new HttpError(409, 'LEAVE_ALREADY_DECIDED', 'This leave request is already approved: its days cannot change');
      }
      const today = zonedDate(store.now(), zoneOf(business));
      if (status === 'TAKEN' && today < current.first) {
        throw new HttpError(409, 'LEAVE_NOT_STARTED', 'This leave has not started yet');
      }
      if (status === 'CANCELLED' && today >= current.first) {
        throw new HttpError(409, 'LEAVE_STARTED', 'This leave has already started');
      }
    }
    if (status === 'APPROVED' || status === 'REJECTED') {
      next.approvedBy = user.id;
      next.approvedDate = nowIso();
      if (status === 'REJECTED') next.rejectionReason = text(body.rejectionReason).slice(0, 500) || null;
    }
    return { data: store.replaceRecord('leaves', current, next) };
  });

  // ---- leave balances ----

  function balanceFields(body, errors) {
    const days = (key) => {
      const v = body[key] === undefined ? 0 : body[key];
      if (typeof v !== 'number' || !Number.isFinite(v) || v < 0 || v > 366 || !Number.isInteger(v * 2)) {
        errors[key] = 'must be 0 to 366 days in halves';
        return 0;
      }
      return v;
    };
    return { totalLeaves: days('totalLeaves'), carryForwardLeaves: days('carryForwardLeaves'), note: typeof body.note === 'string' ? body.note.slice(0, 500) : null };
  }

  router.add('GET', 'leave-balances', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    const business = businessOf(user, businessId);
    const managing = mayManage(user, business, LEAVE_MENU) || mayManage(user, business, LEAVE_BALANCE_MENU);
    const asked = text(query.get('employeeId') || '');
    if (!managing && asked && asked !== user.id) throw new HttpError(403, 'FORBIDDEN', 'You may see only your own leave.');
    const employee = managing ? asked : user.id;
    const found = list('leaveBalances').filter((b) => b.businessId === businessId && (!employee || b.employeeId === employee));
    return paginate(newestFirst(found).map(balanceFigures), query);
  });

  // One balance: its person, or whoever manages leave or balances in its business; to anyone
  // else it does not exist.
  router.add('GET', 'leave-balances/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const balance = list('leaveBalances').find((b) => b.id === params.id);
    if (!balance || !store.belongsTo(user, balance.businessId)) throw new HttpError(404, 'LEAVE_BALANCE_NOT_FOUND', 'Leave balance not found.');
    const business = store.businessById(balance.businessId);
    const managing = mayManage(user, business, LEAVE_MENU) || mayManage(user, business, LEAVE_BALANCE_MENU);
    if (balance.employeeId !== user.id && !managing) throw new HttpError(404, 'LEAVE_BALANCE_NOT_FOUND', 'Leave balance not found.');
    return { data: balanceFigures(balance) };
  });

  router.add('POST', 'leave-balances', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const business = businessOf(user, businessId);
    requireManager(user, business, LEAVE_BALANCE_MENU);
    const employeeId = text(body.employeeId);
    const employee = employeeOf(businessId, employeeId);
    const errors = {};
    const fields = balanceFields(body, errors);
    const leaveType = text(body.leaveType);
    if (!leaveType || leaveType.length > 60) errors.leaveType = 'must be 1 to 60 characters';
    const year = Number.isInteger(body.year) ? body.year : Number(zonedDate(store.now(), zoneOf(business)).slice(0, 4));
    if (year < 2000 || year > 2100) errors.year = 'must be a year';
    if (Object.keys(errors).length) throw validationError(errors);
    if (list('leaveBalances').some((b) => b.businessId === businessId && b.employeeId === employeeId && b.leaveType === leaveType && b.year === year)) {
      throw new HttpError(409, 'LEAVE_BALANCE_EXISTS', 'This employee already has a balance of this leave type for the year');
    }
    const balance = {
      id: crypto.randomUUID(), createdDate: nowIso(), employeeId, employeeName: employee.name || '', businessId, leaveType, year,
      ...fields, accrualRate: 0, accrualFrequency: 'Monthly', lastUpdated: nowIso(), updatedBy: user.id, seq: list('leaveBalances').length + 1,
    };
    add('leaveBalances', balance);
    return { data: balanceFigures(balance) };
  });

  router.add('PUT', 'leave-balances/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    requireManager(user, businessOf(user, businessId), LEAVE_BALANCE_MENU);
    const current = list('leaveBalances').find((b) => b.id === params.id && b.businessId === businessId);
    if (!current) throw new HttpError(404, 'LEAVE_BALANCE_NOT_FOUND', 'Leave balance not found.');
    const errors = {};
    const fields = balanceFields({ ...current, ...body }, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const next = store.replaceRecord('leaveBalances', current, { ...current, ...fields, lastUpdated: nowIso(), updatedBy: user.id });
    return { data: balanceFigures(next) };
  });

  // ---- payroll ----

  function payrollFields(body, business, errors) {
    const amounts = {};
    for (const key of [...EARNINGS, ...DEDUCTIONS]) {
      const v = body[key] === undefined || body[key] === null ? 0 : body[key];
      if (!Number.isInteger(v) || v < 0 || v > MAX_AMOUNT) errors[key] = 'must be a whole amount of at least 0';
      else amounts[key] = v;
    }
    if (!(amounts.basicSalary > 0) && !errors.basicSalary) errors.basicSalary = 'must be above 0';
    const month = isoOf(body, 'salaryMonth', errors, { required: true });
    const monthKey = month ? zonedDate(Date.parse(month), zoneOf(business)).slice(0, 7) : '';
    const days = {};
    for (const key of ['workingDays', 'presentDays', 'absentDays']) {
      const v = body[key] === undefined || body[key] === null ? 0 : body[key];
      if (!Number.isInteger(v) || v < 0 || v > 31) errors[key] = 'must be 0 to 31 days';
      else days[key] = v;
    }
    if (days.presentDays > days.workingDays) errors.presentDays = 'is more than the working days';
    const overtimeHours = body.overtimeHours === undefined || body.overtimeHours === null ? 0 : body.overtimeHours;
    if (!Number.isInteger(overtimeHours) || overtimeHours < 0 || overtimeHours > 744) errors.overtimeHours = 'must be whole hours of at least 0';
    const grossSalary = EARNINGS.reduce((s, k) => s + (amounts[k] || 0), 0);
    const totalDeductions = DEDUCTIONS.reduce((s, k) => s + (amounts[k] || 0), 0);
    return {
      ...amounts, ...days, overtimeHours, salaryMonth: month, monthKey, grossSalary,
      netSalary: Math.max(0, grossSalary - totalDeductions),
      note: typeof body.note === 'string' ? body.note.slice(0, 500) : null,
      paymentMethod: text(body.paymentMethod).slice(0, 40) || null,
      transactionId: text(body.transactionId).slice(0, 80) || null,
    };
  }

  function readablePayroll(user, record) {
    const business = store.businessById(record.businessId);
    return store.belongsTo(user, record.businessId) && (record.employeeId === user.id || mayManage(user, business, PAYROLL_MENU));
  }

  router.add('GET', 'payrolls', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    const business = businessOf(user, businessId);
    const managing = mayManage(user, business, PAYROLL_MENU);
    const asked = text(query.get('employeeId') || '');
    if (!managing && asked && asked !== user.id) throw new HttpError(403, 'FORBIDDEN', 'You may see only your own payroll.');
    const employee = managing ? asked : user.id;
    const found = list('payrolls').filter((p) => p.businessId === businessId && (!employee || p.employeeId === employee));
    return paginate(newestFirst(found), query);
  });

  router.add('GET', 'payrolls/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const record = list('payrolls').find((p) => p.id === params.id);
    if (!record || !readablePayroll(user, record)) throw new HttpError(404, 'PAYROLL_NOT_FOUND', 'Payroll not found.');
    return { data: record };
  });

  function paidFields(body, current) {
    const status = text(body.paidStatus).toUpperCase() || 'PENDING';
    if (status !== 'PENDING' && status !== 'PAID') throw validationError({ paidStatus: 'must be PENDING or PAID' });
    if (status === 'PAID') return { paidStatus: 'PAID', paymentDate: (current && current.paymentDate) || nowIso() };
    return { paidStatus: 'PENDING', paymentDate: null };
  }

  router.add('POST', 'payrolls', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const business = businessOf(user, businessId);
    requireManager(user, business, PAYROLL_MENU);
    const employeeId = text(body.employeeId);
    const employee = employeeOf(businessId, employeeId);
    if (employeeId === user.id) throw new HttpError(403, 'SELF_PAYROLL', 'You cannot write your own payroll');
    const errors = {};
    const fields = payrollFields(body, business, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    if (list('payrolls').some((p) => p.businessId === businessId && p.employeeId === employeeId && p.monthKey === fields.monthKey)) {
      throw new HttpError(409, 'PAYROLL_EXISTS', 'Payroll for this employee and month already exists');
    }
    const record = {
      id: crypto.randomUUID(), createdDate: nowIso(), employeeId, employeeName: employee.name || '', businessId, ...fields,
      ...paidFields(body, null), payslipUrl: null, approvedBy: user.id, approvedDate: nowIso(), components: [], seq: list('payrolls').length + 1,
    };
    add('payrolls', record);
    return { data: record };
  });

  router.add('PUT', 'payrolls/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const business = businessOf(user, businessId);
    requireManager(user, business, PAYROLL_MENU);
    const current = list('payrolls').find((p) => p.id === params.id && p.businessId === businessId);
    if (!current) throw new HttpError(404, 'PAYROLL_NOT_FOUND', 'Payroll not found.');
    if (current.employeeId === user.id) throw new HttpError(403, 'SELF_PAYROLL', 'You cannot write your own payroll');
    if (current.paidStatus === 'PAID') throw new HttpError(409, 'PAYROLL_PAID', 'A paid payroll cannot be changed');
    const errors = {};
    const fields = payrollFields({ ...current, ...body }, business, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    if (list('payrolls').some((p) => p !== current && p.businessId === businessId && p.employeeId === current.employeeId && p.monthKey === fields.monthKey)) {
      throw new HttpError(409, 'PAYROLL_EXISTS', 'Payroll for this employee and month already exists');
    }
    return { data: store.replaceRecord('payrolls', current, { ...current, ...fields, ...paidFields(body, current) }) };
  });
}

module.exports = { addHrRecordRoutes, zonedDate, daysBetween };
