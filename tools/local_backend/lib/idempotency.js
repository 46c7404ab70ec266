'use strict';
// Honours the Idempotency-Key header of writes: the first request with a key runs, and its
// successful reply is kept; the same request sent again with that key gets the kept reply and is
// not applied a second time, and one sent while the first still runs waits for its reply. Keys
// belong to the caller that sent them, and each caller's replies are kept apart: a day's worth of
// one caller's traffic never pushes out another's. A failed write is not kept (it changed
// nothing), so its resend runs again. Kept replies live for a day, and in the state file when the
// back end has one, so a restart does not apply a resend twice.

const crypto = require('node:crypto');

const KEEP_MS = 24 * 3600 * 1000;
// Replies one caller may have kept at once. Past it the caller's new keys are refused until its
// oldest expire; nobody's kept reply is ever dropped early.
const MAX_KEPT_PER_CALLER = 20000;
const KEY_PATTERN = /^[\x21-\x7e]{1,200}$/;

class IdempotencyRecords {
  // `store` (optional) keeps the finished replies in its state, saved with it.
  constructor(now, store = null) {
    this.now = now;
    this.store = store;
    this.scopes = new Map(); // scope -> Map(key -> {fingerprint, state, status, body, expiresAt, waiters})
    const saved = store && Array.isArray(store.state.idempotencyReplies) ? store.state.idempotencyReplies : [];
    for (const r of saved) {
      if (!r || typeof r.scope !== 'string' || typeof r.key !== 'string' || !(r.expiresAt > now())) continue;
      this.scopeOf(r.scope).set(r.key, { fingerprint: r.fingerprint, state: 'done', status: r.status, body: r.body, expiresAt: r.expiresAt });
    }
  }

  static validKey(key) {
    return KEY_PATTERN.test(key);
  }

  static fingerprint(method, path, body) {
    return crypto.createHash('sha256').update(`${method} ${path}\n${JSON.stringify(body)}`).digest('hex');
  }

  scopeOf(scope) {
    let records = this.scopes.get(scope);
    if (!records) {
      records = new Map();
      this.scopes.set(scope, records);
    }
    return records;
  }

  // {replay: {status, body}}, {wait: Promise<{status, body} | null>} while the same request runs,
  // {conflict: 'MISMATCH' | 'FULL'}, or {slot} to finish once the request has its reply.
  begin(scope, key, fingerprint) {
    const records = this.scopeOf(scope);
    this.dropExpired(records);
    const found = records.get(key);
    if (found) {
      if (found.fingerprint !== fingerprint) return { conflict: 'MISMATCH' };
      if (found.state === 'running') return { wait: new Promise((resolve) => found.waiters.push(resolve)) };
      return { replay: { status: found.status, body: structuredClone(found.body) } };
    }
    if (records.size >= MAX_KEPT_PER_CALLER) return { conflict: 'FULL' };
    records.set(key, { fingerprint, state: 'running', expiresAt: this.now() + KEEP_MS, waiters: [] });
    return { slot: { scope, key } };
  }

  finish(slot, status, body) {
    const records = this.scopeOf(slot.scope);
    const record = records.get(slot.key);
    if (!record) return;
    const waiters = record.waiters || [];
    if (status >= 200 && status < 300) {
      Object.assign(record, { state: 'done', status, body: structuredClone(body), waiters: undefined });
      this.persist();
      for (const resolve of waiters) resolve({ status, body: structuredClone(body) });
    } else {
      records.delete(slot.key);
      // The failed run changed nothing; those who waited on it run their own.
      for (const resolve of waiters) resolve(null);
    }
  }

  dropExpired(records) {
    const now = this.now();
    for (const [key, record] of records) {
      if (record.expiresAt > now) break; // kept in insertion order, so the rest are younger
      if (record.state === 'done') records.delete(key);
    }
  }

  persist() {
    if (!this.store || !this.store.stateFile) return;
    const all = [];
    for (const [scope, records] of this.scopes) {
      for (const [key, r] of records) {
        if (r.state === 'done') all.push({ scope, key, fingerprint: r.fingerprint, status: r.status, body: r.body, expiresAt: r.expiresAt });
      }
    }
    this.store.state.idempotencyReplies = all;
    this.store.save();
  }
}

module.exports = { IdempotencyRecords, MAX_KEPT_PER_CALLER };
