'use strict';
// One entry of an order's status log, written by the server from the signed-in user: who moved
// the order, to which status, when, and to whom it was given.

function statusLogEntry(user, status, at, { assignee = null, notes = '' } = {}) {
  return {
    userId: user.id,
    userName: user.name || '',
    userRole: user.role || '',
    userPhoneNo: user.phoneNo || '',
    userEmail: user.email || '',
    orderStatus: status,
    orderStatusModifiedDate: new Date(at).toISOString(),
    notes: notes || '',
    platform: 'server',
    orderAssignedPersonInfo: assignee
      ? { userId: assignee.id, userName: assignee.name || '', userRole: assignee.role || '', userPhoneNo: assignee.phoneNo || '', userEmail: assignee.email || '' }
      : null,
    isOrderModified: false,
  };
}

module.exports = { statusLogEntry };
