'use strict';
// Who may manage a business's people: the roles the built-in menu gives each HR screen
// (assets/config/default_config.json, the "Human resources" group), with the business's own
// saved allocation on top, as the program's sidebar shows them. Anyone else of the business may
// read and write only their own attendance and leave, and read only their own payslips.

const fs = require('node:fs');
const path = require('node:path');
const { HttpError, isPlainObject } = require('./http_util');

const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');

const ATTENDANCE_MENU = 'ID_BD_HR_ATTENDANCE_MANAGEMENT';
const LEAVE_MENU = 'ID_BD_HR_LEAVE_MANAGEMENT';
const PAYROLL_MENU = 'ID_BD_HR_PAYROLL_MANAGEMENT';
const LEAVE_BALANCE_MENU = 'ID_BD_HR_LEAVE_BALANCE_MANAGEMENT';

let templateAllocation = null;

function findAllocation(root, menuId) {
  let found = null;
  const walk = (node) => {
    if (found) return;
    if (Array.isArray(node)) return node.forEach(walk);
    if (!isPlainObject(node)) return;
    if (node.id === menuId && Array.isArray(node.allocation)) {
      found = node.allocation.map((r) => String(r).trim().toUpperCase());
      return;
    }
    Object.values(node).forEach(walk);
  };
  walk(root);
  return found;
}

function allocationOf(business, menuId) {
  const own = business && isPlainObject(business.businessDashboardAccess) ? findAllocation(business.businessDashboardAccess, menuId) : null;
  if (own) return own;
  if (!templateAllocation) templateAllocation = JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8')).businessDashboardAccess;
  return findAllocation(templateAllocation, menuId) || [];
}

const roleOf = (user) => String((user && user.role) || '').trim().toUpperCase();

// A business role outside the allocation is refused (a role the menu does not name sees nothing
// more than its own records); the platform's administrator passes.
function mayManage(user, business, menuId) {
  const role = roleOf(user);
  if (role === 'SYSTEM_ADMIN') return true;
  return allocationOf(business, menuId).includes(role);
}

function requireManager(user, business, menuId) {
  if (!mayManage(user, business, menuId)) {
    throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: menuId, role: roleOf(user) });
  }
}

module.exports = { ATTENDANCE_MENU, LEAVE_MENU, PAYROLL_MENU, LEAVE_BALANCE_MENU, mayManage, requireManager };
