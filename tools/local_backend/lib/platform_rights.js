'use strict';
// What a member of the platform's own team may do in the administration console: the console's
// built-in access block (assets/config/default_config.json, "systemAdminDashboardAccess") with the
// block the platform saved in its app configuration laid over it, as the program reads it. The
// system administrator holds every task; anyone else holds a task when its "permissionsByRoles"
// names their role. Only tasks the built-in block knows count: a saved task of another id grants
// nothing, so a saved block cannot invent rights.

const fs = require('node:fs');
const path = require('node:path');
const { HttpError } = require('./http_util');

const SYSTEM_ADMIN = 'SYSTEM_ADMIN';
const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
const GENERAL_REFUSAL = 'You do not have permission for this action.';

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isPlainObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

let templateCache = null;
let templateSectionsCache = null;

// The sections of the built-in block, read once.
function templateSections() {
  if (!templateSectionsCache) {
    const config = JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8'));
    templateSectionsCache = sectionsOf(config.systemAdminDashboardAccess);
  }
  return templateSectionsCache;
}

// The sections of a block, whether saved bare or wrapped under "menus".
function sectionsOf(block) {
  if (!isPlainObject(block)) return {};
  return isPlainObject(block.menus) ? block.menus : block;
}

// Task id -> { section, item, roles, errorMessage } of the built-in block; `item` is empty for a
// section's own task.
function templateTasks() {
  if (templateCache) return templateCache;
  const tasks = new Map();
  const offer = (section, item, entry) => {
    for (const t of Array.isArray(entry.permissions) ? entry.permissions : []) {
      if (!isPlainObject(t) || typeof t.optionId !== 'string' || tasks.has(t.optionId)) continue;
      tasks.set(t.optionId, {
        section, item, roles: (t.permissionsByRoles || []).map(String), errorMessage: text(t.errorMessage),
      });
    }
  };
  for (const [key, section] of Object.entries(templateSections())) {
    if (!isPlainObject(section)) continue;
    offer(key, '', section);
    for (const item of Array.isArray(section.items) ? section.items : []) {
      if (isPlainObject(item)) offer(key, text(item.id), item);
    }
  }
  templateCache = tasks;
  return tasks;
}

// The roles the platform gives a task: the saved task at the same place in the saved block when
// it lists roles, else the built-in one's.
function taskOf(store, taskId) {
  const base = templateTasks().get(taskId);
  if (!base) return { roles: [], errorMessage: '' };
  const config = store.state.appConfig;
  const section = sectionsOf(config && config.systemAdminDashboardAccess)[base.section];
  if (!isPlainObject(section)) return base;
  let entry = section;
  if (base.item) {
    const items = Array.isArray(section.items) ? section.items : [];
    entry = items.find((i) => isPlainObject(i) && text(i.id) === base.item);
  }
  const saved = entry && Array.isArray(entry.permissions)
    ? entry.permissions.find((t) => isPlainObject(t) && t.optionId === taskId) : null;
  if (!saved || !Array.isArray(saved.permissionsByRoles)) return base;
  return { ...base, roles: saved.permissionsByRoles.map(String), errorMessage: text(saved.errorMessage) || base.errorMessage };
}

// The roles that see a section of the console's side menu (by its key, "dashboardData"): the saved
// section's "allocation" when it lists one, else the built-in section's. The system administrator
// sees every section whatever it lists.
function sectionRoles(store, sectionKey) {
  const config = store.state.appConfig;
  const saved = sectionsOf(config && config.systemAdminDashboardAccess)[sectionKey];
  if (isPlainObject(saved) && Array.isArray(saved.allocation)) return saved.allocation.map(String);
  const builtIn = templateSections()[sectionKey];
  return isPlainObject(builtIn) && Array.isArray(builtIn.allocation) ? builtIn.allocation.map(String) : [];
}

// A role of the platform's own team: the administrator's, the auditor's or one of the "SA_" roles.
const isPlatformRole = (role) => role === SYSTEM_ADMIN || role === 'AUDITOR' || role.startsWith('SA_');

// The signed-in member of the platform team, refused with 403 unless their role sees the section
// (a saved block that names a business's role gives it nothing of the console).
function requirePlatformSection(store, user, sectionKey, message) {
  const role = text(user && user.role);
  if (role === SYSTEM_ADMIN || (isPlatformRole(role) && sectionRoles(store, sectionKey).includes(role))) return user;
  throw new HttpError(403, 'FORBIDDEN', message);
}

function holdsPlatformTask(store, user, taskId) {
  const role = text(user && user.role);
  if (role === SYSTEM_ADMIN) return true;
  if (!role) return false;
  return taskOf(store, taskId).roles.includes(role);
}

// The signed-in user, refused with 403 and the task's own message unless they hold the task.
function requirePlatformTask(store, user, taskId) {
  if (holdsPlatformTask(store, user, taskId)) return user;
  const { errorMessage } = taskOf(store, taskId);
  throw new HttpError(403, 'PERMISSION_DENIED', errorMessage || GENERAL_REFUSAL, { task: taskId });
}

function requireSystemAdmin(user, message) {
  if (text(user && user.role) !== SYSTEM_ADMIN) throw new HttpError(403, 'FORBIDDEN', message);
  return user;
}

module.exports = { holdsPlatformTask, requirePlatformSection, requirePlatformTask, requireSystemAdmin, SYSTEM_ADMIN };
