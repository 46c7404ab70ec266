'use strict';
// The back end's state: users, businesses, catalogue, tables and the app configuration, held in
// memory and optionally saved to a file; and the sessions it issued, saved in the same file so
// that a restarted server still knows who is signed in (the program's reconnect after a restart
// resumes the same session). A token is kept only as its SHA-256 digest: the file never holds
// one that could be presented.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { expandMenuSeries } = require('./catalogue');
const { businessRatingOf } = require('./reviews');

// Sign-in secrets are kept only as salted scrypt hashes, never as given. A hash written at the
// full cost reads "scrypt:salt:hash"; one written at another cost names it: "scrypt:N:salt:hash".
const FULL_COST = 16384;
// The fixture's demo secrets are printed for anyone who runs the program and sit in the fixture
// file in the open, so a costly hash protects nothing of theirs; every server start hashes all of
// them, which at the full cost was most of the tests' run time. Secrets set through the API keep
// the full cost.
const DEMO_COST = 1024;
const MIN_COST = 1024;
const MAX_COST = FULL_COST;

function hashSecret(secret, { cost = FULL_COST } = {}) {
  const salt = crypto.randomBytes(16);
  const hash = crypto.scryptSync(String(secret), salt, 32, { N: cost });
  const named = cost === FULL_COST ? '' : `${cost}:`;
  return `scrypt:${named}${salt.toString('base64')}:${hash.toString('base64')}`;
}

function verifySecret(secret, stored) {
  if (typeof stored !== 'string' || !stored.startsWith('scrypt:')) return false;
  const parts = stored.split(':');
  let cost = FULL_COST;
  if (parts.length === 4) {
    // Only a power of two within bounds: a stored figure must not make a sign-in run for minutes.
    cost = Number(parts[1]);
    if (!Number.isInteger(cost) || cost < MIN_COST || cost > MAX_COST || (cost & (cost - 1)) !== 0) return false;
  } else if (parts.length !== 3) {
    return false;
  }
  const [saltText, hashText] = parts.slice(-2);
  const expected = Buffer.from(hashText, 'base64');
  if (expected.length === 0) return false;
  const actual = crypto.scryptSync(String(secret), Buffer.from(saltText, 'base64'), expected.length, { N: cost });
  return crypto.timingSafeEqual(expected, actual);
}

function newToken() {
  return crypto.randomBytes(32).toString('base64url');
}

// Tokens are 32 random bytes, so one unsalted digest cannot be reversed or guessed.
function tokenDigest(token) {
  return crypto.createHash('sha256').update(String(token)).digest('base64url');
}

// The key of the state file under which the sessions are kept; never part of `state` itself, so
// nothing that reads or resets the state sees them.
const SESSIONS_KEY = 'issuedSessions';

// Turns a fixture into state: demo secrets become hashes and leave the record, and the menu
// series become products.
function stateFromFixture(fixture) {
  const state = structuredClone(fixture);
  state.products = [...(state.products || []), ...expandMenuSeries(state.menuSeries)];
  delete state.menuSeries;
  // A product filed only under a category is shown under the business's sub-category of it, as
  // the product editor files it.
  for (const product of state.products) {
    if (product.subCategory || !product.categoryId) continue;
    const sub = (state.subCategories || []).find((s) => s.businessId === product.businessId && s.categoryId === product.categoryId);
    if (sub) product.subCategory = { id: sub.id, name: sub.name, categoryId: sub.categoryId };
  }
  // A business's record lists its own sub-categories, the ones its till groups products under, so
  // that the product form's category picker offers those rather than the platform's namesakes.
  for (const business of state.businesses || []) {
    if (business.businessSubCategories !== undefined) continue;
    business.businessSubCategories = (state.subCategories || [])
      .filter((s) => s.businessId === business.id)
      .map((s) => ({
        id: s.id,
        key: String(s.name || '').trim().replace(/ /g, '_'),
        name: s.name,
        emoji: s.emoji || '',
        showOrder: s.showOrder || 0,
        isAvailable: s.isAvailable !== false,
        categoryId: s.categoryId,
        orderIndex: (s.showOrder || 0) + 1,
        source: 'custom',
      }));
  }
  // A restaurant's rating is what its reviews say, never a figure of its own.
  for (const business of state.businesses || []) business.rating = businessRatingOf(state.reviews, business.id);
  // The confirmation passwords of the administrator's destructive steps are kept hashed too.
  if (state.demoConfirmationPasswords) {
    state.confirmationPasswords = {};
    for (const [setting, secret] of Object.entries(state.demoConfirmationPasswords)) state.confirmationPasswords[setting] = hashSecret(secret, { cost: DEMO_COST });
    delete state.demoConfirmationPasswords;
  }
  for (const user of state.users || []) {
    if (user.demoPassword !== undefined) user.passwordHash = hashSecret(user.demoPassword, { cost: DEMO_COST });
    if (user.demoPin !== undefined) user.pinHash = hashSecret(user.demoPin, { cost: DEMO_COST });
    delete user.demoPassword;
    delete user.demoPin;
    delete user.pinCode;
    delete user.password;
  }
  return state;
}

class Store {
  constructor(state, { stateFile = null, accessTtlSeconds = 900, refreshTtlSeconds = 30 * 24 * 3600, now = () => Date.now() } = {}) {
    this.state = state;
    this.stateFile = stateFile;
    this.accessTtlMs = accessTtlSeconds * 1000;
    this.refreshTtlMs = refreshTtlSeconds * 1000;
    this.now = now;
    this.accessTokens = new Map(); // digest of token -> {userId, sessionId, expiresAt}
    this.refreshTokens = new Map(); // digest of token -> {userId, sessionId, expiresAt, used}
    this.revokedSessions = new Set();
    this.otpSessions = new Map(); // sessionId -> {phone, codeHash, expiresAt, attempts}
  }

  static load({ fixtureFile, stateFile, ...options }) {
    let state;
    let sessions = null;
    if (stateFile && fs.existsSync(stateFile)) {
      state = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
      sessions = state[SESSIONS_KEY] || null;
      delete state[SESSIONS_KEY];
    } else {
      state = stateFromFixture(JSON.parse(fs.readFileSync(fixtureFile, 'utf8')));
    }
    const store = new Store(state, { stateFile, ...options });
    store.restoreSessions(sessions);
    store.save();
    return store;
  }

  // The sessions a saved file holds, without those that ran out while the server was down. A
  // malformed entry is dropped rather than trusted.
  restoreSessions(saved) {
    if (!saved || typeof saved !== 'object') return;
    const now = this.now();
    const valid = (e) => e && typeof e.digest === 'string' && typeof e.userId === 'string' && typeof e.sessionId === 'string'
      && Number.isFinite(e.expiresAt) && e.expiresAt > now;
    for (const e of Array.isArray(saved.access) ? saved.access : []) {
      if (valid(e)) this.accessTokens.set(e.digest, { userId: e.userId, sessionId: e.sessionId, expiresAt: e.expiresAt });
    }
    for (const e of Array.isArray(saved.refresh) ? saved.refresh : []) {
      if (valid(e)) this.refreshTokens.set(e.digest, { userId: e.userId, sessionId: e.sessionId, expiresAt: e.expiresAt, used: e.used === true });
    }
    for (const id of Array.isArray(saved.revoked) ? saved.revoked : []) if (typeof id === 'string') this.revokedSessions.add(id);
  }

  // What the state file keeps of the sessions: live tokens by digest, and the revoked sessions
  // that still have a token that has not run out (so a signed-out token stays refused).
  sessionsRecord() {
    const now = this.now();
    const live = (map) => [...map.entries()].filter(([, e]) => e.expiresAt > now);
    const access = live(this.accessTokens).map(([digest, e]) => ({ digest, ...e }));
    const refresh = live(this.refreshTokens).map(([digest, e]) => ({ digest, ...e }));
    const withTokens = new Set([...access, ...refresh].map((e) => e.sessionId));
    return { access, refresh, revoked: [...this.revokedSessions].filter((id) => withTokens.has(id)) };
  }

  // A change to the sessions is saved at once. Unlike a change of the records it is not undone
  // when the file cannot be written: the session holds while this server runs (a revoked one
  // stays revoked), and only a restart would lose it; the failure is told on the console.
  saveSessions() {
    if (!this.stateFile) return;
    try {
      this.save();
    } catch (e) {
      process.stderr.write(`SESSIONS_NOT_SAVED ${e.code || e.message}\n`);
    }
  }

  // Written to a private temporary file first, then renamed over the old one.
  save() {
    if (!this.stateFile) return;
    const dir = path.dirname(this.stateFile);
    const tmp = path.join(dir, `.${path.basename(this.stateFile)}.${process.pid}.tmp`);
    const record = { ...this.state, [SESSIONS_KEY]: this.sessionsRecord() };
    fs.writeFileSync(tmp, JSON.stringify(record, null, 2), { mode: 0o600 });
    fs.renameSync(tmp, this.stateFile);
  }

  // A member of a keyed map of the state, read only from its own keys (an outside key such as
  // "constructor" finds nothing).
  fromMap(mapName, key) {
    const map = this.state[mapName];
    return map && Object.hasOwn(map, key) ? map[key] : undefined;
  }

  userById(id) {
    return (this.state.users || []).find((u) => u.id === id) || null;
  }

  // A sign-in id is the user id or the phone number.
  userByLoginId(loginId) {
    const id = String(loginId).trim().toLowerCase();
    return (this.state.users || []).find((u) => String(u.userId).toLowerCase() === id || u.phoneNo === loginId.trim()) || null;
  }

  userByPhone(phone) {
    return (this.state.users || []).find((u) => u.phoneNo === phone) || null;
  }

  businessById(id) {
    return (this.state.businesses || []).find((b) => b.id === id) || null;
  }

  businessesOf(user) {
    const ids = new Set(user.allowedBusinessIds || []);
    return (this.state.businesses || []).filter((b) => ids.has(b.id));
  }

  belongsTo(user, businessId) {
    return (user.allowedBusinessIds || []).includes(businessId);
  }

  // The user as the client reads it: never a hash. Only in a reply to that user themselves, and
  // only when the request itself carried it (a PIN sign-in, a PIN change), does the record carry
  // the PIN: the back end keeps PINs hashed, so it knows one only while it is being given.
  publicUser(user, { pin } = {}) {
    const { passwordHash, pinHash, ...rest } = user;
    if (typeof pin === 'string') rest.pinCode = pin;
    return rest;
  }

  // Applies a change and saves it; when the save fails the change is undone, so a refused write
  // leaves nothing behind in memory either. `change` returns the function that undoes it.
  commit(change) {
    const undo = change();
    try {
      this.save();
    } catch (err) {
      undo();
      throw err;
    }
  }

  // Puts `next` in the place of the record `current` in one of the state's lists.
  replaceRecord(listName, current, next) {
    this.commit(() => {
      const list = this.state[listName];
      const index = list.indexOf(current);
      if (index < 0) throw new Error(`record not in ${listName}`);
      list[index] = next;
      return () => {
        list[index] = current;
      };
    });
    return next;
  }

  // Sets one member of a keyed map of the state (created when missing).
  putInMap(mapName, key, value) {
    this.commit(() => {
      const hadMap = Object.hasOwn(this.state, mapName);
      if (!hadMap) this.state[mapName] = {};
      const map = this.state[mapName];
      const had = Object.hasOwn(map, key);
      const before = map[key];
      map[key] = value;
      return () => {
        if (had) map[key] = before;
        else delete map[key];
        if (!hadMap) delete this.state[mapName];
      };
    });
  }

  issueTokens(userId, sessionId = crypto.randomUUID()) {
    const now = this.now();
    const accessToken = newToken();
    const refreshToken = newToken();
    const accessExpiresAt = now + this.accessTtlMs;
    const refreshExpiresAt = now + this.refreshTtlMs;
    this.accessTokens.set(tokenDigest(accessToken), { userId, sessionId, expiresAt: accessExpiresAt });
    this.refreshTokens.set(tokenDigest(refreshToken), { userId, sessionId, expiresAt: refreshExpiresAt, used: false });
    this.saveSessions();
    return {
      accessToken,
      refreshToken,
      accessExpiresAt: new Date(accessExpiresAt).toISOString(),
      refreshExpiresAt: new Date(refreshExpiresAt).toISOString(),
    };
  }

  // {user, sessionId} for a valid access token, or {code} saying why it is refused.
  checkAccessToken(token) {
    if (!token) return { code: 'AUTH_TOKEN_MISSING' };
    const entry = this.accessTokens.get(tokenDigest(token));
    if (!entry) return { code: 'AUTH_TOKEN_INVALID' };
    if (this.revokedSessions.has(entry.sessionId)) return { code: 'AUTH_TOKEN_REVOKED' };
    if (this.now() >= entry.expiresAt) return { code: 'AUTH_TOKEN_EXPIRED' };
    const user = this.userById(entry.userId);
    if (!user) return { code: 'AUTH_TOKEN_INVALID' };
    return { user, sessionId: entry.sessionId };
  }

  // Rotates a refresh token: the old one is used up; presenting it again ends its session.
  // The record of a refresh token (its user, session, expiry), or undefined.
  refreshEntry(token) {
    return token ? this.refreshTokens.get(tokenDigest(token)) : undefined;
  }

  rotateRefreshToken(token) {
    const entry = this.refreshEntry(token);
    if (!entry) return { code: 'AUTH_REFRESH_INVALID' };
    if (this.revokedSessions.has(entry.sessionId)) return { code: 'AUTH_TOKEN_REVOKED' };
    if (entry.used) {
      this.revokedSessions.add(entry.sessionId);
      this.saveSessions();
      return { code: 'AUTH_REFRESH_REUSED' };
    }
    if (this.now() >= entry.expiresAt) return { code: 'AUTH_REFRESH_EXPIRED' };
    const user = this.userById(entry.userId);
    if (!user) return { code: 'AUTH_REFRESH_INVALID' };
    entry.used = true;
    return { user, tokens: this.issueTokens(user.id, entry.sessionId) };
  }

  revokeSessionOf(token) {
    const digest = tokenDigest(token);
    const entry = this.accessTokens.get(digest) || this.refreshTokens.get(digest);
    if (entry) {
      this.revokedSessions.add(entry.sessionId);
      this.saveSessions();
    }
    return Boolean(entry);
  }
}

module.exports = { Store, hashSecret, verifySecret, stateFromFixture };
