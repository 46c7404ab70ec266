'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const fields = (extra = {}) => ({
  productFormFields: {
    PRODUCTS_FILED_NAME: { label: 'Product Name', isModifiable: false, isAvailable: true, isRequired: true, showOrder: 1 },
    PRODUCTS_FILED_BARCODE: { label: 'Product Barcode', isModifiable: true, isAvailable: true, isRequired: false, showOrder: 7, ...extra },
  },
});

test('the system administrator changes the form field settings; the revision moves so programs sync them', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const id = b.store.state.appConfig.id;
  const revision = b.store.state.appConfig.configRevision;
  const r = await b.call('PUT', `app-configs/${id}`, { token: admin, body: { formFieldsConfig: fields() } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.configRevision, revision + 1);
  const sync = await b.call('GET', `app-configs/sync?configRevision=${revision}`);
  assert.equal(sync.body.data.upToDate, false);
  assert.equal(sync.body.data.config.formFieldsConfig.productFormFields.PRODUCTS_FILED_BARCODE.isAvailable, true);
  assert.ok(sync.body.data.config.productCategories, 'the rest of the configuration is kept');
});

test('a refused change leaves the configuration as it was: who, which document and what shape', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const id = b.store.state.appConfig.id;
  const rows = [
    { name: 'nobody signed in', login: null, body: { formFieldsConfig: fields() }, status: 401 },
    { name: 'the owner', login: 'owner', body: { formFieldsConfig: fields() }, status: 403 },
    { name: 'a cashier', login: 'cashier', body: { formFieldsConfig: fields() }, status: 403 },
    { name: 'another document', login: 'sysadmin', path: 'app-configs/other', body: { formFieldsConfig: fields() }, status: 404 },
    { name: 'no fields', login: 'sysadmin', body: {}, status: 422 },
    { name: 'another part of the configuration', login: 'sysadmin', body: { appCategories: [] }, status: 422, field: 'appCategories' },
    { name: 'a flag as text', login: 'sysadmin', body: { formFieldsConfig: fields({ isAvailable: 'true' }) }, status: 422, field: 'formFieldsConfig.productFormFields.PRODUCTS_FILED_BARCODE.isAvailable' },
    { name: 'an order as a fraction', login: 'sysadmin', body: { formFieldsConfig: fields({ showOrder: 1.5 }) }, status: 422, field: 'formFieldsConfig.productFormFields.PRODUCTS_FILED_BARCODE.showOrder' },
    { name: 'an unknown setting', login: 'sysadmin', body: { formFieldsConfig: fields({ script: 'x' }) }, status: 422, field: 'formFieldsConfig.productFormFields.PRODUCTS_FILED_BARCODE.script' },
    { name: 'a long label', login: 'sysadmin', body: { formFieldsConfig: fields({ label: 'x'.repeat(101) }) }, status: 422, field: 'formFieldsConfig.productFormFields.PRODUCTS_FILED_BARCODE.label' },
    { name: 'a field id with odd characters', login: 'sysadmin', body: { formFieldsConfig: { productFormFields: { '../x': {} } } }, status: 422, field: 'formFieldsConfig.productFormFields.../x' },
    { name: 'a form that is not an object', login: 'sysadmin', body: { formFieldsConfig: { productFormFields: [] } }, status: 422, field: 'formFieldsConfig.productFormFields' },
  ];
  const before = JSON.stringify(b.store.state.appConfig);
  for (const row of rows) {
    const token = row.login ? (await b.login(row.login)).tokens.accessToken : null;
    const r = await b.call('PUT', row.path || `app-configs/${id}`, { token, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(r.body.error.details.fieldErrors[row.field], `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
  assert.equal(JSON.stringify(b.store.state.appConfig), before);
});
