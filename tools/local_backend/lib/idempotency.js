'use strict';
// Honours the Idempotency-Key header of writes: the first request with a key runs, and its
// successful reply is kept; the same request sent again with that key gets the kept reply and is
// not applied a second time. Keys belong to the caller that sent them. A failed write is not kept
// (it changed nothing), so its resend runs again. Kept replies live in memory for a day.

const crypto = require('node:crypto');

const KEEP_MS = 24 * 3600 * 1000;
const MAX_KEPT = 10000;
const KEY_PATTERN = /^[\x21-\x7e]{1,200}$/;

class IdempotencyRecords {
  constructor(now) {
    this.now = now;
    this.records = new Map(); // scope + key -> {fingerprint, state: 'running'|'done', status, body, expiresAt}
  }

  static validKey(key) {
    return KEY_PATTERN.test(key);
  }

  static fingerprint(method, path, body) {
    return crypto.createHash('sha256').update(`${method} ${path}\n${JSON.stringify(body)}`).digest('hex');
  }

  // {replay: {status, body}}, {conflict: 'IN_FLIGHT' | 'MISMATCH'}, or {slot} to finish once the
  // request has its reply.
  begin(scope, key, fingerprint) {
    this.dropExpired();
    const id = `${scope}\n${key}`;
    const found = this.records.get(id);
    if (found) {
      if (found.fingerprint !== fingerprint) return { conflict: 'MISMATCH' };
      if (found.state === 'running') return { conflict: 'IN_FLIGHT' };
      return { replay: { status: found.status, body: found.body } };
    }
    this.records.set(id, { fingerprint, state: 'running', expiresAt: this.now() + KEEP_MS });
    if (this.records.size > MAX_KEPT) this.records.delete(this.records.keys().next().value);
    return { slot: id };
  }

  finish(slot, status, body) {
    const record = this.records.get(slot);
    if (!record) return;
    if (status >= 200 && status < 300) Object.assign(record, { state: 'done', status, body: structuredClone(body) });
    else this.records.delete(slot);
  }

  dropExpired() {
    const now = this.now();
    for (const [id, record] of this.records) {
      if (record.expiresAt > now) break; // kept in insertion order, so the rest are younger
      this.records.delete(id);
    }
  }
}

module.exports = { IdempotencyRecords };
