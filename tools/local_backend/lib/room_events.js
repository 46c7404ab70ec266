'use strict';
// What a business's room is told when the business record itself changed: which business, and
// when, nothing more. Every member of the room reads the record through GET businesses/:id, which
// answers each reader as their role may see it; the event never carries the record, so no
// setting of the business is copied to every listening till and nothing reaches a member that
// their own read would not give them.

function announceBusinessChanged(io, business) {
  if (!io || !business || typeof business.id !== 'string' || business.id === '') return;
  io.to(`business:${business.id}`).emit('business:updated', {
    businessId: business.id,
    updatedDate: typeof business.updatedDate === 'string' ? business.updatedDate : '',
  });
}

module.exports = { announceBusinessChanged };
