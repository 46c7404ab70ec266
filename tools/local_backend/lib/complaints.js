'use strict';
// Complaints, suggestions and feedback, sent by anyone, signed in or not, with an e-mail address
// and a phone number to answer to.
//
// Taken as a careful server takes them: a caller who sends a token must be signed in with it; the
// tenant ("businessId", the same as "homeBusinessId") is, for a signed-in caller, a business they
// belong to, their own user id or the platform's global tenant, and for an anonymous caller the
// global tenant only. The type is one of three codes, the e-mail and the phone are well formed,
// the comments not blank and at most 250 characters. The moment is the server's own; the sender
// is the caller, never a name or id of the body.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');

const GLOBAL_TENANT = 'morvessa-global-feedback';
const TYPES = new Set(['SUGGESTIONS', 'COMPLAINT', 'FEEDBACK']);
const MAX_COMMENTS = 250;
const MAX_EMAIL = 254;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const PHONE = /^\+?[0-9]{6,15}$/;
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function addComplaintRoutes(router, { store, authenticate, log = () => {} }) {
  router.add('POST', 'complaints', async ({ req, body }) => {
    const user = req.headers.authorization ? authenticate(req) : null;
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const tenant = text(body.businessId);
    if (!tenant) errors.businessId = 'is required';
    else if (text(body.homeBusinessId) !== tenant) errors.homeBusinessId = 'must equal businessId';
    if (!TYPES.has(body.type)) errors.type = 'must be SUGGESTIONS, COMPLAINT or FEEDBACK';
    const email = typeof body.email === 'string' ? body.email : '';
    if (!EMAIL.test(email) || email.length > MAX_EMAIL) errors.email = 'must be an e-mail address';
    if (typeof body.phoneNumber !== 'string' || !PHONE.test(body.phoneNumber)) errors.phoneNumber = 'must be a phone number';
    if (typeof body.comments !== 'string' || !body.comments.trim()) errors.comments = 'is required';
    else if (body.comments.length > MAX_COMMENTS) errors.comments = `at most ${MAX_COMMENTS} characters`;
    if (Object.keys(errors).length) throw validationError(errors);

    const allowed = tenant === GLOBAL_TENANT || (user && (tenant === user.id || store.belongsTo(user, tenant)));
    if (!allowed) throw new HttpError(403, 'COMPLAINT_TENANT_DENIED', 'Feedback cannot be filed for that business.');

    const complaint = {
      id: `cmp-${crypto.randomUUID()}`,
      businessId: tenant,
      homeBusinessId: tenant,
      type: body.type,
      email,
      phoneNumber: body.phoneNumber,
      comments: body.comments,
      senderId: user ? user.id : '',
      createdDate: new Date(store.now()).toISOString(),
    };
    const complaints = store.state.complaints || (store.state.complaints = []);
    store.commit(() => {
      complaints.push(complaint);
      return () => complaints.pop();
    });
    // What was filed and by whom; the contacts and the comments stay out of the log.
    log(`COMPLAINT ${complaint.businessId} ${complaint.type} sender=${complaint.senderId || '-'}`);
    return { data: { Complaint: complaint } };
  });
}

module.exports = { addComplaintRoutes, GLOBAL_TENANT };
