'use strict';
// A business's attendance records. The people who run the business read everyone's; a member of
// staff reads only their own (an "employeeId" naming someone else is refused, never answered).
// Anyone of the business checks themselves in and out; only the attendance managers (the roles
// of the HR attendance menu) write someone else's record, and nobody regularises their own.
//
// The times a device sends are its word: they are kept as sent, and the server's own moment of
// each check-in and check-out is stamped beside them. Work hours are worked out here, never taken
// from the device. One open check-in per person and business: a second one while the first is
// open is refused, so a double click or a retried request cannot open two days.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { ATTENDANCE_MENU, mayManage } = require('./hr_rights');
const { wallClock, dayText, addDays } = require('./wall_clock');
const { ATTENDANCE_FOLDER, businessPictureKey, uploadOf } = require('./uploads');
const { mayWatch, shiftStateOf } = require('./staff_presence');
const { leaveStateOf } = require('./leave_states');

const MANAGING_ROLES = new Set([
  'SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'SALES_MANAGER', 'INVENTORY_MANAGER', 'SYSTEM_ADMIN',
]);
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const STATUSES = new Set(['Checked In', 'Checked Out', 'Pending', 'On Leave', 'Present', 'Absent', 'Late']);
const OWN_STATUSES_IN = new Set(['Checked In', 'Pending']);
const OWN_STATUSES_OUT = new Set(['Checked Out', 'Pending']);
// "latitude,longitude" as the program writes it.
const POSITION = /^-?\d{1,2}(\.\d+)?,-?\d{1,3}(\.\d+)?$/;

function dayKeyValid(day) {
  if (!/^\d{8}$/.test(day)) return false;
  const y = Number(day.slice(0, 4));
  const m = Number(day.slice(4, 6));
  const d = Number(day.slice(6, 8));
  const date = new Date(Date.UTC(y, m - 1, d));
  return date.getUTCFullYear() === y && date.getUTCMonth() === m - 1 && date.getUTCDate() === d;
}

// "2026-12-20" as the day key "20261220"; nothing when absent; refused when it is no day.
// An end of a listed range: a day, or a local date-time without a zone, of which the day counts
// (both ends included).
function dayOfRange(v, key) {
  const raw = text(v || '');
  if (!raw) return null;
  const m = /^(\d{4})-(\d{2})-(\d{2})(?:T([01]\d|2[0-3]):[0-5]\d(?::[0-5]\d(?:\.\d{1,6})?)?)?$/.exec(raw);
  const day = m ? `${m[1]}${m[2]}${m[3]}` : '';
  if (!dayKeyValid(day)) {
    throw new HttpError(422, 'VALIDATION_ERROR', `${key} is yyyy-MM-dd or a local date-time.`, { [key]: 'yyyy-MM-dd or yyyy-MM-ddTHH:mm:ss' });
  }
  return day;
}

// An ISO moment (or null); `errors` names a field that is neither.
function moment(body, key, errors, { required = false } = {}) {
  const v = body[key];
  if (v === undefined || v === null) {
    if (required) errors[key] = 'is required';
    return null;
  }
  if (typeof v !== 'string' || Number.isNaN(Date.parse(v))) {
    errors[key] = 'must be an ISO-8601 date-time';
    return null;
  }
  return new Date(Date.parse(v)).toISOString();
}

function position(body, key, errors) {
  const v = body[key];
  if (v === undefined || v === null || v === '') return null;
  if (typeof v !== 'string' || !POSITION.test(v.trim())) {
    errors[key] = 'must be "latitude,longitude"';
    return null;
  }
  return v.trim();
}

function breaksOf(body, errors) {
  if (body.breakTimes === undefined || body.breakTimes === null) return [];
  if (!Array.isArray(body.breakTimes) || body.breakTimes.length > 20 || !body.breakTimes.every(isPlainObject)) {
    errors.breakTimes = 'must be a list of at most 20 breaks';
    return [];
  }
  return body.breakTimes.map((b, i) => {
    const e = {};
    const start = moment(b, 'breakStart', e);
    const end = moment(b, 'breakEnd', e);
    if (start && end && end < start) e.breakEnd = 'is before the start';
    if (Object.keys(e).length) errors[`breakTimes[${i}]`] = Object.values(e).join('; ');
    return { breakStart: start, breakEnd: end, breakType: text(b.breakType) || null, note: typeof b.note === 'string' ? b.note.slice(0, 200) : null };
  });
}

// Whole minutes between check-in and check-out, less the closed breaks, as hours.
function workHoursOf(record) {
  if (!record.checkIn || !record.checkOut) return null;
  let minutes = Math.floor((Date.parse(record.checkOut) - Date.parse(record.checkIn)) / 60000);
  for (const b of record.breakTimes || []) {
    if (b.breakStart && b.breakEnd) minutes -= Math.floor((Date.parse(b.breakEnd) - Date.parse(b.breakStart)) / 60000);
  }
  return Math.max(0, minutes) / 60;
}

// Whether `day` is the business's day of a check-in at `checkIn`: the calendar day of its zone,
// or the day before while it is still morning there (a shift that began the evening before and
// runs past midnight is kept under the day it began). A business without a zone is not checked;
// a zone the server does not know is read as UTC, as the other HR records read it.
function dayOfCheckIn(day, checkIn, zone) {
  if (!zone) return true;
  const clock = wallClock(Date.parse(checkIn), zone, 'UTC');
  const own = dayText(clock);
  if (day === own.replace(/-/g, '')) return true;
  return day === addDays(own, -1).replace(/-/g, '') && clock.hour < 12;
}

function shiftOf(body) {
  const s = isPlainObject(body.shiftInfo) ? body.shiftInfo : {};
  const whole = (v) => (Number.isInteger(v) && v >= 0 ? v : 0);
  return {
    id: text(s.id), createdDate: typeof s.createdDate === 'string' ? s.createdDate : null, name: text(s.name).slice(0, 60),
    startTime: text(s.startTime), endTime: text(s.endTime), shiftHours: whole(s.shiftHours), gracePeriod: whole(s.gracePeriod), businessId: text(s.businessId),
  };
}

function addAttendanceRoutes(router, { store, authenticate, requireMember }) {
  const records = () => {
    if (!Array.isArray(store.state.attendances)) store.state.attendances = [];
    return store.state.attendances;
  };
  const nowIso = () => new Date(store.now()).toISOString();
  // A mark's photo: one this server keeps as an attendance photo of that person in the business,
  // named by the address it serves it at; none when absent.
  function photo(body, key, errors, { businessId, employeeId, host }) {
    const v = body[key];
    if (v === undefined || v === null || v === '') return null;
    const found = businessPictureKey(store, businessId, ATTENDANCE_FOLDER, v, host);
    const upload = found !== null ? uploadOf(store, businessId, ATTENDANCE_FOLDER, found) : null;
    if (!upload || upload.person !== employeeId) {
      errors[key] = 'is not an attendance photo of this person kept here';
      return null;
    }
    return v;
  }
  const publicRecord = (r) => r;

  function scope(user, businessId) {
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    return { business, managing: mayManage(user, business, ATTENDANCE_MENU) };
  }

  function employeeOf(businessId, employeeId) {
    const employee = store.userById(employeeId);
    if (!employee || !store.belongsTo(employee, businessId)) {
      throw validationError({ employeeId: 'is not a member of this business' });
    }
    return employee;
  }

  function readable(user, record) {
    const managing = MANAGING_ROLES.has(String(user.role || '').toUpperCase());
    return managing || record.employeeId === user.id;
  }

  // Newest first, as the program asks: by the server's moment of making, latest made first.
  const newestFirst = (list) => [...list].sort((a, b) => (b.madeAt || '').localeCompare(a.madeAt || '') || (b.seq || 0) - (a.seq || 0));

  router.add('GET', 'attendances', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    const asked = text(query.get('employeeId') || '');
    const managing = MANAGING_ROLES.has(String(user.role || '').toUpperCase());
    // Whoever may hand a rider or an order taker an order sees whether that person is on shift:
    // their records' check-in and check-out, nothing more.
    const watching = !managing && asked && asked !== user.id && mayWatch(user, business, store.userById(asked));
    if (!managing && asked && asked !== user.id && !watching) {
      throw new HttpError(403, 'FORBIDDEN', 'You may see only your own attendance.');
    }
    const employee = managing || watching ? asked : user.id;
    const day = text(query.get('attendanceDate') || '');
    if (day && !/^\d{8}$/.test(day)) throw new HttpError(422, 'VALIDATION_ERROR', 'attendanceDate is yyyyMMdd.', { attendanceDate: 'yyyyMMdd' });
    const status = text(query.get('status') || '');
    // A range of the business's calendar days ("yyyy-MM-dd", both ends included), read against
    // each record's day key: the day a record belongs to is the one it was kept under.
    const first = dayOfRange(query.get('startDate'), 'startDate');
    const last = dayOfRange(query.get('endDate'), 'endDate');
    if (first && last && last < first) throw new HttpError(422, 'VALIDATION_ERROR', 'endDate is before startDate.', { endDate: 'is before startDate' });
    const search = text(query.get('search') || '').toLowerCase();
    const found = records().filter((a) => a.businessId === businessId
      && (!employee || a.employeeId === employee) && (!day || a.attendanceDate === day)
      && (!first || a.attendanceDate >= first) && (!last || a.attendanceDate <= last)
      && (!search || String(a.employeeName || '').toLowerCase().includes(search))
      && (!status || String(a.status).toLowerCase() === status.toLowerCase()));
    return paginate(newestFirst(found).map(watching ? shiftStateOf : publicRecord), query);
  });

  router.add('GET', 'attendances/with-leaves', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    const employeeId = text(query.get('employeeId') || '');
    scope(user, businessId);
    if (!employeeId) throw new HttpError(400, 'EMPLOYEE_ID_REQUIRED', 'employeeId is required.');
    if (!readable(user, { employeeId })) throw new HttpError(403, 'FORBIDDEN', 'You may see only your own attendance.');
    const mine = newestFirst(records().filter((a) => a.businessId === businessId && a.employeeId === employeeId));
    const leaves = (store.state.leaves || []).filter((l) => l.businessId === businessId && l.employeeId === employeeId && leaveStateOf(l) === 'APPROVED');
    return { data: { ApprovedLeaves: leaves, Attendances: mine } };
  });

  router.add('GET', 'attendances/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const record = records().find((a) => a.id === params.id);
    if (!record || !store.belongsTo(user, record.businessId) || !readable(user, record)) {
      throw new HttpError(404, 'ATTENDANCE_NOT_FOUND', 'Attendance record not found.');
    }
    return { data: publicRecord(record) };
  });

  router.add('POST', 'attendances', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const { business, managing } = scope(user, businessId);
    const employeeId = text(body.employeeId);
    if (!employeeId) throw new HttpError(400, 'EMPLOYEE_ID_REQUIRED', 'Employee information is missing.');
    if (employeeId !== user.id && !managing) {
      throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: ATTENDANCE_MENU });
    }
    const employee = employeeOf(businessId, employeeId);
    const errors = {};
    const day = text(body.attendanceDate);
    if (!dayKeyValid(day)) errors.attendanceDate = 'must be a day written yyyyMMdd';
    const checkIn = moment(body, 'checkIn', errors, { required: !managing });
    const checkOut = moment(body, 'checkOut', errors);
    if (checkIn && checkOut && checkOut < checkIn) errors.checkOut = 'is before the check-in';
    const zone = business && typeof business.timezone === 'string' ? business.timezone.trim() : '';
    if (checkIn && !errors.attendanceDate && !dayOfCheckIn(day, checkIn, zone)) {
      errors.attendanceDate = "is not the business's day of the check-in";
    }
    const status = text(body.status) || 'Pending';
    if (!STATUSES.has(status)) errors.status = 'is not an attendance status';
    if (!managing) {
      if (checkOut) errors.checkOut = 'is set at check-out';
      if (!OWN_STATUSES_IN.has(status)) errors.status = 'must be "Checked In" or "Pending" at check-in';
    }
    const checkInLocation = position(body, 'checkInLocation', errors);
    const checkInPhoto = photo(body, 'checkInPhoto', errors, { businessId, employeeId, host: req.headers.host });
    const breakTimes = breaksOf(body, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    // A day marked by a manager is marked once: a second mark of the same person and day (a
    // bulk run repeated, or one retried; a leave day's record made by two loads at once) is
    // refused rather than kept twice.
    if (managing && (status === 'Present' || status === 'On Leave') && (employeeId !== user.id || status === 'On Leave')
      && records().some((a) => a.businessId === businessId && a.employeeId === employeeId && a.attendanceDate === day)) {
      throw new HttpError(409, 'ATTENDANCE_EXISTS', 'This day is already marked');
    }
    if (checkIn && !checkOut && records().some((a) => a.businessId === businessId && a.employeeId === employeeId && a.checkIn && !a.checkOut)) {
      throw new HttpError(409, 'ALREADY_CHECKED_IN', 'You are already checked in');
    }
    const now = nowIso();
    const record = {
      id: crypto.randomUUID(),
      createdDate: moment(body, 'createdDate', {}) || now,
      employeeId,
      employeeName: employee.name || text(body.employeeName),
      checkIn,
      checkOut,
      shiftInfo: shiftOf(body),
      isLate: managing ? body.isLate === true : false,
      isAbsent: false,
      isOvertime: managing ? body.isOvertime === true : false,
      overtimeHours: managing && Number.isInteger(body.overtimeHours) && body.overtimeHours >= 0 ? body.overtimeHours : 0,
      attendanceDate: day,
      status,
      note: typeof body.note === 'string' ? body.note.slice(0, 500) : '',
      checkInLocation,
      checkOutLocation: null,
      checkInPhoto,
      checkOutPhoto: null,
      breakTimes,
      isRegularized: false,
      regularizationReason: null,
      regularizedBy: null,
      regularizedDate: null,
      businessId,
      workHours: null,
      approvedBy: null,
      approvedDate: null,
      madeAt: now,
      seq: records().length + 1,
      checkInReceivedAt: checkIn ? now : null,
      checkOutReceivedAt: checkOut ? now : null,
      recordedBy: user.id,
    };
    record.workHours = workHoursOf(record);
    store.commit(() => {
      records().push(record);
      return () => records().splice(records().indexOf(record), 1);
    });
    return { data: publicRecord(record) };
  });

  router.add('PUT', 'attendances/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const { managing } = scope(user, businessId);
    const current = records().find((a) => a.id === params.id && a.businessId === businessId);
    const own = current && current.employeeId === user.id;
    if (!current || (!own && !MANAGING_ROLES.has(String(user.role || '').toUpperCase()))) {
      throw new HttpError(404, 'ATTENDANCE_NOT_FOUND', 'Attendance record not found.');
    }
    if (!own && !managing) throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: ATTENDANCE_MENU });
    if (text(body.employeeId) && text(body.employeeId) !== current.employeeId) {
      throw validationError({ employeeId: 'cannot move a record to someone else' });
    }
    const errors = {};
    const next = { ...current };
    if (!managing) {
      // Checking oneself out: the open record is closed once, with the check-out and its place.
      if (current.checkOut) throw new HttpError(409, 'ATTENDANCE_CLOSED', 'You are not checked in');
      next.checkOut = moment(body, 'checkOut', errors, { required: true });
      next.checkOutLocation = position(body, 'checkOutLocation', errors);
      next.checkOutPhoto = photo(body, 'checkOutPhoto', errors, { businessId, employeeId: current.employeeId, host: req.headers.host });
      const status = text(body.status) || 'Checked Out';
      if (!OWN_STATUSES_OUT.has(status)) errors.status = 'must be "Checked Out" at check-out';
      next.status = status;
      if (body.breakTimes !== undefined) next.breakTimes = breaksOf(body, errors);
      if (body.isRegularized === true && !current.isRegularized) errors.isRegularized = 'a record is not regularised by its own employee';
    } else {
      for (const key of ['checkIn', 'checkOut']) if (key in body) next[key] = moment(body, key, errors);
      if ('checkOutLocation' in body) next.checkOutLocation = position(body, 'checkOutLocation', errors);
      if ('checkOutPhoto' in body) next.checkOutPhoto = photo(body, 'checkOutPhoto', errors, { businessId, employeeId: current.employeeId, host: req.headers.host });
      if ('status' in body) {
        const status = text(body.status);
        if (!STATUSES.has(status)) errors.status = 'is not an attendance status';
        next.status = status;
      }
      if (body.breakTimes !== undefined) next.breakTimes = breaksOf(body, errors);
      for (const key of ['isLate', 'isOvertime']) if (typeof body[key] === 'boolean') next[key] = body[key];
      if (Number.isInteger(body.overtimeHours) && body.overtimeHours >= 0) next.overtimeHours = next.isOvertime ? body.overtimeHours : 0;
      if (typeof body.note === 'string') next.note = body.note.slice(0, 500);
      if (body.isRegularized === true && !current.isRegularized) {
        if (own) errors.isRegularized = 'a record is not regularised by its own employee';
        next.isRegularized = true;
        next.regularizedBy = user.id;
        next.regularizedDate = nowIso();
      }
    }
    if (next.checkIn && next.checkOut && next.checkOut < next.checkIn) errors.checkOut = 'is before the check-in';
    if (Object.keys(errors).length) throw validationError(errors);
    if (next.checkOut && !current.checkOut) next.checkOutReceivedAt = nowIso();
    next.workHours = workHoursOf(next);
    store.replaceRecord('attendances', current, next);
    return { data: publicRecord(next) };
  });
}

module.exports = { addAttendanceRoutes, workHoursOf };
