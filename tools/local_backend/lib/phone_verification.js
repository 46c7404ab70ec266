'use strict';
// A phone number on a user's own record only through a code sent to that number: a verified
// code leaves a proof (its session) for a few minutes, and the record takes the number only with
// that proof, for that number, once. A number another account or a business holds is refused.

const { HttpError } = require('./http_util');

const PROOF_TTL_MS = 10 * 60 * 1000;
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function proofs(store) {
  if (!store.verifiedPhones) store.verifiedPhones = new Map(); // sessionId -> {phone, expiresAt}
  return store.verifiedPhones;
}

// Called when a code was verified.
function rememberVerified(store, sessionId, phone) {
  proofs(store).set(sessionId, { phone, expiresAt: store.now() + PROOF_TTL_MS });
}

// The phone fields of an update of one's own record: errors named in `errors`; the number to
// write, or null when the body carries none. The proof is used up only by an update that is made.
function verifiedPhoneOf(store, user, body, errors) {
  if (!('phoneNo' in body) && !('sessionId' in body)) return null;
  // A body refused for its other fields is refused for them first.
  if (Object.keys(errors).length) return null;
  const phone = text(body.phoneNo);
  const sessionId = text(body.sessionId);
  if (!/^\+\d{8,15}$/.test(phone)) { errors.phoneNo = 'must be an international number'; return null; }
  const proof = proofs(store).get(sessionId);
  if (!sessionId || !proof || store.now() >= proof.expiresAt || proof.phone !== phone) {
    throw new HttpError(403, 'PHONE_NOT_VERIFIED', 'Verify this phone number with the code sent to it first.');
  }
  const takenByUser = (store.state.users || []).some((u) => u.id !== user.id && text(u.phoneNo) === phone);
  const takenByBusiness = (store.state.businesses || []).some((b) => text(b.phoneNo) === phone);
  if (takenByUser || takenByBusiness) throw new HttpError(409, 'PHONE_IN_USE', 'Phone number already exist with user/business');
  return { phone, consume: () => proofs(store).delete(sessionId) };
}

module.exports = { rememberVerified, verifiedPhoneOf };
