'use strict';
// The local back end: REST routes under /api/v1 with the reply envelope, bearer tokens with an
// expiry, and a socket.io channel on the same port. Binds 127.0.0.1 only.

const http = require('node:http');
const crypto = require('node:crypto');
const { Server: SocketServer } = require('socket.io');
const { Router } = require('./router');
const { HttpError, fail, sendJson, successBody, errorBody, readJsonBody, isPlainObject, paginate, validationError } = require('./http_util');
const { verifySecret } = require('./store');

const API_PREFIX = '/api/v1/';

// The members of a business that a PATCH may change.
const WRITABLE_BUSINESS_FIELDS = new Set([
  'name', 'phoneNo', 'imageUrl', 'coverImageUrl', 'businessType', 'taxType', 'orgaCode', 'locaCode', 'timezone',
  'approvalStatus', 'status', 'description', 'salesTaxOnCash', 'taxOnCardOrBankTransfer', 'minOrderAmount',
  'freeDeliveryAbovePkr', 'useStandardDeliveryCharges', 'addressInfo', 'businessTimings', 'rating', 'reviews',
  'categoryIds', 'areaInfoList', 'businessSubCategories', 'dashboardSideMenus', 'businessDashboardAccess',
  'senderReceiverOrderNotifications', 'senderReceiverReservationNotifications', 'reservationsEnabled',
  'totalTablesCount', 'activeReservationsCount', 'totalProductsCount', 'izExistOnSocialMedia',
  'izTaxAppliedOnProducts', 'izSellOnline', 'izFavourite', 'checkAndUpdateInventory', 'checkInventoryState',
  'updateInventoryState', 'lowInventoryStockMessage', 'isTemporarilyClosed', 'isPopular', 'isTopBrand',
  'useCopiedOrdersMode', 'serviceChargeConfig', 'inventoryConfig', 'posSettings', 'loyaltyProgramEnabled',
  'creditBookEnabled', 'inactiveReason',
]);

// The members of their own user record that a user may change.
const WRITABLE_OWN_USER_FIELDS = new Set(['defaultProfileType', 'defaultBusinessId']);

// Roles that may change their business's settings.
const BUSINESS_EDITOR_ROLES = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER']);

const OTP_TTL_MS = 5 * 60 * 1000;
const OTP_MAX_ATTEMPTS = 5;

function requireText(body, name, errors) {
  const value = body[name];
  if (typeof value !== 'string' || value.trim() === '') {
    errors[name] = 'is required';
    return '';
  }
  return value.trim();
}

function requireObjectBody(body) {
  if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' }, 'The request body must be a JSON object.');
  return body;
}

function closedDay(businessId) {
  return {
    open: false, dayId: '', businessId, status: 'closed', businessDate: '', openedBy: '',
    eodMode: 'manual', version: 0,
  };
}

function createBackend(store, { log = () => {} } = {}) {
  const router = new Router();
  let io = null;

  // ---- guards ----

  function bearerOf(req) {
    const header = req.headers.authorization || '';
    return header.startsWith('Bearer ') ? header.slice(7).trim() : '';
  }

  function authenticate(req) {
    const checked = store.checkAccessToken(bearerOf(req));
    if (checked.code) {
      const messages = {
        AUTH_TOKEN_MISSING: 'Sign-in required.',
        AUTH_TOKEN_INVALID: 'The access token is not valid.',
        AUTH_TOKEN_EXPIRED: 'The access token has expired.',
        AUTH_TOKEN_REVOKED: 'The session has been signed out.',
      };
      throw new HttpError(401, checked.code, messages[checked.code]);
    }
    if (checked.user.status === '02') throw new HttpError(403, 'AUTH_ACCOUNT_DISABLED', 'This account is disabled.');
    const scoped = (req.headers['x-business-id'] || '').trim();
    if (scoped && !store.belongsTo(checked.user, scoped)) {
      throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'You do not belong to this business.');
    }
    return checked.user;
  }

  function requireMember(user, businessId) {
    if (!store.belongsTo(user, businessId)) {
      throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'You do not belong to this business.');
    }
    const business = store.businessById(businessId);
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    return business;
  }

  // Users the caller may see: those who share a business with the caller.
  function visibleUsers(user) {
    const mine = new Set(user.allowedBusinessIds || []);
    return (store.state.users || []).filter((u) => (u.allowedBusinessIds || []).some((id) => mine.has(id)));
  }

  function signInReply(user, tokens) {
    const businesses = store.businessesOf(user);
    const activeBusinessDays = {};
    for (const b of businesses) activeBusinessDays[b.id] = (store.state.activeBusinessDays || {})[b.id] || closedDay(b.id);
    return { ...store.publicUser(user), Businesses: businesses, activeBusinessDays, tokens };
  }

  function signIn(user, secretOk) {
    if (!user || !secretOk) throw new HttpError(401, 'AUTH_INVALID_CREDENTIALS', 'The sign-in details are not correct.');
    if (user.status === '02') throw new HttpError(403, 'AUTH_ACCOUNT_DISABLED', 'This account is disabled.');
    return signInReply(user, store.issueTokens(user.id));
  }

  // ---- sign-in and tokens ----

  router.add('POST', 'users/auth/login-with-pin', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const loginId = requireText(body, 'loginId', errors);
    const pin = requireText(body, 'pinCode', errors);
    if (pin && !/^\d{6}$/.test(pin)) errors.pinCode = 'must be 6 digits';
    if (Object.keys(errors).length) throw validationError(errors);
    const user = store.userByLoginId(loginId);
    return { data: signIn(user, user && verifySecret(pin, user.pinHash)) };
  });

  router.add('POST', 'users/auth/login-with-password', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const loginId = requireText(body, 'loginId', errors);
    const password = typeof body.password === 'string' ? body.password : '';
    if (password === '') errors.password = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const user = store.userByLoginId(loginId);
    return { data: signIn(user, user && verifySecret(password, user.passwordHash)) };
  });

  // A stored sign-in is resumed only with that user's own refresh token, which is rotated.
  router.add('POST', 'users/auth/session-bootstrap', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const userId = requireText(body, 'userId', errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const refreshToken = typeof body.refreshToken === 'string' ? body.refreshToken.trim() : '';
    if (!refreshToken) throw new HttpError(401, 'AUTH_REQUIRED', 'Sign-in required.');
    const entry = store.refreshTokens.get(refreshToken);
    if (entry && entry.userId !== userId) throw new HttpError(401, 'AUTH_SESSION_USER_MISMATCH', 'The session belongs to another user.');
    const rotated = store.rotateRefreshToken(refreshToken);
    if (rotated.code) throw new HttpError(401, rotated.code, 'The session cannot be resumed.');
    return { data: signInReply(rotated.user, rotated.tokens) };
  });

  router.add('POST', 'auth/refresh', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const refreshToken = requireText(body, 'refreshToken', errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const rotated = store.rotateRefreshToken(refreshToken);
    if (rotated.code) throw new HttpError(401, rotated.code, 'The refresh token cannot be used.');
    return { data: { tokens: rotated.tokens } };
  });

  // Revokes the session of whichever token is given; answers the same whether or not it was known.
  router.add('POST', 'auth/logout', async ({ body }) => {
    requireObjectBody(body);
    for (const name of ['refreshToken', 'accessToken']) {
      if (body[name] !== undefined && typeof body[name] !== 'string') throw validationError({ [name]: 'must be a text' });
      if (body[name]) store.revokeSessionOf(body[name].trim());
    }
    return { data: { signedOut: true } };
  });

  // One-time codes: there is no SMS here, so the code is printed on this server's console.
  router.add('POST', 'integrations/sms/otp/send', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const phone = requireText(body, 'phoneNumber', errors);
    if (phone && !/^\+\d{8,15}$/.test(phone)) errors.phoneNumber = 'must be an international number';
    if (Object.keys(errors).length) throw validationError(errors);
    const sessionId = crypto.randomUUID();
    const code = String(crypto.randomInt(0, 1000000)).padStart(6, '0');
    store.otpSessions.set(sessionId, { phone, code, expiresAt: store.now() + OTP_TTL_MS, attempts: 0 });
    log(`OTP ${phone}: ${code} (local stand-in: no SMS is sent)`);
    return { data: { sessionId, message: 'OTP sent successfully.' } };
  });

  router.add('POST', 'integrations/sms/otp/verify', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const sessionId = requireText(body, 'sessionId', errors);
    const otp = requireText(body, 'otp', errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const session = store.otpSessions.get(sessionId);
    if (!session || store.now() >= session.expiresAt) {
      store.otpSessions.delete(sessionId);
      throw new HttpError(401, 'AUTH_SESSION_NOT_FOUND', 'The code has expired. Ask for a new one.');
    }
    session.attempts += 1;
    const a = Buffer.from(otp);
    const b = Buffer.from(session.code);
    if (a.length !== b.length || !crypto.timingSafeEqual(a, b)) {
      if (session.attempts >= OTP_MAX_ATTEMPTS) store.otpSessions.delete(sessionId);
      throw new HttpError(401, 'AUTH_INVALID_CREDENTIALS', 'The code is not correct.');
    }
    store.otpSessions.delete(sessionId);
    return { data: { verified: true, phoneNumber: session.phone } };
  });

  // ---- app configuration (readable before sign-in) ----

  router.add('GET', 'app-configs', async ({ query }) => {
    const config = store.state.appConfig;
    return paginate(config ? [config] : [], query);
  });

  router.add('GET', 'app-configs/sync', async ({ query }) => {
    const config = store.state.appConfig;
    if (!config) throw new HttpError(404, 'APP_CONFIG_NOT_INITIALIZED', 'Application configuration is not initialized');
    const raw = (query.get('configRevision') || '').trim();
    if (!/^\d+$/.test(raw)) throw validationError({ configRevision: 'must be a whole number' });
    const upToDate = Number(raw) === config.configRevision;
    const data = { upToDate, configRevision: config.configRevision, forceLogout: false };
    if (!upToDate) data.config = config;
    return { data };
  });

  // ---- users ----

  router.add('GET', 'users/my-businesses', async ({ req }) => {
    const user = authenticate(req);
    return { data: store.businessesOf(user) };
  });

  router.add('GET', 'users', async ({ req, query }) => {
    const user = authenticate(req);
    let users = visibleUsers(user);
    const businessId = (query.get('businessId') || '').trim();
    if (businessId) {
      requireMember(user, businessId);
      users = users.filter((u) => (u.allowedBusinessIds || []).includes(businessId));
    }
    for (const key of ['role', 'status']) {
      const value = (query.get(key) || '').trim();
      if (value) users = users.filter((u) => u[key] === value);
    }
    const search = (query.get('search') || '').trim().toLowerCase();
    if (search) users = users.filter((u) => `${u.name} ${u.userId} ${u.phoneNo}`.toLowerCase().includes(search));
    return paginate(users.map((u) => store.publicUser(u)), query);
  });

  router.add('GET', 'users/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const found = visibleUsers(user).find((u) => u.id === params.id);
    if (!found) throw new HttpError(404, 'USER_NOT_FOUND', 'User not found.');
    return { data: store.publicUser(found) };
  });

  // A user changes only their own default profile: which kind opens after sign-in and, for a
  // business, one of their own businesses. Every other member is the back end's to decide.
  router.add('PUT', 'users/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    requireObjectBody(body);
    if (params.id !== user.id) throw new HttpError(403, 'PERMISSION_DENIED', 'You can change only your own account.');
    const keys = Object.keys(body);
    if (keys.length === 0) throw validationError({ body: 'has no fields' }, 'No user fields to update.');
    const errors = {};
    for (const key of keys) if (!WRITABLE_OWN_USER_FIELDS.has(key)) errors[key] = 'cannot be changed';
    if ('defaultProfileType' in body) {
      const kind = typeof body.defaultProfileType === 'string' ? body.defaultProfileType.trim().toLowerCase() : '';
      if (kind !== 'user' && kind !== 'business') errors.defaultProfileType = 'must be "user" or "business"';
    }
    if ('defaultBusinessId' in body) {
      const id = typeof body.defaultBusinessId === 'string' ? body.defaultBusinessId.trim() : null;
      if (id === null) errors.defaultBusinessId = 'must be a text';
      else if (id !== '' && !store.belongsTo(user, id)) errors.defaultBusinessId = 'must be one of your businesses';
    }
    if (Object.keys(errors).length) throw validationError(errors);
    if ('defaultProfileType' in body) user.defaultProfileType = body.defaultProfileType.trim();
    if ('defaultBusinessId' in body) user.defaultBusinessId = body.defaultBusinessId.trim();
    store.save();
    return { data: store.publicUser(user) };
  });

  // ---- businesses ----

  router.add('GET', 'businesses', async ({ req, query }) => {
    const user = authenticate(req);
    return paginate(store.businessesOf(user), query);
  });

  router.add('GET', 'businesses/:id', async ({ req, params }) => {
    const user = authenticate(req);
    return { data: requireMember(user, params.id) };
  });

  router.add('PATCH', 'businesses/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const business = requireMember(user, params.id);
    requireObjectBody(body);
    const keys = Object.keys(body);
    if (keys.length === 0) throw validationError({ body: 'has no fields' }, 'No business fields to update.');
    const errors = {};
    for (const key of keys) if (!WRITABLE_BUSINESS_FIELDS.has(key)) errors[key] = 'cannot be changed';
    if (typeof body.name === 'string' && body.name.trim() === '') errors.name = 'cannot be empty';
    if (body.status !== undefined && body.status !== '01' && body.status !== '02') errors.status = 'must be "01" or "02"';
    if (Object.keys(errors).length) throw validationError(errors);
    if (!BUSINESS_EDITOR_ROLES.has(user.role)) throw new HttpError(403, 'PERMISSION_DENIED', 'Your role cannot change this business.');
    Object.assign(business, body, { updatedDate: new Date(store.now()).toISOString() });
    store.save();
    if (io) io.to(`business:${business.id}`).emit('business:updated', { businessId: business.id, business });
    return { data: business };
  });

  // ---- roles (the staff accounts of one business) ----

  router.add('GET', 'roles', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const staff = (store.state.users || [])
      .filter((u) => (u.allowedBusinessIds || []).includes(businessId))
      .map((u) => store.publicUser(u));
    return paginate(staff, query);
  });

  router.add('GET', 'roles/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const found = visibleUsers(user).find((u) => u.id === params.id);
    if (!found) throw new HttpError(404, 'ROLE_NOT_FOUND', 'Staff account not found.');
    return { data: { role: store.publicUser(found) } };
  });

  // ---- dispatch ----

  // The reply is logged before it is sent, so a client that has its reply can find the line.
  async function handle(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    let status = 200;
    let body;
    let code = '-';
    try {
      if (!url.pathname.startsWith(API_PREFIX)) throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
      const { handler, params, pathKnown } = router.match(req.method, url.pathname.slice(API_PREFIX.length));
      if (!handler) {
        if (pathKnown) throw new HttpError(405, 'METHOD_NOT_ALLOWED', 'This method is not allowed here.');
        throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
      }
      const requestBody = ['POST', 'PUT', 'PATCH'].includes(req.method) ? await readJsonBody(req) : null;
      const result = await handler({ req, params, query: url.searchParams, body: requestBody });
      body = successBody(result.data, { meta: result.meta, message: result.message });
    } catch (err) {
      if (err instanceof HttpError) {
        status = err.status;
        code = err.code;
        body = errorBody(err.code, err.message, err.details);
      } else {
        status = 500;
        code = 'INTERNAL_SERVER_ERROR';
        log(`error: ${err && err.stack ? err.stack : err}`);
        body = errorBody(code, 'The server encountered an error.');
      }
    }
    // The path only: queries and bodies may hold secrets.
    log(`REQ ${req.method} ${url.pathname} ${status} ${code}`);
    sendJson(res, status, body);
  }

  const server = http.createServer((req, res) => {
    handle(req, res).catch((err) => {
      log(`error: ${err && err.stack ? err.stack : err}`);
      if (!res.headersSent) fail(res, 500, 'INTERNAL_SERVER_ERROR', 'The server encountered an error.');
    });
  });

  io = new SocketServer(server, { path: '/socket.io', serveClient: false, cors: { origin: false } });

  // A connection must carry a valid access token; the business rooms it joins must be its own.
  io.use((socket, next) => {
    const auth = socket.handshake.auth || {};
    const checked = store.checkAccessToken(typeof auth.token === 'string' ? auth.token : '');
    if (checked.code) {
      const err = new Error(checked.code);
      err.data = { code: checked.code };
      return next(err);
    }
    socket.data.user = checked.user;
    const businessId = typeof auth.businessId === 'string' ? auth.businessId.trim() : '';
    if (businessId && store.belongsTo(checked.user, businessId)) socket.join(`business:${businessId}`);
    return next();
  });

  io.on('connection', (socket) => {
    socket.on('subscribe', (payload, ack) => {
      const businessId = isPlainObject(payload) && typeof payload.businessId === 'string' ? payload.businessId.trim() : '';
      const allowed = businessId !== '' && store.belongsTo(socket.data.user, businessId);
      if (allowed) socket.join(`business:${businessId}`);
      if (typeof ack === 'function') ack(allowed ? { ok: true, businessId } : { ok: false, code: 'BUSINESS_ACCESS_DENIED' });
    });
  });

  function listen(port) {
    return new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(port, '127.0.0.1', () => resolve(server.address().port));
    });
  }

  function close() {
    return new Promise((resolve) => {
      io.close(() => resolve());
      server.closeAllConnections?.();
    });
  }

  return { server, io, listen, close };
}

module.exports = { createBackend };
