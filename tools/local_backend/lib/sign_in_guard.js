'use strict';
// Slows down and then stops guessing of PINs and passwords. Failures are counted per account
// (per typed sign-in id when no account has it, so an unknown id is answered like a known one):
// the first few are free, then each further attempt must wait twice as long as the one before,
// and past a limit the account is locked for a while. A waiting or locked account is refused
// before its secret is checked, so the right secret does not get in either. A success clears the
// count. Nothing is slept on: the wait is enforced by refusing early attempts, by the store's clock.

const FREE_FAILURES = 5;
const LOCK_AFTER_FAILURES = 10;
const LOCK_MS = 15 * 60 * 1000;
const MAX_TRACKED = 10000;

class SignInGuard {
  constructor(now) {
    this.now = now;
    this.entries = new Map(); // key -> {failures, blockedUntil}
  }

  // Milliseconds the caller must still wait before trying again; 0 when an attempt may be made.
  waitFor(key) {
    const entry = this.entries.get(key);
    if (!entry) return 0;
    return Math.max(0, entry.blockedUntil - this.now());
  }

  failed(key) {
    const entry = this.entries.get(key) || { failures: 0, blockedUntil: 0 };
    entry.failures += 1;
    let wait = 0;
    if (entry.failures >= LOCK_AFTER_FAILURES) wait = LOCK_MS;
    else if (entry.failures >= FREE_FAILURES) wait = 1000 * 2 ** (entry.failures - FREE_FAILURES);
    entry.blockedUntil = this.now() + wait;
    this.entries.delete(key); // re-inserted last: the oldest entries are the first dropped
    this.entries.set(key, entry);
    if (this.entries.size > MAX_TRACKED) this.entries.delete(this.entries.keys().next().value);
  }

  succeeded(key) {
    this.entries.delete(key);
  }
}

module.exports = { SignInGuard, FREE_FAILURES, LOCK_AFTER_FAILURES, LOCK_MS };
