'use strict';
// The local back end: REST routes under /api/v1 with the reply envelope, bearer tokens with an
// expiry, and a socket.io channel on the same port. Binds 127.0.0.1 only.

const { createClock, addClockRoutes } = require('./test_clock');
const http = require('node:http');
const crypto = require('node:crypto');
const { Server: SocketServer } = require('socket.io');
const { addWorkflowOrderRoutes } = require('./workflow_orders');
const { addOrderDetailRoutes } = require('./order_detail');
const { addRiderLocationRoutes } = require('./rider_locations');
const { Router } = require('./router');
const { HttpError, fail, sendJson, successBody, errorBody, readJsonBody, isPlainObject, paginate, positiveInt, validationError } = require('./http_util');
const { verifySecret, hashSecret } = require('./store');
const { businessPatchErrors } = require('./fields');
const { SignInGuard } = require('./sign_in_guard');
const { IdempotencyRecords } = require('./idempotency');
const { Catalogue, decodeCursor, MAX_PAGE } = require('./catalogue');
const { addPosOrderRoutes } = require('./pos_orders');
const { addPosSplitRoutes } = require('./pos_splits');
const { addTableLoyaltyRoutes } = require('./tables_loyalty');
const { addTableRoutes } = require('./tables');
const { addCreditBookRoutes } = require('./credit_books');
const { addLoyaltyBookRoutes } = require('./loyalty_book');
const { addLoyaltyGlobalRoutes } = require('./loyalty_global');
const { addOrderNotificationRoutes } = require('./order_notifications');
const { createOrderEvents } = require('./order_events');
const { createAppNotifications, addAppNotificationTestRoutes } = require('./app_notifications');
const { addBusinessDayRoutes } = require('./business_days');
const { addRealtimeControlRoutes } = require('./realtime_control');
const {addOrderHoldRoutes, addOrderHoldFaultRoutes} = require('./order_holds');
const { addReservationRoutes } = require('./reservations');
const { createReservationEvents } = require('./reservation_events');
const { addSalesHistoryRoutes } = require('./sales_history');
const { addCustomerRoutes } = require('./customers');
const { addCustomerBookRoutes } = require('./customer_books');
const { addReportRoutes } = require('./reports');
const { addExpenseRoutes } = require('./expenses');
const { addDashboardRoutes } = require('./dashboards');
const { addDashboardSnapshotRoutes, addDashboardFaultRoutes } = require('./dashboard_snapshot');
const { addAttendanceRoutes } = require('./attendances');
const { hasLiveSession, watchedIn } = require('./staff_presence');
const { addHrRecordRoutes } = require('./hr_records');
const { addHrDashboardRoutes } = require('./hr_dashboard');
const { addInventoryRoutes } = require('./inventory');
const { addSupplierDemandRoutes } = require('./supplier_demands');
const { addDeliveredOrderRoutes } = require('./delivered_orders');
const { createMenuImport } = require('./menu_import');
const { addStorefrontRoutes } = require('./storefront');
const { addReviewRoutes } = require('./reviews');
const { addComplaintRoutes } = require('./complaints');
const { rememberVerified, verifiedPhoneOf } = require('./phone_verification');
const { addVoucherRoutes } = require('./vouchers');
const { addShippingAddressRoutes } = require('./shipping_addresses');
const { addBusinessAdminRoutes } = require('./business_admin');
const { addBusinessApprovalRoutes, isPlatformSettingsBody, savePlatformSettings } = require('./business_approvals');
const { addBusinessStatisticsRoutes } = require('./business_statistics');
const { createOrgUsers } = require('./org_users');
const { addDeletionRoutes } = require('./deletions');
const { addBusinessDeletionRoutes } = require('./business_deletions');
const { addVoucherUsageRoutes } = require('./voucher_usage');
const { addPromoManageRoutes } = require('./promo_manage');
const { addPromoUsageDocuments } = require('./promo_usage_documents');
const { addOpeningHoursTestRoutes } = require('./opening_hours');
const { addProductRoutes } = require('./products');
const { addProductApprovalRoutes } = require('./product_approvals');
const { addProductDeletionRoutes } = require('./product_deletions');
const { addProductRemovalRoutes } = require('./product_removals');
const { addProductBulkRoutes } = require('./products_bulk');
const { addFormFieldsConfigRoutes } = require('./form_fields_config');
const { addPlatformUserRoutes, addPlatformUserWrites, listPlatformUsers, updatePlatformUser } = require('./platform_users');
const { addVendorRoutes } = require('./vendors');
const { addTeamAccessRoutes, checkAccessPatch, announceAccessSaved, carriesAccess, ACCESS_FIELDS } = require('./team_access');
const { requireTask } = require('./task_rights');
const { joinBusiness, joinBusinessDay, recheckSockets } = require('./socket_rooms');
const { createBusinessDayEvents } = require('./business_day_events');
const { addBusinessOnboardingRoutes } = require('./businesses_onboarding');
const { addPosSearchRoutes } = require('./pos_search');
const { createStatusEvents } = require('./status_events');
const { sendSnapshots } = require('./realtime_snapshots');
const { addTillPickerRoutes } = require('./till_pickers');
const { announceBusinessChanged } = require('./room_events');
const { addUploadRoutes, ownPictureKey } = require('./uploads');
const { isAllowedPictureLink } = require('./picture_links');
const { addDocumentRoutes } = require('./documents');
const { addCustomerReachRoutes } = require('./customer_reach');
const { createOutbox, addOutboxTestRoutes } = require('./message_outbox');
const { createWaTemplates, addWaTemplateRoutes } = require('./wa_marketing_templates');
const { addWaMarketingRoutes } = require('./wa_marketing');
const { addLeadRoutes } = require('./leads');
const { addEnterpriseToolsRoutes } = require('./enterprise_tools');
const { addPlatformTeamRoutes } = require('./platform_team');
const { addMapRoutes } = require('./maps');
const { addAppConfigRoutes } = require('./app_configs');
const { addWasteRoutes } = require('./waste');
const { addRefundRoutes } = require('./refunds');
const { createPlatformOrderFeed, holdsSupportOrders, organisationHeads, usersOfOrganisation } = require('./support_orders');

const API_ROOT = '/api/';
const API_PREFIX = '/api/v1/';
const WRITE_METHODS = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

// The members of their own user record that a user may change: the default profile, their PIN,
// and the status "07" that asks for the account's deletion.
const WRITABLE_OWN_USER_FIELDS = new Set(['defaultProfileType', 'defaultBusinessId', 'pinCode', 'status', 'name', 'imageUrl',
  'email', 'address', 'emergencyContact', 'documents', 'lastSelectedShippingAddressId']);
// The person's own contact texts and their most lengths.
const OWN_CONTACT_LIMITS = { email: 200, address: 500, emergencyContact: 200 };
const MAX_OWN_DOCUMENTS = 20;

// A person's own name (1 to 100 characters, trimmed) and picture (one of their own uploads, or
// none); the changes to make, errors named by field.
function ownProfileChanges(store, user, body, errors, host) {
  const changes = {};
  if ('name' in body) {
    const name = typeof body.name === 'string' ? body.name.trim() : '';
    if (name.length < 1 || name.length > 100) errors.name = 'must be 1 to 100 characters';
    else changes.name = name;
  }
  if ('imageUrl' in body) {
    if (body.imageUrl === '') changes.imageUrl = '';
    else if (ownPictureKey(store, user, body.imageUrl, host) === null) errors.imageUrl = 'must be a picture you uploaded to your own folder';
    else changes.imageUrl = body.imageUrl;
  }
  for (const [key, limit] of Object.entries(OWN_CONTACT_LIMITS)) {
    if (!(key in body)) continue;
    if (typeof body[key] !== 'string') errors[key] = 'must be a text';
    else if (body[key].trim().length > limit) errors[key] = `must be at most ${limit} characters`;
    else changes[key] = body[key].trim();
  }
  // Documents are links this server serves or public https links, as a staff account's are.
  if ('documents' in body) {
    const list = body.documents;
    if (!Array.isArray(list) || list.length > MAX_OWN_DOCUMENTS || !list.every((d) => typeof d === 'string' && isAllowedPictureLink(d))) {
      errors.documents = `must be at most ${MAX_OWN_DOCUMENTS} https links or uploads of this server`;
    } else changes.documents = [...list];
  }
  return changes;
}
const DELETION_REQUESTED = '07';

// Account states in which no new session starts: disabled, or deletion asked for.
const CLOSED_STATUSES = new Set(['02', DELETION_REQUESTED]);

// The fields of a user's session document the program writes at sign-in and sign-out.
const USER_SESSION_FIELDS = {
  isLoggedIn: (v) => typeof v === 'boolean',
  businessId: (v) => typeof v === 'string',
  lastLoginAt: (v) => typeof v === 'string',
  lastLogoutAt: (v) => typeof v === 'string',
};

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

function createBackend(store, { log = () => {}, testControls = false, noDedupe = false, clock: givenClock = null } = {}) {
  // With test controls the store's clock can be set and shifted: the one the server was started
  // with, else one over the store's own.
  let clock = givenClock;
  if (testControls && !clock) {
    clock = createClock({ machine: store.now });
    store.now = clock.now;
  }
  const router = new Router(); // under /api/v1/
  const rootRouter = new Router(); // under /api/: the health check and the session documents
  const signInGuard = new SignInGuard(() => store.now());
  const idempotency = new IdempotencyRecords(() => store.now(), store);
  const catalogue = new Catalogue(store);
  let io = null;
  const platformOrders = createPlatformOrderFeed(() => io, store);
  const appNotifications = createAppNotifications(() => io, store);
  // Before the routes below: the first route that matches answers, and "businesses/by-city" is not "businesses/:id".
  addReviewRoutes(router, { store, authenticate });
  addComplaintRoutes(router, { store, authenticate, log });
  addStorefrontRoutes(router, { store, authenticate, catalogue, io: () => io, appNotifications });
  // The till's own reads come first: the promo list of the staff and a code looked up by the
  // cashier; the task rights are the order routes' (made below, read at request time).
  const tillPickers = addTillPickerRoutes(router, { store, authenticate, requireMember, requireTask });
  addVoucherRoutes(router, { store, authenticate, staffList: tillPickers.staffPromoList });
  const shippingAddresses = addShippingAddressRoutes(router, { store, authenticate, mayKeepFor: tillPickers.mayKeepAddressFor });
  addVoucherUsageRoutes(router, { store, authenticate });
  // After the till's and the customers' reads of promo codes: "promo-codes/by-code" is not a code's id.
  addPromoManageRoutes(router, { store, authenticate, requireMember, requireTask });
  addOpeningHoursTestRoutes(router, { store, enabled: testControls });
  addClockRoutes(router, { clock, enabled: testControls, log });
  addBusinessOnboardingRoutes(router, { store, authenticate, requireMember, io: () => io });
  addPlatformUserRoutes(router, { store, authenticate });
  addPlatformUserWrites(router, { store, authenticate });
  addBusinessAdminRoutes(router, { store, authenticate, requireMember });
  addBusinessApprovalRoutes(router, { store, authenticate });
  addBusinessStatisticsRoutes(router, { store, authenticate });
  addDeletionRoutes(router, { store, authenticate });
  addBusinessDeletionRoutes(router, { store, authenticate });
  addLeadRoutes(router, { store, authenticate, sourceOf });
  addPlatformTeamRoutes(router, { store, authenticate });
  addMapRoutes(router, { authenticate });
  addAppConfigRoutes(router, { store, authenticate });
  addFormFieldsConfigRoutes(router, { store, authenticate });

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
    // The scope header is a first filter only: each route still checks the business it acts on.
    // The platform's administrator passes it in any business (as when working in one it chose),
    // and gets from there only what those routes give the administrator.
    const scoped = (req.headers['x-business-id'] || '').trim();
    const platformAdmin = String(checked.user.role || '').toUpperCase() === 'SYSTEM_ADMIN';
    if (scoped && !platformAdmin && !store.belongsTo(checked.user, scoped)) {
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

  // A business whose figures and day are read by one of its members, or by the platform's
  // administrator, who may open any business of the platform (the switch of profile lists them all)
  // and lands on its dashboard there. What changes a business's records stays with its members.
  function requireMemberOrPlatformAdmin(user, businessId) {
    if (String(user.role || '').toUpperCase() !== 'SYSTEM_ADMIN') return requireMember(user, businessId);
    const business = store.businessById(businessId);
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    return business;
  }

  // A business the user may keep as their default profile: one of theirs, or for the platform's
  // administrator any business of the platform, as they may switch into each.
  function mayMakeDefault(user, businessId) {
    if (String(user.role || '').toUpperCase() === 'SYSTEM_ADMIN') return Boolean(store.businessById(businessId));
    return store.belongsTo(user, businessId);
  }

  // Users the caller may see: those who share a business with the caller.
  function visibleUsers(user) {
    const mine = new Set(user.allowedBusinessIds || []);
    return (store.state.users || []).filter((u) => (u.allowedBusinessIds || []).some((id) => mine.has(id)));
  }

  function signInReply(user, tokens, { pin } = {}) {
    const businesses = store.businessesOf(user);
    const activeBusinessDays = {};
    for (const b of businesses) activeBusinessDays[b.id] = (store.state.activeBusinessDays || {})[b.id] || closedDay(b.id);
    return { ...store.publicUser(user, { pin }), Businesses: businesses, activeBusinessDays, tokens };
  }

  // A deactivated account is refused with the code the client answers with its login-blocked
  // prompt, carrying the role its wording follows.
  function refuseClosedAccount(user) {
    if (user.status === DELETION_REQUESTED) throw new HttpError(403, 'AUTH_ACCOUNT_DISABLED', 'This account is being deleted.');
    if (CLOSED_STATUSES.has(user.status)) {
      throw new HttpError(403, 'APP_USER_DISABLED', 'This account is disabled.', { role: String(user.role || '') });
    }
  }

  function tooManyAttempts(waitMs) {
    const seconds = Math.ceil(waitMs / 1000);
    const when = seconds >= 120 ? `${Math.ceil(seconds / 60)} minutes` : `${seconds} second${seconds === 1 ? '' : 's'}`;
    return new HttpError(429, 'AUTH_RATE_LIMIT_EXCEEDED', `Too many wrong sign-in attempts. Try again in ${when}.`,
      { retryAfterSeconds: seconds }, { 'retry-after': String(seconds) });
  }

  // Where a request comes from: the peer's own address, never a header the client writes.
  function sourceOf(req) {
    return (req.socket && req.socket.remoteAddress) || 'unknown';
  }

  // A sign-in with a secret, through the guard against guessing: an account that must wait is
  // refused before `secretMatches` runs, a wrong secret counts against it, a right one clears it.
  function signIn(req, loginId, user, secretMatches, replyOptions) {
    const key = SignInGuard.keysOf(user ? user.id : '', loginId, sourceOf(req));
    const wait = signInGuard.waitFor(key);
    if (wait > 0) throw tooManyAttempts(wait);
    if (!user || !secretMatches(user)) {
      signInGuard.failed(key);
      throw new HttpError(401, 'AUTH_INVALID_CREDENTIALS', 'The sign-in details are not correct.');
    }
    signInGuard.succeeded(key);
    refuseClosedAccount(user);
    return signInReply(user, store.issueTokens(user.id), replyOptions);
  }

  // ---- sign-in and tokens ----

  router.add('POST', 'users/auth/login-with-pin', async ({ req, body }) => {
    requireObjectBody(body);
    const errors = {};
    const loginId = requireText(body, 'loginId', errors);
    const pin = requireText(body, 'pinCode', errors);
    if (pin && !/^\d{6}$/.test(pin)) errors.pinCode = 'must be 6 digits';
    if (Object.keys(errors).length) throw validationError(errors);
    const user = store.userByLoginId(loginId);
    return { data: signIn(req, loginId, user, (u) => verifySecret(pin, u.pinHash), { pin }) };
  }, { secretReplies: true });

  router.add('POST', 'users/auth/login-with-password', async ({ req, body }) => {
    requireObjectBody(body);
    const errors = {};
    const loginId = requireText(body, 'loginId', errors);
    const password = typeof body.password === 'string' ? body.password : '';
    if (password === '') errors.password = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const user = store.userByLoginId(loginId);
    return { data: signIn(req, loginId, user, (u) => verifySecret(password, u.passwordHash)) };
  }, { secretReplies: true });

  // A stored sign-in is resumed only with that user's own refresh token, which is rotated.
  router.add('POST', 'users/auth/session-bootstrap', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const userId = requireText(body, 'userId', errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const refreshToken = typeof body.refreshToken === 'string' ? body.refreshToken.trim() : '';
    if (!refreshToken) throw new HttpError(401, 'AUTH_SESSION_PROOF_REQUIRED', 'Sign-in required.');
    const entry = store.refreshEntry(refreshToken);
    if (entry && entry.userId !== userId) throw new HttpError(401, 'AUTH_SESSION_USER_MISMATCH', 'The session belongs to another user.');
    const rotated = store.rotateRefreshToken(refreshToken);
    if (rotated.code) throw new HttpError(401, rotated.code, 'The session cannot be resumed.');
    refuseClosedAccount(rotated.user);
    return { data: signInReply(rotated.user, rotated.tokens) };
  }, { secretReplies: true });

  router.add('POST', 'auth/refresh', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const refreshToken = requireText(body, 'refreshToken', errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const rotated = store.rotateRefreshToken(refreshToken);
    if (rotated.code) throw new HttpError(401, rotated.code, 'The refresh token cannot be used.');
    return { data: { tokens: rotated.tokens } };
  }, { secretReplies: true });

  // Revokes the session of whichever token is given; answers the same whether or not it was known.
  router.add('POST', 'auth/logout', async ({ body }) => {
    requireObjectBody(body);
    for (const name of ['refreshToken', 'accessToken']) {
      if (body[name] !== undefined && typeof body[name] !== 'string') throw validationError({ [name]: 'must be a text' });
      if (body[name]) store.revokeSessionOf(body[name].trim());
    }
    return { data: { signedOut: true } };
  }, { secretReplies: true });

  // One-time codes.
  router.add('POST', 'integrations/sms/otp/send', async ({ body }) => {
    requireObjectBody(body);
    const errors = {};
    const phone = requireText(body, 'phoneNumber', errors);
    if (phone && !/^\+\d{8,15}$/.test(phone)) errors.phoneNumber = 'must be an international number';
    if (Object.keys(errors).length) throw validationError(errors);
    const sessionId = crypto.randomUUID();
    const code = String(crypto.randomInt(0, 1000000)).padStart(6, '0');
    store.otpSessions.set(sessionId, { phone, code, expiresAt: store.now() + OTP_TTL_MS, attempts: 0 });
    // There is no SMS here: a journey reads the code from the console, which only a back end
    // started for tests prints.
    if (testControls) log(`OTP ${phone}: ${code} (local stand-in: no SMS is sent)`);
    return { data: { sessionId, message: 'OTP sent successfully.' } };
  }, { secretReplies: true });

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
    rememberVerified(store, sessionId, session.phone);
    return { data: { verified: true, phoneNumber: session.phone } };
  }, { secretReplies: true });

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
    if (query.get('all') === 'true') return listPlatformUsers(store, user, query);
    const businessId = (query.get('businessId') || '').trim();
    const orgaCode = (query.get('orgaCode') || '').trim();
    // The platform administrator's panel of an organisation's own users, created with it.
    if (orgaCode && !businessId && query.get('role') === 'SUPER_ADMIN' && String(user.role || '') === 'SYSTEM_ADMIN') {
      return paginate(createOrgUsers(store).list(user, orgaCode), query);
    }
    // The support desk asks for an organisation's head, whose business it does not belong to.
    if (orgaCode && !businessId && query.get('role') === 'SUPER_ADMIN' && holdsSupportOrders(store, user)) {
      return paginate(organisationHeads(store, user, orgaCode), query);
    }
    let users = visibleUsers(user);
    if (businessId) {
      requireMember(user, businessId);
      users = users.filter((u) => (u.allowedBusinessIds || []).includes(businessId));
    }
    if (orgaCode) users = usersOfOrganisation(store, users, orgaCode);
    for (const key of ['role', 'status']) {
      const value = (query.get(key) || '').trim();
      if (value) users = users.filter((u) => u[key] === value);
    }
    const search = (query.get('search') || '').trim().toLowerCase();
    if (search) users = users.filter((u) => `${u.name} ${u.userId} ${u.phoneNo}`.toLowerCase().includes(search));
    return paginate(users.map((u) => store.publicUser(u)), query);
  });

  // A person always reads their own record (a customer belongs to no business, so the
  // colleagues' list never holds them).
  router.add('GET', 'users/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const found = params.id === user.id ? user : visibleUsers(user).find((u) => u.id === params.id);
    if (!found) throw new HttpError(404, 'USER_NOT_FOUND', 'User not found.');
    return { data: store.publicUser(found) };
  });

  // A user changes only their own record, and of it only the default profile (which kind opens
  // after sign-in and, for a business, one of their own businesses), their PIN (kept hashed; the
  // reply carries it back to them alone), the status "07" that asks for the account's deletion
  // and the delivery address they chose last (one they may choose, or none).
  // Every other member is the back end's to decide. No reply is kept for an Idempotency-Key (it
  // may hold a PIN); each write here sets a value, so a resend changes nothing more.
  router.add('PUT', 'users/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    requireObjectBody(body);
    if (params.id !== user.id) return updatePlatformUser(store, user, params.id, body);
    const keys = Object.keys(body);
    if (keys.length === 0) throw validationError({ body: 'has no fields' }, 'No user fields to update.');
    const errors = {};
    for (const key of keys) if (!WRITABLE_OWN_USER_FIELDS.has(key) && key !== 'phoneNo' && key !== 'sessionId') errors[key] = 'cannot be changed';
    const profile = ownProfileChanges(store, user, body, errors, req.headers.host);
    const verifiedPhone = verifiedPhoneOf(store, user, body, errors);
    if ('defaultProfileType' in body) {
      const kind = typeof body.defaultProfileType === 'string' ? body.defaultProfileType.trim().toLowerCase() : '';
      if (kind !== 'user' && kind !== 'business') errors.defaultProfileType = 'must be "user" or "business"';
    }
    if ('defaultBusinessId' in body) {
      const id = typeof body.defaultBusinessId === 'string' ? body.defaultBusinessId.trim() : null;
      if (id === null) errors.defaultBusinessId = 'must be a text';
      else if (id !== '' && !mayMakeDefault(user, id)) errors.defaultBusinessId = 'must be one of your businesses';
    }
    if ('pinCode' in body && (typeof body.pinCode !== 'string' || !/^\d{6}$/.test(body.pinCode))) errors.pinCode = 'must be 6 digits';
    if ('lastSelectedShippingAddressId' in body) {
      const id = typeof body.lastSelectedShippingAddressId === 'string' ? body.lastSelectedShippingAddressId.trim() : null;
      if (id === null) errors.lastSelectedShippingAddressId = 'must be a text';
      else if (id !== '' && !shippingAddresses.mayChoose(user, id)) errors.lastSelectedShippingAddressId = 'must be one of your addresses';
    }
    if ('status' in body && body.status !== DELETION_REQUESTED) errors.status = `can only be "${DELETION_REQUESTED}" (deletion requested)`;
    if (Object.keys(errors).length) throw validationError(errors);
    const next = { ...user };
    if ('defaultProfileType' in body) next.defaultProfileType = body.defaultProfileType.trim();
    if ('defaultBusinessId' in body) next.defaultBusinessId = body.defaultBusinessId.trim();
    if ('pinCode' in body) next.pinHash = hashSecret(body.pinCode);
    if ('status' in body) next.status = body.status;
    if ('lastSelectedShippingAddressId' in body) next.lastSelectedShippingAddressId = body.lastSelectedShippingAddressId.trim();
    if (verifiedPhone) next.phoneNo = verifiedPhone.phone;
    Object.assign(next, profile);
    store.replaceRecord('users', user, next);
    if (verifiedPhone) verifiedPhone.consume();
    return { data: store.publicUser(next, { pin: body.pinCode }) };
  }, { secretReplies: true });

  // ---- businesses ----

  router.add('PATCH', 'businesses/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    // The platform administrator's switches and status of any business of the platform.
    if (String(user.role || '') === 'SYSTEM_ADMIN' && isPlatformSettingsBody(body)) return savePlatformSettings(store, user, params.id, body);
    const business = requireMember(user, params.id);
    requireObjectBody(body);
    if (Object.keys(body).length === 0) throw validationError({ body: 'has no fields' }, 'No business fields to update.');
    // The access settings have their own editors (who decides who does what) and shapes.
    checkAccessPatch(user, body);
    const errors = businessPatchErrors(body, business);
    if (Object.keys(errors).length) throw validationError(errors);
    const onlyAccess = carriesAccess(body) && Object.keys(body).every((k) => ACCESS_FIELDS.includes(k));
    if (!onlyAccess && !BUSINESS_EDITOR_ROLES.has(user.role)) throw new HttpError(403, 'PERMISSION_DENIED', 'Your role cannot change this business.');
    const next = store.replaceRecord('businesses', business, {
      ...business, ...structuredClone(body), updatedDate: new Date(store.now()).toISOString(),
    });
    announceBusinessChanged(io, next);
    createStatusEvents(() => io).businessSaved(business, next);
    if (carriesAccess(body)) announceAccessSaved({ store, io, user, before: business, after: next });
    return { data: next };
  });

  // ---- devices and session documents (written at every sign-in and sign-out) ----

  // No push tokens are kept here, so a device's sign-out has nothing to remove; it is checked and
  // answered as a real back end would.
  router.add('POST', 'device-tokens/logout', async ({ req, body }) => {
    const user = authenticate(req);
    requireObjectBody(body);
    const errors = {};
    const userId = requireText(body, 'userId', errors);
    requireText(body, 'deviceId', errors);
    if (Object.keys(errors).length) throw validationError(errors);
    if (userId !== user.id) throw new HttpError(403, 'PERMISSION_DENIED', 'You can sign out only your own devices.');
    return { data: { loggedOut: true } };
  });

  // The server time, read by the program at start (a plain reply, not the envelope).
  rootRouter.add('GET', 'health', async () => ({ raw: { status: 'ok', timestamp: new Date(store.now()).toISOString() } }));

  // A user's session document ("user_sessions"); besides it only the riders' live positions are served (rider_locations.js),
  // and read only, the promo codes' usage counts (promo_usage_documents.js); each user writes only their own.
  function ownSessionDocument(req, params) {
    const user = authenticate(req);
    if (params.collection !== 'user_sessions') throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
    if (params.id !== user.id) throw new HttpError(403, 'PERMISSION_DENIED', 'You can use only your own session document.');
    return user;
  }

  // One's own document as written. Another person's is read by whoever may hand them an order
  // (the till and the order board ask before assigning a rider or an order taker): it tells only
  // whether they are signed in, and that from the sessions this server issued and that were not
  // signed out, never from what a device wrote about itself.
  const riderLocations = addRiderLocationRoutes(rootRouter, {
    store, authenticate,
    isMember: (user, businessId) => {
      try { requireMember(user, businessId); return true; } catch { return false; }
    },
  });

  const promoUsage = addPromoUsageDocuments({ store });

  rootRouter.add('GET', 'collections/:collection/docs/:id', async ({ req, params }) => {
    const user = authenticate(req);
    if (riderLocations.isOurs(params)) return riderLocations.read(user, params.id);
    if (promoUsage.isOurs(params)) return promoUsage.read(user, params);
    if (params.collection !== 'user_sessions') throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
    if (params.id === user.id) {
      const doc = store.fromMap('userSessions', params.id);
      return { raw: { exists: doc !== undefined, data: doc === undefined ? {} : doc } };
    }
    const person = store.userById(params.id);
    if (!person || watchedIn(store, user, person).length === 0) {
      throw new HttpError(403, 'PERMISSION_DENIED', "You may not see this person's session.");
    }
    return { raw: { exists: true, data: { isLoggedIn: hasLiveSession(store, person.id) } } };
  });

  rootRouter.add('PATCH', 'collections/:collection/docs/:id', async ({ req, params, body }) => {
    ownSessionDocument(req, params);
    requireObjectBody(body);
    const errors = {};
    for (const [key, value] of Object.entries(body)) {
      if (!Object.hasOwn(USER_SESSION_FIELDS, key)) errors[key] = 'cannot be changed';
      else if (!USER_SESSION_FIELDS[key](value)) errors[key] = 'has the wrong type';
    }
    if (Object.keys(body).length === 0) errors.body = 'has no fields';
    if (Object.keys(errors).length) throw validationError(errors);
    const doc = { ...(store.fromMap('userSessions', params.id) || {}), ...body };
    store.putInMap('userSessions', params.id, doc);
    return { data: doc };
  });

  // ---- roles (the staff accounts of one business) ----

  router.add('GET', 'roles', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireTask(user, requireMember(user, businessId), 'ROLES_VIEW');
    // "role" narrows to the roles named ("CASHIER,ORDER_TAKER"), as the HR pickers ask.
    const roles = new Set((query.get('role') || '').split(',').map((r) => r.trim().toUpperCase()).filter(Boolean));
    const staff = (store.state.users || [])
      .filter((u) => (u.allowedBusinessIds || []).includes(businessId))
      .filter((u) => roles.size === 0 || roles.has(String(u.role || '').toUpperCase()))
      .map((u) => store.publicUser(u));
    return paginate(staff, query);
  });

  router.add('GET', 'roles/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const found = visibleUsers(user).find((u) => u.id === params.id);
    if (!found) throw new HttpError(404, 'ROLE_NOT_FOUND', 'Staff account not found.');
    return { data: { role: store.publicUser(found) } };
  });

  // ---- point-of-sale catalogue ----

  // The changes of one business's catalogue since a watermark, a page at a time. Only a member
  // of the business reads it; a cursor is honoured only for the sync it was handed out for.
  router.add('GET', 'pos/catalog', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const errors = {};
    const limit = positiveInt(query, 'limit', MAX_PAGE, MAX_PAGE, errors);
    const sinceText = (query.get('since') || '').trim();
    const sinceMs = sinceText ? Date.parse(sinceText) : null;
    if (sinceText && Number.isNaN(sinceMs)) errors.since = 'must be an ISO-8601 date-time';
    const status = (query.get('status') || '').trim();
    if (status && status !== 'active') errors.status = 'must be "active" when given';
    if (Object.keys(errors).length) throw validationError(errors);
    const activeOnly = status === 'active';
    const cursorText = (query.get('cursor') || '').trim();
    let cursor = null;
    if (cursorText) {
      cursor = decodeCursor(cursorText);
      const sameSync = cursor && cursor.b === businessId && cursor.s === (sinceMs === null ? -1 : sinceMs) && cursor.a === activeOnly;
      if (!sameSync) throw new HttpError(400, 'CURSOR_INVALID', 'The cursor does not belong to this sync.');
    }
    return { data: catalogue.page({ businessId, sinceMs, cursor, limit, activeOnly }) };
  });

  const posSales = addPosOrderRoutes(router, { store, authenticate, requireMember, orderEvents: createOrderEvents(() => io, store, appNotifications), catalogue, noDedupe });
  addPosSplitRoutes(router, { store, authenticate, requireMember });
  addTableLoyaltyRoutes(router, { store, authenticate, requireMember });
  addTableRoutes(router, { store, authenticate, requireMember });
  addCreditBookRoutes(router, { store, authenticate, requireMember });
  addLoyaltyBookRoutes(router, { store, authenticate, requireMember });
  addLoyaltyGlobalRoutes(router, { store, authenticate });
  const holdFaults = {refuseDeletes : false};
  const orderHolds = addOrderHoldRoutes(router, {store, authenticate, requireMember, requireTask, faults : holdFaults});
  addWorkflowOrderRoutes(router, { store, authenticate, requireMember, listHolds: orderHolds.listHolds });
  const orderRights = addOrderDetailRoutes(router, { store, authenticate, requireMember, orderEvents: createOrderEvents(() => io, store, appNotifications), testControls, posSales });
  addOrderNotificationRoutes(router, { store, authenticate, requireMember, io: () => io, appNotifications });
  addAppNotificationTestRoutes(router, { appNotifications, enabled: testControls });
  const dayEvents = createBusinessDayEvents(() => io);
  const businessDays = addBusinessDayRoutes(router, { store, authenticate, requireMember, requireReader: requireMemberOrPlatformAdmin, dayEvents });
  addRealtimeControlRoutes(router, { io: () => io, enabled: testControls });
  addOrderHoldFaultRoutes(router, {faults : holdFaults, enabled : testControls});
  addReservationRoutes(router, { store, authenticate, requireMember, events: createReservationEvents(() => io, store) });
  addSalesHistoryRoutes(router, { store, authenticate, requireMember, requireTask });
  addCustomerRoutes(router, { store, authenticate, requireMember });
  addCustomerBookRoutes(router, { store, authenticate, requireMember, requireTask });
  addReportRoutes(router, { store, authenticate, requireMember });
  addExpenseRoutes(router, { store, authenticate, requireMember, requireTask });
  const dashboardFaults = {};
  addDashboardRoutes(router, { store, authenticate, requireReader: requireMemberOrPlatformAdmin, faults: dashboardFaults });
  addDashboardSnapshotRoutes(router, { store, authenticate, requireReader: requireMemberOrPlatformAdmin });
  addDashboardFaultRoutes(router, { faults: dashboardFaults, enabled: testControls });
  addAttendanceRoutes(router, { store, authenticate, requireMember });
  addHrRecordRoutes(router, { store, authenticate, requireMember });
  addHrDashboardRoutes(router, { store, authenticate, requireMember });
  addInventoryRoutes(router, { store, authenticate, requireMember, catalogue });
  addSupplierDemandRoutes(router, { store, authenticate, requireMember, requireTask });
  addVendorRoutes(router, { store, authenticate, requireMember, requireTask });
  addDeliveredOrderRoutes(router, rootRouter, { store, authenticate, requireMember, requireTask: orderRights.requireTask, menuImport: createMenuImport({ store, authenticate, requireMember, catalogue }) });
  addProductApprovalRoutes(router, { store, authenticate, catalogue });
  addProductDeletionRoutes(router, { store, authenticate, catalogue });
  addProductRemovalRoutes(router, { store, authenticate, catalogue });
  addProductRoutes(router, { store, authenticate, requireMember, catalogue });
  addProductBulkRoutes(router, { store, authenticate, requireMember, catalogue });
  addTeamAccessRoutes(router, { store, authenticate, requireMember, io: () => io });
  addPosSearchRoutes(router, { store, authenticate, requireMember });
  addUploadRoutes(router, rootRouter, { store, authenticate, requireMember });
  const outbox = createOutbox(store, { log });
  // Before the business document store's routes: "documents/folders" is the console's.
  const enterprise = addEnterpriseToolsRoutes(router, { store, authenticate, outbox });
  addDocumentRoutes(router, rootRouter, { store, authenticate, requireMember, consoleDocuments: enterprise.listDocuments });
  const waTemplates = createWaTemplates(store);
  addWaTemplateRoutes(router, { store, authenticate, requireMember, templates: waTemplates, testControls });
  addCustomerReachRoutes(router, { store, authenticate, requireMember, outbox, waTemplates });
  addWaMarketingRoutes(router, { store, authenticate, requireMember, outbox, templates: waTemplates, testControls });
  addOutboxTestRoutes(router, { outbox, enabled: testControls });
  addWasteRoutes(router, { store, authenticate, requireMember, requireTask, catalogue });
  addRefundRoutes(router, { store, authenticate, requireMember, catalogue });

  // ---- dispatch ----

  function resolve(method, pathname) {
    let found = { pathKnown: false };
    if (pathname.startsWith(API_PREFIX)) found = router.match(method, pathname.slice(API_PREFIX.length));
    else if (pathname.startsWith(API_ROOT)) found = rootRouter.match(method, pathname.slice(API_ROOT.length));
    if (found.handler) return found;
    if (found.pathKnown) throw new HttpError(405, 'METHOD_NOT_ALLOWED', 'This method is not allowed here.');
    throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
  }

  function errorReply(err) {
    if (err instanceof HttpError) {
      return { status: err.status, code: err.code, body: errorBody(err.code, err.message, err.details), headers: err.headers };
    }
    log(`error: ${err && err.stack ? err.stack : err}`);
    return { status: 500, code: 'INTERNAL_SERVER_ERROR', body: errorBody('INTERNAL_SERVER_ERROR', 'The server encountered an error.') };
  }

  // A write sent with an Idempotency-Key runs once per key and caller; a resend gets the reply of
  // the first run. Routes whose replies carry secrets (tokens, PINs) keep none and ignore the key.
  async function onceForKey(req, url, key, requestBody, execute) {
    if (!IdempotencyRecords.validKey(key)) {
      throw new HttpError(400, 'IDEMPOTENCY_METADATA_INVALID', 'The Idempotency-Key must be 1 to 200 visible characters.');
    }
    const caller = store.checkAccessToken(bearerOf(req));
    const scope = caller.user ? `user:${caller.user.id}` : 'anonymous';
    const fingerprint = IdempotencyRecords.fingerprint(req.method, url.pathname + url.search, requestBody);
    let begun = idempotency.begin(scope, key, fingerprint);
    // The same request still running: its reply is this one's too; when it failed, run again.
    while (begun.wait) {
      const settled = await begun.wait;
      if (settled) return { ...settled, code: '-', replayed: true };
      begun = idempotency.begin(scope, key, fingerprint);
    }
    if (begun.replay) return { ...begun.replay, code: '-', replayed: true };
    if (begun.conflict === 'FULL') {
      throw new HttpError(429, 'TOO_MANY_REQUESTS', 'Too many requests with their own Idempotency-Key today; try again later.');
    }
    if (begun.conflict) {
      throw new HttpError(422, 'IDEMPOTENCY_METADATA_INVALID', 'This Idempotency-Key was already used for another request.');
    }
    let reply;
    try {
      reply = await execute();
    } catch (err) {
      reply = errorReply(err);
    }
    idempotency.finish(begun.slot, reply.status, reply.body);
    return reply;
  }

  async function respond(req, url) {
    try {
      const { handler, params, options } = resolve(req.method, url.pathname);
      // A route that takes bytes (an upload) reads its own body.
      const requestBody = ['POST', 'PUT', 'PATCH'].includes(req.method) && !options.rawBody ? await readJsonBody(req, options.maxBodyBytes) : null;
      const execute = async () => {
        const result = await handler({ req, params, query: url.searchParams, body: requestBody });
        if (result.raw !== undefined) return { status: 200, code: '-', body: result.raw };
        if (result.file !== undefined) return { status: 200, code: '-', file: result.file };
        return { status: 200, code: '-', body: successBody(result.data, { meta: result.meta, message: result.message }) };
      };
      const key = req.headers['idempotency-key'];
      if (noDedupe || key === undefined || !WRITE_METHODS.has(req.method) || options.secretReplies || options.rawBody) return await execute();
      return await onceForKey(req, url, String(key), requestBody, execute);
    } catch (err) {
      return errorReply(err);
    }
  }

  // The reply is logged before it is sent, so a client that has its reply can find the line.
  async function handle(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    const reply = await respond(req, url);
    // A write may have ended someone's right to a business room (a sign-out, a deleted account,
    // changed access): the sockets are checked before the next event can go out.
    if (WRITE_METHODS.has(req.method) && reply.status < 300) recheckSockets(store, io);
    // The path only: queries and bodies may hold secrets.
    // Without de-duplication every arrival is told apart by its key (a request id, never a secret).
    const arrival = noDedupe && req.headers['idempotency-key'] ? ` key=${String(req.headers['idempotency-key']).replace(/\s/g, '')}` : '';
    log(`REQ ${req.method} ${url.pathname} ${reply.status} ${reply.code}${reply.replayed ? ' replayed' : ''}${arrival}`);
    if (reply.file) {
      // A stored picture, served as the type it was checked to be and never read as another.
      res.writeHead(200, {
        'content-type': reply.file.mimeType, 'content-length': reply.file.bytes.length,
        'cache-control': 'private, max-age=3600', 'x-content-type-options': 'nosniff',
      });
      res.end(reply.file.bytes);
      return;
    }
    sendJson(res, reply.status, reply.body, { ...(reply.headers || {}), ...(reply.replayed ? { 'idempotent-replayed': 'true' } : {}) });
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
    socket.data.sessionId = checked.sessionId;
    const businessId = typeof auth.businessId === 'string' ? auth.businessId.trim() : '';
    if (businessId) {
      joinBusiness(store, socket, businessId);
      joinBusinessDay(store, socket, businessId);
    }
    return next();
  });

  io.on('connection', (socket) => {
    socket.on('subscribe', (payload, ack) => {
      const businessId = isPlainObject(payload) && typeof payload.businessId === 'string' ? payload.businessId.trim() : '';
      socket.data.environment = isPlainObject(payload) && typeof payload.environment === 'string' ? payload.environment.trim() : '';
      // Without a business: the platform's team, whose feed is every business's pending online orders.
      if (businessId === '' && platformOrders.join(socket)) {
        if (typeof ack === 'function') ack({ ok: true, scope: 'platform' });
        return;
      }
      const allowed = businessId !== '' && joinBusiness(store, socket, businessId);
      // Any member follows the business's day, also one whose role does not see its orders.
      const hearsDay = businessId !== '' && joinBusinessDay(store, socket, businessId);
      if (typeof ack === 'function') ack(allowed ? { ok: true, businessId } : { ok: false, code: 'BUSINESS_ACCESS_DENIED' });
      if (allowed) sendSnapshots(store, socket, businessId);
      if (hearsDay) dayEvents.snapshot(socket, businessId, businessDays.currentOf(businessId));
      appNotifications.snapshot(socket, businessId);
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

  return { server, io, catalogue, listen, close };
}

module.exports = { createBackend };
