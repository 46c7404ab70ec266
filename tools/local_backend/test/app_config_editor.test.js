'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// The configuration editor writes whole sections; each accepted write raises the revision, so
// every program takes it at its next sync, and leaves the sections it did not name as they were.
test('the system administrator replaces the editor sections; the rest of the configuration stays', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    { name: 'status texts', body: { myOrderStatusMap: { NEW: { label: 'Received', color: '#2563EB' } } } },
    { name: 'translations', body: { appTranslations: { en: { textHello: 'Welcome' } } } },
    { name: 'the sign-out switch alone', body: { forceLogoutOnConfigSync: true } },
    { name: 'an access template', body: { systemAdminDashboardAccess: { configuration: { id: 'ID_SA_PARENT_CONFIG', items: [] } } } },
  ];
  for (const row of rows) {
    b.store.state.appConfig.keptByTheServer = 'untouched';
    const before = structuredClone(b.store.state.appConfig);
    const r = await b.call('PUT', `app-configs/${before.id}`, { token: admin, body: row.body });
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.data.configRevision, before.configRevision + 1, row.name);
    for (const [key, value] of Object.entries(row.body)) assert.deepEqual(b.store.state.appConfig[key], value, `${row.name}: ${key}`);
    for (const key of Object.keys(before)) {
      if (!(key in row.body) && key !== 'configRevision') assert.deepEqual(b.store.state.appConfig[key], before[key], `${row.name} kept ${key}`);
    }
    const sync = await b.call('GET', `app-configs/sync?configRevision=${before.configRevision}`);
    assert.equal(sync.body.data.upToDate, false, row.name);
  }
});

test('a refused editor write leaves the configuration as it was: who, which key and what kind', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const id = b.store.state.appConfig.id;
  const rows = [
    { name: 'nobody signed in', login: null, body: { appTranslations: {} }, status: 401 },
    { name: 'the owner', login: 'owner', body: { appTranslations: {} }, status: 403 },
    { name: 'a cashier', login: 'cashier', body: { myOrderStatusMap: {} }, status: 403 },
    { name: 'the revision itself', login: 'sysadmin', body: { configRevision: 99 }, status: 422, field: 'configRevision' },
    { name: 'the record id', login: 'sysadmin', body: { id: 'other' }, status: 422, field: 'id' },
    { name: 'a list where an object belongs', login: 'sysadmin', body: { myOrderStatusMap: [] }, status: 422, field: 'myOrderStatusMap' },
    { name: 'text where an object belongs', login: 'sysadmin', body: { appImagesData: 'x' }, status: 422, field: 'appImagesData' },
    { name: 'a template section that is not an object', login: 'sysadmin', body: { businessDashboardAccess: { salesAndService: [] } }, status: 422, field: 'businessDashboardAccess.salesAndService' },
    { name: 'the switch as text', login: 'sysadmin', body: { forceLogoutOnConfigSync: 'yes' }, status: 422, field: 'forceLogoutOnConfigSync' },
    { name: 'one good and one unknown key', login: 'sysadmin', body: { appTranslations: {}, anythingElse: 1 }, status: 422, field: 'anythingElse' },
  ];
  const before = JSON.stringify(b.store.state.appConfig);
  for (const row of rows) {
    const token = row.login ? (await b.login(row.login)).tokens.accessToken : null;
    const r = await b.call('PUT', `app-configs/${id}`, { token, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(r.body.error.details.fieldErrors[row.field], `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
  assert.equal(JSON.stringify(b.store.state.appConfig), before);
});

test('the first configuration is created once, by the system administrator only', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  delete b.store.state.appConfig;
  const body = { appTranslations: { en: { textHello: 'Hi' } }, forceLogoutOnConfigSync: false };
  const rows = [
    { name: 'a cashier', login: 'cashier', body, status: 403 },
    { name: 'an unknown key', login: 'sysadmin', body: { ...body, anythingElse: [] }, status: 422 },
    { name: 'the system administrator', login: 'sysadmin', body, status: 200 },
    { name: 'a second create', login: 'sysadmin', body, status: 409 },
  ];
  for (const row of rows) {
    const token = (await b.login(row.login)).tokens.accessToken;
    const r = await b.call('POST', 'app-configs', { token, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) continue;
    assert.equal(r.body.data.configRevision, 1);
    assert.equal(r.body.data.id, 'app_configs');
    assert.deepEqual(b.store.state.appConfig.appTranslations, body.appTranslations);
  }
  const sync = await b.call('GET', 'app-configs/sync?configRevision=0');
  assert.equal(sync.status, 200);
});

// What the editor's first save sends: every section of the program's built-in configuration with
// its version and desktop update settings; the one-time password switches and the slides are
// checked kind by kind, and the version stays the create's alone.
const PROGRAM_KEYS = ['customerDashboardSideMenus', 'businessDashboardAccess', 'systemAdminDashboardAccess', 'myOrderStatusMap',
  'expenseCategories', 'orderRejectionReasons', 'orderRefundReasons', 'productWasteReasons', 'appImagesData', 'oneTimePasswordConfig',
  'onBoardingData', 'appTranslations', 'senderReceiverOrderNotifications', 'orderNotificationMessagesByRecipient',
  'senderReceiverReservationNotifications', 'appCategories', 'productCategories', 'appUnits', 'leaveTypes', 'leaveStatuses',
  'payrollStatuses', 'formFieldsConfig'];

function programFirstConfig() {
  const builtIn = require('../../../assets/config/default_config.json');
  const body = { appVersion: '0.0.1', desktopUpdateUrl: '', minDesktopVersion: '', forceDesktopUpdate: true, desktopReleaseNotes: '',
    forceLogoutOnConfigSync: false };
  for (const key of PROGRAM_KEYS) if (key in builtIn) body[key] = structuredClone(builtIn[key]);
  if (!('appTranslations' in body)) body.appTranslations = {};
  return body;
}

test('the first save of the whole built-in configuration is taken as sent', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  delete b.store.state.appConfig;
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const body = programFirstConfig();
  const r = await b.call('POST', 'app-configs', { token: admin, body });
  assert.equal(r.status, 200, JSON.stringify(r.body).slice(0, 800));
  for (const key of ['appVersion', 'oneTimePasswordConfig', 'onBoardingData', 'appCategories', 'forceDesktopUpdate']) {
    assert.deepEqual(b.store.state.appConfig[key], body[key], key);
  }
});

test('the switches and slides an update sends are checked by kind, and the version is not the editor\'s to change', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const id = b.store.state.appConfig.id;
  const rows = [
    { name: 'password switches', body: { oneTimePasswordConfig: { CUSTOMER: true, RIDER: false } }, status: 200 },
    { name: 'slides', body: { onBoardingData: [{ icon: 'https://cdn.example/a.png', title: 'Welcome', description: '' }] }, status: 200 },
    { name: 'no slides', body: { onBoardingData: [] }, status: 200 },
    { name: 'a switch as text', body: { oneTimePasswordConfig: { RIDER: 'yes' } }, status: 422, field: 'oneTimePasswordConfig.RIDER' },
    { name: 'slides as an object', body: { onBoardingData: {} }, status: 422, field: 'onBoardingData' },
    { name: 'a slide with a field of its own', body: { onBoardingData: [{ title: 'Hi', script: 'x' }] }, status: 422, field: 'onBoardingData.0.script' },
    { name: 'a slide title as a number', body: { onBoardingData: [{ title: 3 }] }, status: 422, field: 'onBoardingData.0.title' },
    { name: 'the app categories', body: { appCategories: [] }, status: 422, field: 'appCategories' },
    { name: 'the version', body: { appVersion: '9.9.9' }, status: 422, field: 'appVersion' },
    { name: 'the desktop update switch', body: { forceDesktopUpdate: false }, status: 422, field: 'forceDesktopUpdate' },
  ];
  for (const row of rows) {
    const before = structuredClone(b.store.state.appConfig);
    const r = await b.call('PUT', `app-configs/${id}`, { token: admin, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200) {
      for (const [key, value] of Object.entries(row.body)) assert.deepEqual(b.store.state.appConfig[key], value, `${row.name}: ${key}`);
    } else {
      assert.ok(r.body.error.details.fieldErrors[row.field], `${row.name}: ${JSON.stringify(r.body.error)}`);
      assert.deepEqual(b.store.state.appConfig, before, `${row.name}: nothing kept`);
    }
  }
});
