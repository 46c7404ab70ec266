'use strict';
// A leave request's state is written two ways: the configured ids ("PENDING", "APPROVED",
// "UNDER_REVIEW"), which a new request starts with and the request form's edit sends, and the
// names a desktop decision writes ("Approved", "Rejected"). A request keeps the text it was sent
// with; whoever counts, filters or moves requests reads the state through here, so both
// spellings are the same state.

const LEAVE_STATUSES = new Set(['PENDING', 'APPROVED', 'REJECTED', 'CANCELLED', 'TAKEN', 'UNDER_REVIEW']);
// Each state's configured name: with its id, the only ways a state is written.
const LEAVE_STATE_NAMES = {
  PENDING: 'Pending', APPROVED: 'Approved', REJECTED: 'Rejected', CANCELLED: 'Cancelled', TAKEN: 'Taken', UNDER_REVIEW: 'Under Review',
};

// The configured id of a state text: "Approved" and "APPROVED" give "APPROVED", "Under Review"
// gives "UNDER_REVIEW"; '' for none.
const leaveStateKey = (status) => String(status == null ? '' : status).trim().toUpperCase().replace(/\s+/g, '_');
const leaveStateOf = (leave) => leaveStateKey(leave && leave.status);
// Whether `status` is written as one of the states is: its id or its name, nothing else.
const isLeaveStateText = (status) => {
  const key = leaveStateKey(status);
  return LEAVE_STATUSES.has(key) && (status === key || status === LEAVE_STATE_NAMES[key]);
};

module.exports = { LEAVE_STATUSES, isLeaveStateText, leaveStateKey, leaveStateOf };
