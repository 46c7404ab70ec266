'use strict';
// The back end's state: users, businesses, catalogue, tables and the app configuration, held in
// memory and optionally saved to a file; and the issued tokens, which are never saved.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { expandMenuSeries } = require('./catalogue');

// Sign-in secrets are kept only as salted scrypt hashes, never as given.
function hashSecret(secret)
{
    const salt = crypto.randomBytes(16);
    const hash = crypto.scryptSync(String(secret), salt, 32);
    return `scrypt:${salt.toString('base64')}:${hash.toString('base64')}`;
}

function verifySecret(secret, stored) {
  if (typeof stored !== 'string' || !stored.startsWith('scrypt:')) return false;
  const [, saltText, hashText] = stored.split(':');
  const expected = Buffer.from(hashText, 'base64');
  const actual = crypto.scryptSync(String(secret), Buffer.from(saltText, 'base64'), expected.length);
  return crypto.timingSafeEqual(expected, actual);
}

function newToken() {
  return crypto.randomBytes(32).toString('base64url');
}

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
  // The confirmation passwords of the administrator's destructive steps are kept hashed too.
  if (state.demoConfirmationPasswords) {
    state.confirmationPasswords = {};
    for (const [setting, secret] of Object.entries(state.demoConfirmationPasswords))
        state.confirmationPasswords[setting] = hashSecret(secret);
    delete state.demoConfirmationPasswords;
  }
  for (const user of state.users || []) {
      if (user.demoPassword !== undefined)
          user.passwordHash = hashSecret(user.demoPassword);
      if (user.demoPin !== undefined)
          user.pinHash = hashSecret(user.demoPin);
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
    this.accessTokens = new Map(); // token -> {userId, sessionId, expiresAt}
    this.refreshTokens = new Map(); // token -> {userId, sessionId, expiresAt, used}
    this.revokedSessions = new Set();
    this.otpSessions = new Map(); // sessionId -> {phone, codeHash, expiresAt, attempts}
  }

  static load({ fixtureFile, stateFile, ...options }) {
    let state;
    if (stateFile && fs.existsSync(stateFile)) {
      state = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
    } else {
      state = stateFromFixture(JSON.parse(fs.readFileSync(fixtureFile, 'utf8')));
    }
    const store = new Store(state, { stateFile, ...options });
    store.save();
    return store;
  }

  // Written to a private temporary file first, then renamed over the old one.
  save() {
    if (!this.stateFile) return;
    const dir = path.dirname(this.stateFile);
    const tmp = path.join(dir, `.${path.basename(this.stateFile)}.${process.pid}.tmp`);
    fs.writeFileSync(tmp, JSON.stringify(this.state, null, 2), { mode: 0o600 });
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
    this.accessTokens.set(accessToken, { userId, sessionId, expiresAt: accessExpiresAt });
    this.refreshTokens.set(refreshToken, { userId, sessionId, expiresAt: refreshExpiresAt, used: false });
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
    const entry = this.accessTokens.get(token);
    if (!entry) return { code: 'AUTH_TOKEN_INVALID' };
    if (this.revokedSessions.has(entry.sessionId)) return { code: 'AUTH_TOKEN_REVOKED' };
    if (this.now() >= entry.expiresAt) return { code: 'AUTH_TOKEN_EXPIRED' };
    const user = this.userById(entry.userId);
    if (!user) return { code: 'AUTH_TOKEN_INVALID' };
    return { user, sessionId: entry.sessionId };
  }

  // Rotates a refresh token: the old one is used up; presenting it again ends its session.
  rotateRefreshToken(token) {
    const entry = this.refreshTokens.get(token);
    if (!entry) return { code: 'AUTH_REFRESH_INVALID' };
    if (this.revokedSessions.has(entry.sessionId)) return { code: 'AUTH_TOKEN_REVOKED' };
    if (entry.used) {
      this.revokedSessions.add(entry.sessionId);
      return { code: 'AUTH_REFRESH_REUSED' };
    }
    if (this.now() >= entry.expiresAt) return { code: 'AUTH_REFRESH_EXPIRED' };
    const user = this.userById(entry.userId);
    if (!user) return { code: 'AUTH_REFRESH_INVALID' };
    entry.used = true;
    return { user, tokens: this.issueTokens(user.id, entry.sessionId) };
  }

  revokeSessionOf(token) {
    const entry = this.accessTokens.get(token) || this.refreshTokens.get(token);
    if (entry) this.revokedSessions.add(entry.sessionId);
    return Boolean(entry);
  }
}

module.exports = { Store, hashSecret, verifySecret, stateFromFixture };
