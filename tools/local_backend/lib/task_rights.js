'use strict';
// Who may perform a task in a business: the built-in access template the program itself reads
// (assets/config/default_config.json), with the business's own saved overrides on top. Every
// route that reads or writes on behalf of a task asks here, so the till, the reports, the team
// screens and the order board are refused by the same rule the client shows. A refusal names the
// task (the right) that is missing.

const fs = require('node:fs');
const path = require('node:path');
const { HttpError } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isPlainObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');

let templateCache = null;

// Task id -> { roles, errorMessage } of the built-in access template.
function templateTasks() {
  if (templateCache) return templateCache;
  const tasks = new Map();
  const config = JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8'));
  const walk = (node) => {
    if (Array.isArray(node)) return node.forEach(walk);
    if (!isPlainObject(node)) return;
    if (typeof node.optionId === 'string' && Array.isArray(node.permissionsByRoles) && !tasks.has(node.optionId)) {
      tasks.set(node.optionId, { roles: node.permissionsByRoles.map(String), errorMessage: text(node.errorMessage) });
    }
    Object.values(node).forEach(walk);
  };
  walk(config.businessDashboardAccess);
  templateCache = tasks;
  return tasks;
}

// The business's own entry for a task: stored either under "menus" or, as the permission screen
// saves it, as the sections themselves, each with its tasks and its items' tasks.
function overrideOf(business, taskId) {
  const access = business && isPlainObject(business.businessDashboardAccess) ? business.businessDashboardAccess : null;
  const menus = access && isPlainObject(access.menus) ? access.menus : access;
  let found = null;
  const offer = (entry) => {
    if (!isPlainObject(entry) || !Array.isArray(entry.permissions)) return;
    for (const t of entry.permissions) if (isPlainObject(t) && t.optionId === taskId) found = t;
  };
  if (isPlainObject(menus)) {
    for (const menu of Object.values(menus)) {
      offer(menu);
      if (isPlainObject(menu) && Array.isArray(menu.items)) menu.items.forEach(offer);
    }
  }
  return found;
}

// The roles the business gives a task: its own override when it names the task, else the template's.
function taskOf(business, taskId) {
  const base = templateTasks().get(taskId) || { roles: [], errorMessage: '' };
  const override = overrideOf(business, taskId);
  if (!override) return base;
  const roles = Array.isArray(override.permissionsByRoles) ? override.permissionsByRoles.map(String) : [];
  return { roles, errorMessage: text(override.errorMessage) || base.errorMessage };
}

const roleOf = (user) => String((user && user.role) || '').trim().toUpperCase();

function mayPerform(user, business, taskId) {
  const role = roleOf(user);
  if (role === 'SYSTEM_ADMIN') return true;
  return taskOf(business, taskId).roles.some((r) => r.trim().toUpperCase() === role);
}

function requireTask(user, business, taskId) {
  if (mayPerform(user, business, taskId)) return;
  const task = taskOf(business, taskId);
  throw new HttpError(403, 'TASK_NOT_ALLOWED', task.errorMessage || `Operation not allowed: ${taskId} is required.`,
    { taskId, missingRight: taskId, role: roleOf(user) });
}

module.exports = { templateTasks, taskOf, mayPerform, requireTask };
