'use strict';
// Slows down and then stops guessing of PINs and passwords. Failures are counted per account and
// per source (the address the attempts come from): the first few are free, then each further
// attempt must wait twice as long as the one before, and past a limit that account is locked for
// that source for a while. Each source also has a count over every id it tries, known or made up,
// so guessing across many ids is stopped the same way. A made-up id is counted like an account (so
// it is answered like one), and since a source is stopped after a bounded number of failures, no
// traffic for other ids can fill the table and push a lock out.
//
// Guessing one account from many addresses is slowed by a third count, of the account's failures
// from every source: past its free allowance each further failure makes every source wait twice
// as long, up to the lock. The sources where the account signed in lately are not held by that
// count, only by their own, so strangers guessing elsewhere slow each other down and never lock
// the owner out at their own till; a new device of the owner waits with the strangers.
//
// A waiting or locked attempt is refused before its secret is checked, so the right secret does
// not get in either. A success clears the count of that account and source, not the account's
// count over all sources, which would hand a guesser a fresh allowance each time the owner signs
// in. Nothing is slept on: the wait is enforced by refusing early attempts, by the store's clock.

const FREE_FAILURES = 5;
const LOCK_AFTER_FAILURES = 10;
const LOCK_MS = 15 * 60 * 1000;
// One source's failures over all ids: ten accounts' worth before it must wait.
const SOURCE_FREE_FAILURES = 5 * FREE_FAILURES;
const SOURCE_LOCK_AFTER = 5 * LOCK_AFTER_FAILURES;
// One account's failures over all sources: one source's lock's worth before they must wait, then
// doubling waits until, past twice that, the lock's.
const ACCOUNT_FREE_FAILURES = LOCK_AFTER_FAILURES;
const ACCOUNT_LOCK_AFTER = 2 * LOCK_AFTER_FAILURES;
// A source where the account signed in is its own for this long after, and at most this many
// sources are kept per account (the least recent forgotten first).
const KNOWN_FOR_MS = 30 * 24 * 60 * 60 * 1000;
const KNOWN_PER_ACCOUNT = 20;
// Past this many entries, those whose wait is over and whose last failure is older than a lock
// are forgotten; an entry that still holds a wait is never dropped.
const SWEEP_ABOVE = 10000;

class SignInGuard {
  constructor(now) {
    this.now = now;
    this.entries = new Map(); // key -> {failures, blockedUntil, lastFailureAt}
    this.known = new Map(); // account -> Map(source -> last success)
  }

  // What one attempt counts under: the account (or the typed id no account has) from this
  // source, the source over every id, and the account over every source.
  static keysOf(accountId, typedId, source) {
    const own = accountId ? `account:${accountId}` : `login:${String(typedId).toLowerCase()}`;
    return { own, source, keys: [`${own}|${source}`, `source:${source}`, `all:${own}`] };
  }

  // Whether the account signed in from this source lately.
  isKnown(attempt) {
    const at = (this.known.get(attempt.own) || new Map()).get(attempt.source);
    return at !== undefined && this.now() - at < KNOWN_FOR_MS;
  }

  // Milliseconds the caller must still wait before trying again; 0 when an attempt may be made.
  waitFor(attempt) {
    let wait = 0;
    const known = this.isKnown(attempt);
    for (const key of attempt.keys) {
      if (known && key.startsWith('all:')) continue;
      const entry = this.entries.get(key);
      if (entry) wait = Math.max(wait, entry.blockedUntil - this.now());
    }
    return Math.max(0, wait);
  }

  failed(attempt) {
    for (const key of attempt.keys) {
      const entry = this.entries.get(key) || { failures: 0, blockedUntil: 0, lastFailureAt: 0 };
      entry.failures += 1;
      entry.lastFailureAt = this.now();
      let free = FREE_FAILURES;
      let lockAfter = LOCK_AFTER_FAILURES;
      if (key.startsWith('source:')) [free, lockAfter] = [SOURCE_FREE_FAILURES, SOURCE_LOCK_AFTER];
      else if (key.startsWith('all:')) [free, lockAfter] = [ACCOUNT_FREE_FAILURES, ACCOUNT_LOCK_AFTER];
      let wait = 0;
      if (entry.failures >= lockAfter) wait = LOCK_MS;
      else if (entry.failures >= free) wait = 1000 * 2 ** (entry.failures - free);
      entry.blockedUntil = this.now() + wait;
      this.entries.set(key, entry);
    }
    if (this.entries.size > SWEEP_ABOVE) this.sweep();
  }

  // A success clears the account's count from this source and makes the source the account's
  // own; the source's count over all ids and the account's over all sources stay, so one right
  // PIN buys no guesser a fresh allowance.
  succeeded(attempt) {
    this.entries.delete(attempt.keys[0]);
    const sources = this.known.get(attempt.own) || new Map();
    sources.delete(attempt.source);
    sources.set(attempt.source, this.now());
    while (sources.size > KNOWN_PER_ACCOUNT) sources.delete(sources.keys().next().value);
    this.known.set(attempt.own, sources);
  }

  sweep() {
    const now = this.now();
    for (const [key, entry] of this.entries) {
      if (entry.blockedUntil <= now && now - entry.lastFailureAt >= LOCK_MS) this.entries.delete(key);
    }
  }
}

module.exports = { SignInGuard, FREE_FAILURES, LOCK_AFTER_FAILURES, LOCK_MS, SOURCE_LOCK_AFTER, ACCOUNT_FREE_FAILURES, ACCOUNT_LOCK_AFTER };
