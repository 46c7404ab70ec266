'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

const reason = (extra = {}) => ({ id: '001', label: 'Damaged', transId: 'textWasteReasonDamaged', showOrder: 0, isAvailable: true, ...extra });
const unit = (extra = {}) => ({ id: 'u-kg', key: 'KG', name: 'Kilogram', showOrder: 0, isAvailable: true, subUnits: [], ...extra });
const sub = (extra = {}) => ({ id: 's-g', key: 'G', name: 'Gram', showOrder: 0, isAvailable: true, ...extra });
const category = (extra = {}) => ({ id: 'c-1', key: 'textCategoryBbq', name: 'BBQ', imageUrl: '', showOrder: 0, isAvailable: true, subCategories: [], ...extra });
const tree = (categories) => ({ RESTAURANT: { businessType: 'RESTAURANT', categories, lastUpdated: 1760000000000 } });

async function admin(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('sysadmin')).tokens.accessToken;
  const put = (body) => b.call('PUT', `app-configs/${b.store.state.appConfig.id}`, { token, body });
  return { b, put, token };
}

// Each list is taken whole when every entry is of its shape; the fields an entry carries beyond
// the checked ones are kept as sent, for the programs that know them.
test('the lists of choices, the units and the category trees are stored whole, with what the editor does not know', async (t) => {
  const { b, put } = await admin(t);
  const rows = [
    { name: 'waste reasons', body: { productWasteReasons: [reason(), reason({ id: 'FROM_REFUND', label: 'From Refund', transId: 'textWasteReasonFromRefund', showOrder: 1 })] } },
    { name: 'an expense category with a field of its own', body: { expenseCategories: [reason({ id: '014', label: 'Generator fuel', transId: 'textExpenseGeneratorFuel', colour: '#334155' })] } },
    { name: 'leave types named and keyed the HR way', body: { leaveTypes: [{ id: 'SL', name: 'Sick Leave', key: 'textSickLeave', description: 'Ill' }] } },
    { name: 'an empty list', body: { orderRefundReasons: [] } },
    { name: 'units with sub-units', body: { appUnits: [unit({ subUnits: [sub(), sub({ id: 's-mg', key: 'MG', name: 'Milligram', showOrder: 1, conversion: 1000 })] })] } },
    { name: 'a category tree with a sub-category emoji and source', body: { productCategories: tree([category({ imageUrl: 'https://img.example/bbq.png', subCategories: [{ id: 'sc-1', key: 'textSubCategoryTikka', name: 'Tikka', emoji: '🍢', showOrder: 0, isAvailable: true, categoryId: 'c-1', orderIndex: 0, source: 'platform' }] })]) } },
  ];
  for (const row of rows) {
    const before = b.store.state.appConfig.configRevision;
    const r = await put(row.body);
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.data.configRevision, before + 1, row.name);
    for (const [key, value] of Object.entries(row.body)) assert.deepEqual(b.store.state.appConfig[key], value, `${row.name}: ${key}`);
  }
});

test('a list with one entry out of shape is refused whole and the configuration stays as it was', async (t) => {
  const { b, put } = await admin(t);
  const rows = [
    { name: 'a list that is an object', body: { expenseCategories: {} }, field: 'expenseCategories' },
    { name: 'an entry that is text', body: { orderRejectionReasons: ['Late'] }, field: 'orderRejectionReasons.0' },
    { name: 'a blank id', body: { productWasteReasons: [reason({ id: ' ' })] }, field: 'productWasteReasons.0.id' },
    { name: 'a numeric id', body: { productWasteReasons: [reason({ id: 7 })] }, field: 'productWasteReasons.0.id' },
    { name: 'two entries with one id', body: { productWasteReasons: [reason(), reason({ label: 'Spilt' })] }, field: 'productWasteReasons.1.id' },
    { name: 'a blank name', body: { orderRefundReasons: [reason({ label: '  ' })] }, field: 'orderRefundReasons.0.label' },
    { name: 'no text key', body: { orderRefundReasons: [reason({ transId: '' })] }, field: 'orderRefundReasons.0.transId' },
    { name: 'a negative show order', body: { expenseCategories: [reason({ showOrder: -1 })] }, field: 'expenseCategories.0.showOrder' },
    { name: 'a show order as text', body: { expenseCategories: [reason({ showOrder: '2' })] }, field: 'expenseCategories.0.showOrder' },
    { name: 'availability as text', body: { payrollStatuses: [{ id: 'PAID', name: 'Paid', transId: 'textPaid', isAvailable: 'yes' }] }, field: 'payrollStatuses.0.isAvailable' },
    { name: 'a name past its length', body: { leaveStatuses: [{ id: 'A', name: 'x'.repeat(201), transId: 't' }] }, field: 'leaveStatuses.0.name' },
    { name: 'more entries than a list holds', body: { expenseCategories: Array.from({ length: 201 }, (_, i) => reason({ id: String(i) })) }, field: 'expenseCategories' },
    { name: 'a unit without a key', body: { appUnits: [unit({ key: '' })] }, field: 'appUnits.0.key' },
    { name: 'two units with one id', body: { appUnits: [unit(), unit({ key: 'KG2' })] }, field: 'appUnits.1.id' },
    { name: 'sub-units that are not a list', body: { appUnits: [unit({ subUnits: {} })] }, field: 'appUnits.0.subUnits' },
    { name: 'a sub-unit without a name', body: { appUnits: [unit({ subUnits: [sub({ name: '' })] })] }, field: 'appUnits.0.subUnits.0.name' },
    { name: 'two sub-units of a unit with one id', body: { appUnits: [unit({ subUnits: [sub(), sub({ key: 'G2' })] })] }, field: 'appUnits.0.subUnits.1.id' },
    { name: 'a sub-unit with sub-units', body: { appUnits: [unit({ subUnits: [sub({ subUnits: [] })] })] }, field: 'appUnits.0.subUnits.0.subUnits' },
    { name: 'category trees as a list', body: { productCategories: [] }, field: 'productCategories' },
    { name: 'a business type that is not one', body: { productCategories: { 'restaurant/../x': { categories: [] } } }, field: 'productCategories.restaurant/../x' },
    { name: 'a tree kept under another type', body: { productCategories: { RESTAURANT: { businessType: 'FOOD', categories: [] } } }, field: 'productCategories.RESTAURANT.businessType' },
    { name: 'a category without a name', body: { productCategories: tree([category({ name: ' ' })]) }, field: 'productCategories.RESTAURANT.categories.0.name' },
    { name: 'a category picture from a local file', body: { productCategories: tree([category({ imageUrl: 'file:///etc/passwd' })]) }, field: 'productCategories.RESTAURANT.categories.0.imageUrl' },
    { name: 'a category picture over plain http', body: { productCategories: tree([category({ imageUrl: 'http://img.example/a.png' })]) }, field: 'productCategories.RESTAURANT.categories.0.imageUrl' },
    { name: 'two categories with one id', body: { productCategories: tree([category(), category({ key: 'k2' })]) }, field: 'productCategories.RESTAURANT.categories.1.id' },
    { name: 'a sub-category without a key', body: { productCategories: tree([category({ subCategories: [{ id: 's', key: '', name: 'Tikka' }] })]) }, field: 'productCategories.RESTAURANT.categories.0.subCategories.0.key' },
    { name: 'a good list beside a bad one', body: { expenseCategories: [reason()], appUnits: [unit({ name: '' })] }, field: 'appUnits.0.name' },
  ];
  const before = JSON.stringify(b.store.state.appConfig);
  for (const row of rows) {
    const r = await put(row.body);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error.details.fieldErrors)}`);
  }
  assert.equal(JSON.stringify(b.store.state.appConfig), before);
});

test('only the system administrator writes the lists', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const id = b.store.state.appConfig.id;
  const body = { productWasteReasons: [reason()] };
  const before = JSON.stringify(b.store.state.appConfig);
  for (const [who, status] of [[null, 401], ['owner', 403], ['cashier', 403]]) {
    const token = who ? (await b.login(who)).tokens.accessToken : null;
    const r = await b.call('PUT', `app-configs/${id}`, { token, body });
    assert.equal(r.status, status, `${who}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(JSON.stringify(b.store.state.appConfig), before);
});

// What the back end takes from a business follows the stored lists: an expense category or a
// waste reason the administrator added is accepted, one removed is refused.
test('the expense categories and waste reasons a business may name are the stored ones', async (t) => {
  const { b, put } = await admin(t);
  const owner = (await b.login('owner')).tokens.accessToken;
  const expense = (categoryCode) => b.call('POST', 'expenses', { token: owner, body: { businessId: BIZ, name: 'Fuel', amount: 900, categoryCode, status: 'pending', paymentMethod: 'CASH', postedDate: '2026-06-01T09:00:00.000Z', imageUrls: [] } });
  assert.equal((await expense('014')).status, 422, 'not configured yet');
  assert.equal((await expense('003')).status, 200, 'a built-in category');
  const kept = b.store.state.appConfig.expenseCategories;
  assert.equal(kept, undefined, 'the demo configuration holds no list of its own');
  assert.equal((await put({ expenseCategories: [reason({ id: '014', label: 'Generator fuel', transId: 'textExpenseGeneratorFuel' })] })).status, 200);
  const rows = [
    { name: 'the added category', code: '014', status: 200 },
    { name: 'a built-in category the list no longer holds', code: '003', status: 422 },
  ];
  for (const row of rows) assert.equal((await expense(row.code)).status, row.status, row.name);

  const manual = await b.call('PUT', `app-configs/${b.store.state.appConfig.id}`, { token: (await b.login('sysadmin')).tokens.accessToken, body: { productWasteReasons: [reason({ id: '042', label: 'Dropped' })] } });
  assert.equal(manual.status, 200);
  const { configuredIds } = require('../lib/config_lists');
  assert.deepEqual([...configuredIds(b.store, 'productWasteReasons')], ['042']);
});

// A category picture the administrator uploaded here is named by the address this server serves
// it at; no other plain http address, nor another folder's picture, passes for one.
test('a category takes the served address of a platform category picture this server stores, and no other', async (t) => {
  const { b, put, token } = await admin(t);
  const PNG = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(40, 7)]);
  const upload = async (who, folder, businessId) => {
    const form = new FormData();
    form.append('folder', folder);
    if (businessId) form.append('businessId', businessId);
    form.append('file', new Blob([PNG], { type: 'image/png' }), '1.png');
    const res = await fetch(`${b.base}uploads/image`, { method: 'POST', headers: { authorization: `Bearer ${who}` }, body: form });
    assert.equal(res.status, 200);
    return (await res.json()).data.objectKey;
  };
  const platform = await upload(token, 'platform/systemCategories');
  const receipt = await upload((await b.login('cashier')).tokens.accessToken, `${BIZ}/settlementImages`, BIZ);
  const served = (key, host = `127.0.0.1:${b.port}`) => `http://${host}/api/static-images/${key}`;
  const rows = [
    { name: 'the served platform picture', imageUrl: served(platform), status: 200 },
    { name: 'its bare key', imageUrl: platform, status: 422 },
    { name: 'a platform picture never stored', imageUrl: served('platform/systemCategories/made-up.png'), status: 422 },
    { name: 'a business\'s receipt picture', imageUrl: served(receipt), status: 422 },
    { name: 'the picture\'s path on another server', imageUrl: served(platform, 'img.example'), status: 422 },
  ];
  for (const row of rows) {
    const r = await put({ productCategories: tree([category({ imageUrl: row.imageUrl })]) });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (r.status === 422) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, 'productCategories.RESTAURANT.categories.0.imageUrl'), row.name);
  }
  assert.equal(b.store.state.appConfig.productCategories.RESTAURANT.categories[0].imageUrl, served(platform));
});
