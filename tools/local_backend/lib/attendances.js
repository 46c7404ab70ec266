'use strict';
// A business's attendance records, read by its members: the people who run the business see
// everyone's, a member of staff only their own (an "employeeId" naming someone else is refused,
// never answered). Filters by employee and by day ("yyyyMMdd"); pages of at most 100.

const { HttpError, paginate } = require('./http_util');

const MANAGING_ROLES = new Set([
  'SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'SALES_MANAGER', 'INVENTORY_MANAGER', 'SYSTEM_ADMIN',
]);
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function addAttendanceRoutes(router, { store, authenticate, requireMember }) {
  router.add('GET', 'attendances', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const asked = text(query.get('employeeId') || '');
    const managing = MANAGING_ROLES.has(String(user.role || '').toUpperCase());
    if (!managing && asked && asked !== user.id) {
      throw new HttpError(403, 'FORBIDDEN', 'You may see only your own attendance.');
    }
    const employee = managing ? asked : user.id;
    const day = text(query.get('attendanceDate') || '');
    if (day && !/^\d{8}$/.test(day)) throw new HttpError(422, 'VALIDATION_ERROR', 'attendanceDate is yyyyMMdd.', { attendanceDate: 'yyyyMMdd' });
    const found = (store.state.attendances || []).filter((a) => a.businessId === businessId
      && (!employee || a.employeeId === employee) && (!day || a.attendanceDate === day));
    return paginate(found, query);
  });
}

module.exports = { addAttendanceRoutes };
