'use strict';
// Slows down and then stops guessing of PINs and passwords. Failures are counted per account and
// per source (the address the attempts come from): the first few are free, then each further
// attempt must wait twice as long as the one before, and past a limit that account is locked for
// that source for a while. Someone guessing elsewhere so locks only themselves out, never the
// owner at the till. Each source also has a count over every id it tries, known or made up, so
// guessing across many ids is stopped the same way. A made-up id is counted like an account (so it
// is answered like one), and since a source is stopped after a bounded number of failures, no
// traffic for other ids can fill the table and push a lock out. A waiting or locked attempt is refused before
// its secret is checked, so the right secret does not get in either. A success clears the count
// of that account and source. Nothing is slept on: the wait is enforced by refusing early
// attempts, by the store's clock.

const FREE_FAILURES = 5;
const LOCK_AFTER_FAILURES = 10;
const LOCK_MS = 15 * 60 * 1000;
// One source's failures over all ids: ten accounts' worth before it must wait.
const SOURCE_FREE_FAILURES = 5 * FREE_FAILURES;
const SOURCE_LOCK_AFTER = 5 * LOCK_AFTER_FAILURES;
// Past this many entries, those whose wait is over and whose last failure is older than a lock
// are forgotten; an entry that still holds a wait is never dropped.
const SWEEP_ABOVE = 10000;

class SignInGuard {
  constructor(now) {
    this.now = now;
    this.entries = new Map(); // key -> {failures, blockedUntil, lastFailureAt}
  }

  // The keys one attempt counts under: the account (or the typed id no account has) from this
  // source, and the source over every id.
  static keysOf(accountId, typedId, source) {
    const own = accountId ? `account:${accountId}` : `login:${String(typedId).toLowerCase()}`;
    return [`${own}|${source}`, `source:${source}`];
  }

  // Milliseconds the caller must still wait before trying again; 0 when an attempt may be made.
  waitFor(keys) {
    let wait = 0;
    for (const key of keys) {
      const entry = this.entries.get(key);
      if (entry) wait = Math.max(wait, entry.blockedUntil - this.now());
    }
    return Math.max(0, wait);
  }

  failed(keys) {
    for (const key of keys) {
      const entry = this.entries.get(key) || { failures: 0, blockedUntil: 0, lastFailureAt: 0 };
      entry.failures += 1;
      entry.lastFailureAt = this.now();
      const source = key.startsWith('source:');
      const free = source ? SOURCE_FREE_FAILURES : FREE_FAILURES;
      const lockAfter = source ? SOURCE_LOCK_AFTER : LOCK_AFTER_FAILURES;
      let wait = 0;
      if (entry.failures >= lockAfter) wait = LOCK_MS;
      else if (entry.failures >= free) wait = 1000 * 2 ** (entry.failures - free);
      entry.blockedUntil = this.now() + wait;
      this.entries.set(key, entry);
    }
    if (this.entries.size > SWEEP_ABOVE) this.sweep();
  }

  // A success clears the account's count from this source; the source's own count stays, so
  // one right PIN does not buy a guesser a fresh allowance on other ids.
  succeeded(keys) {
    for (const key of keys) if (!key.startsWith('source:')) this.entries.delete(key);
  }

  sweep() {
    const now = this.now();
    for (const [key, entry] of this.entries) {
      if (entry.blockedUntil <= now && now - entry.lastFailureAt >= LOCK_MS) this.entries.delete(key);
    }
  }
}

module.exports = { SignInGuard, FREE_FAILURES, LOCK_AFTER_FAILURES, LOCK_MS, SOURCE_LOCK_AFTER };
