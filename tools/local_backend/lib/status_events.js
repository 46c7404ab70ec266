'use strict';
// Tells the signed-in clients at once when what they may do has changed, so that nobody keeps
// working on rights or an account that were taken away until their next sign-in:
//   "permission.updated"      to the business's room, when a save of its access document changes
//                             what one or more roles may do (the roles named in "affectedRoles");
//   "business.status.changed" to the business's room, when the business is switched off or on;
//   "user.status.changed"     to that user's own connections, when their account's status changes.
// Each event carries ids, codes and the reason only; the clients fetch what they need.

const isPlainObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const ROLE_CODE = /^[A-Z][A-Z0-9_]*$/;
const text = (v) => (typeof v === 'string' ? v.trim() : '');

// The role lists of `doc`, by where they stand (a task by its "optionId", anything else by its
// key or index): place -> the role codes it names.
function roleLists(doc, into = new Map(), at = '') {
  if (Array.isArray(doc)) {
    if (doc.every((v) => typeof v === 'string')) {
      into.set(at, new Set(doc.map((v) => v.trim().toUpperCase()).filter((code) => ROLE_CODE.test(code))));
      return into;
    }
    doc.forEach((item, i) => roleLists(item, into, `${at}/${isPlainObject(item) && typeof item.optionId === 'string' ? item.optionId : i}`));
    return into;
  }
  if (isPlainObject(doc)) for (const [key, value] of Object.entries(doc)) roleLists(value, into, `${at}/${key}`);
  return into;
}

// The roles whose rights differ between two versions of a business's access settings. A task
// or menu named in one version only takes its rights from the program's built-in template in the
// other, which this server does not know: then every role of `memberRoles` (the business's staff)
// may be affected, except, for a place named for the first time, the roles it now lists; null
// when no member roles are given (every role counts).
function affectedRoles(before, after, memberRoles = null) {
  const pick = (b) => ({ access: (b && b.businessDashboardAccess) || {}, menus: (b && b.dashboardSideMenus) || {} });
  const was = roleLists(pick(before));
  const now = roleLists(pick(after));
  const roles = new Set();
  for (const place of new Set([...was.keys(), ...now.keys()])) {
    const a = was.get(place);
    const b = now.get(place);
    if (!a || !b) {
      if (!memberRoles) return null;
      for (const role of memberRoles) if (!(b && b.has(role))) roles.add(role);
      continue;
    }
    for (const role of a) if (!b.has(role)) roles.add(role);
    for (const role of b) if (!a.has(role)) roles.add(role);
  }
  return [...roles].sort();
}

function createStatusEvents(getIo) {
  const server = () => getIo();
  return {
    // After a save of a business's access settings.
    accessSaved(before, after, memberRoles = null) {
      const io = server();
      const roles = affectedRoles(before, after, memberRoles);
      if (!io || !after || !after.id || (roles && roles.length === 0)) return;
      // Without "affectedRoles" every role of the business counts as affected.
      io.to(`business:${after.id}`).emit('permission.updated', roles ? { businessId: after.id, affectedRoles: roles } : { businessId: after.id });
    },
    // After any change of a business record.
    businessSaved(before, after) {
      const io = server();
      if (!io || !after || !after.id || text(before && before.status) === text(after.status)) return;
      io.to(`business:${after.id}`).emit('business.status.changed', {
        businessId: after.id, status: text(after.status), inactiveReason: text(after.inactiveReason),
      });
    },
    // After any change of a user's account.
    userSaved(before, after) {
      const io = server();
      if (!io || !after || !after.id || text(before && before.status) === text(after.status)) return;
      const payload = {
        userId: after.id, status: text(after.status), role: text(after.role), userName: text(after.name),
        inactiveReason: text(after.inactiveReason),
      };
      for (const socket of io.of('/').sockets.values()) {
        if (socket.data.user && socket.data.user.id === after.id) socket.emit('user.status.changed', payload);
      }
    },
  };
}

module.exports = { createStatusEvents, affectedRoles };
