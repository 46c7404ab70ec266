'use strict';
// Receipt pictures: uploaded only into the caller's own business's receipt folder with the right to
// record a payment, checked for size and type, keyed by the server alone, served back as the type
// they were checked to be, and attached to a settlement only as such an upload.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const PNG = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(40, 7)]);
const JPEG = Buffer.concat([Buffer.from([0xff, 0xd8, 0xff, 0xe0]), Buffer.alloc(40, 3)]);

async function withUploads(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other', 'sysadmin']) token[who] = (await b.login(who)).tokens.accessToken;
  // The form as the program sends it; `fields` replaces or removes (null) its fields.
  const upload = async (who, { bytes = PNG, type = 'image/png', filename = '1700000000000.png', fields = {} } = {}) => {
    const form = new FormData();
    const values = { folder: `${BIZ}/settlementImages`, storageType: 'bucket', businessId: BIZ, year: '2026', sourceModule: 'image_upload', ...fields };
    for (const [name, value] of Object.entries(values)) if (value !== null) form.append(name, value);
    if (bytes !== null) form.append('file', new Blob([bytes], { type }), filename);
    const res = await fetch(`${b.base}uploads/image`, { method: 'POST', headers: token[who] ? { authorization: `Bearer ${token[who]}` } : {}, body: form });
    return { status: res.status, body: await res.json() };
  };
  const fetchPicture = (key) => fetch(`http://127.0.0.1:${b.port}/api/static-images/${key}`);
  return { b, token, upload, fetchPicture };
}

test('a receipt picture is kept under the business folder with a key of the server, and served back as its type', async (t) => {
  const { b, upload, fetchPicture } = await withUploads(t);
  const rows = [
    { name: 'a PNG', bytes: PNG, type: 'image/png', mime: 'image/png', ext: '.png' },
    { name: 'a JPEG whose file name tries to climb out', bytes: JPEG, type: 'image/jpeg', filename: '../../etc/passwd.jpg', mime: 'image/jpeg', ext: '.jpg' },
    { name: 'a JPEG sent without a type', bytes: JPEG, type: '', mime: 'image/jpeg', ext: '.jpg' },
  ];
  for (const row of rows) {
    const r = await upload('cashier', row);
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    const key = r.body.data.objectKey;
    assert.match(key, new RegExp(`^${BIZ}/settlementImages/[0-9a-f-]{36}\\${row.ext}$`), row.name);
    assert.equal(r.body.data.mimeType, row.mime, row.name);
    const served = await fetchPicture(key);
    assert.equal(served.status, 200, row.name);
    assert.equal(served.headers.get('content-type'), row.mime, row.name);
    assert.equal(served.headers.get('x-content-type-options'), 'nosniff', row.name);
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), row.bytes, row.name);
  }
  assert.equal(b.store.state.uploads.length, rows.length);
  assert.ok(b.store.state.uploads.every((u) => u.uploadedBy === 'usr-cashier-002'), 'the uploader is recorded');
  for (const missing of [`${BIZ}/settlementImages/nothing.png`, `${BIZ}/productImages/x.png`, 'a/b/c']) {
    assert.equal((await fetchPicture(missing)).status, 404, missing);
  }
});

test('uploads that a careful store refuses leave nothing behind', async (t) => {
  const { b, upload } = await withUploads(t);
  const big = Buffer.concat([PNG, Buffer.alloc(10 * 1024 * 1024, 1)]);
  const rows = [
    { name: 'no sign-in', who: 'nobody', status: 401 },
    { name: 'a role without the right to record a payment', who: 'kitchen', status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'a member of another business', who: 'other', status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', fields: { businessId: null, folder: '/settlementImages' }, status: 422, field: 'businessId' },
    { name: 'a folder of another business', fields: { folder: 'biz-other-002/settlementImages' }, status: 422, field: 'folder' },
    { name: 'a folder the server does not keep', fields: { folder: `${BIZ}/productImages` }, status: 422, field: 'folder' },
    { name: 'a folder climbing out', fields: { folder: `${BIZ}/settlementImages/../../x` }, status: 422, field: 'folder' },
    { name: 'no file', bytes: null, status: 422, field: 'file' },
    { name: 'an empty file', bytes: Buffer.alloc(0), status: 422, field: 'file' },
    { name: 'a text file named as a picture', bytes: Buffer.from('#!/bin/sh\necho hi\n'), type: 'image/png', filename: 'x.png', status: 415 },
    { name: 'a PNG declared as a JPEG', bytes: PNG, type: 'image/jpeg', status: 415 },
    { name: 'a picture above 10 MB', bytes: big, status: 413 },
  ];
  for (const row of rows) {
    const r = await upload(row.who || 'cashier', row);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
  assert.equal((b.store.state.uploads || []).length, 0);
  const notAForm = await b.call('POST', 'uploads/image', { token: (await b.login('cashier')).tokens.accessToken, body: { folder: `${BIZ}/settlementImages` } });
  assert.equal(notAForm.status, 415);
});

test('a settlement takes as receipts only uploads of its own business folder, each once, in the order sent', async (t) => {
  const { b, token, upload } = await withUploads(t);
  const first = (await upload('cashier')).body.data;
  const second = (await upload('owner', { bytes: JPEG, type: 'image/jpeg' })).body.data;
  const settle = (attachments) => b.call('POST', 'credit-books/cb-ayesha-001/settlements', { token: token.cashier, body: { settlementAmount: 100, attachments } });
  const refused = [
    { name: 'a key never uploaded', attachments: [{ objectKey: `${BIZ}/settlementImages/made-up.png` }] },
    { name: 'an address instead of an upload', attachments: [{ objectKey: 'https://example.com/receipt.png' }] },
    { name: 'the same upload twice', attachments: [{ objectKey: first.objectKey }, { objectKey: first.objectKey }] },
  ];
  for (const row of refused) {
    const r = await settle(row.attachments);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, 'attachments'), row.name);
  }
  assert.equal(b.store.state.creditBooks[0].remainingAmount, 2000, 'nothing was recorded');
  // The program sends the type it was told; the ledger keeps the one the upload was checked to be.
  const kept = await settle([{ bucket: 'local', objectKey: second.objectKey, mimeType: 'image/png' }, { objectKey: first.objectKey }]);
  assert.equal(kept.status, 200, JSON.stringify(kept.body));
  assert.equal(kept.body.data.updated.remainingAmount, 1900);
  const recorded = b.store.state.creditBooks[0].settlementsHistory.at(-1);
  assert.deepEqual(recorded.attachments.map((a) => [a.objectKey, a.mimeType]), [[second.objectKey, 'image/jpeg'], [first.objectKey, 'image/png']]);
});

test('a campaign picture goes only to the customer reach folder with the manage right, and a campaign takes only such a picture', async (t) => {
  const { b, token, upload } = await withUploads(t);
  const folder = `${BIZ}/customerReachImages`;
  const rows = [
    { name: 'the owner', who: 'owner', status: 200 },
    { name: 'a cashier without the customer reach right', who: 'cashier', status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'a member of another business', who: 'other', status: 403 },
  ];
  let stored = null;
  for (const row of rows) {
    const r = await upload(row.who, { fields: { folder } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (r.status === 200) stored = r.body.data.objectKey;
  }
  assert.match(stored, new RegExp(`^${BIZ}/customerReachImages/[0-9a-f-]{36}\\.png$`));
  b.store.state.customers.push({ id: 'cus-pic-009', businessId: BIZ, name: 'Sana', phoneNo: '+923001112233', email: '', createdDate: '2026-01-02T00:00:00.000Z' });
  const owner = (method, route, body) => b.call(method, route, { token: token.owner, body });
  const group = await owner('POST', 'customer-reach/groups', { businessId: BIZ, name: 'Pics', description: '', customerIds: ['cus-pic-009'] });
  assert.equal(group.status, 200, JSON.stringify(group.body));
  const campaign = (imageUrl) => owner('POST', 'customer-reach/campaigns', { businessId: BIZ, groupId: group.body.data.id, title: 'Offer', messageHtml: '<p>Hi</p>',
    messagePlain: 'Hi', imageUrl, imageRelativeKey: '', channel: 'sms', sendMode: 'now' });
  const settlement = (await upload('owner')).body.data.objectKey;
  const served = (key) => `http://127.0.0.1:${b.port}/api/static-images/${key}`;
  const uses = [
    { name: 'the stored campaign picture', imageUrl: served(stored), status: 200 },
    { name: 'its bare key', imageUrl: stored, status: 422 },
    { name: 'a picture of another folder of the business', imageUrl: served(settlement), status: 422 },
    { name: 'a picture never stored', imageUrl: served(`${BIZ}/customerReachImages/made-up.png`), status: 422 },
    { name: 'no picture', imageUrl: '', status: 200 },
  ];
  for (const row of uses) assert.equal((await campaign(row.imageUrl)).status, row.status, row.name);
});

test('a category picture of the platform configuration is kept under the platform only for the system administrator', async (t) => {
  const { b, token, upload, fetchPicture } = await withUploads(t);
  // Another member of the platform team, who may not change the configuration.
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: token.sysadmin })).status, 200);
  const member = { name: 'Sara Support', userId: 'sara.support', role: 'SA_SUPPORT', email: 'sara@demo.invalid', pinCode: '581604' };
  assert.equal((await b.call('POST', 'platform-team/members', { token: token.sysadmin, body: member })).status, 200);
  const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'sara.support', pinCode: '581604' } });
  token.support = signedIn.body.data.tokens.accessToken;
  // The administrator has no business of their own: the program sends no business with the folder.
  const platform = { folder: 'platform/systemCategories', businessId: null };
  const rows = [
    { name: 'the system administrator', who: 'sysadmin', fields: platform, status: 200 },
    { name: 'the system administrator, a JPEG', who: 'sysadmin', fields: platform, bytes: JPEG, type: 'image/jpeg', status: 200 },
    { name: 'a business owner naming their business', who: 'owner', fields: { folder: 'platform/systemCategories' }, status: 403, code: 'FORBIDDEN' },
    { name: 'a cashier', who: 'cashier', fields: platform, status: 403, code: 'FORBIDDEN' },
    { name: 'another platform role', who: 'support', fields: platform, status: 403, code: 'FORBIDDEN' },
    { name: 'the administrator climbing out of the folder', who: 'sysadmin', fields: { folder: 'platform/systemCategories/../../biz-demo-001/settlementImages', businessId: null }, status: 422, field: 'folder' },
    { name: 'the administrator into a platform folder not kept', who: 'sysadmin', fields: { folder: 'platform/productImages', businessId: null }, status: 422, field: 'folder' },
    { name: 'an owner climbing into the platform folder', who: 'owner', fields: { folder: `${BIZ}/../platform/systemCategories` }, status: 422, field: 'folder' },
    { name: 'the administrator with a text file', who: 'sysadmin', fields: platform, bytes: Buffer.from('not a picture'), type: 'image/png', status: 415 },
  ];
  const kept = [];
  for (const row of rows) {
    const r = await upload(row.who, row);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
    if (r.status === 200) {
      assert.match(r.body.data.objectKey, /^platform\/systemCategories\/[0-9a-f-]{36}\.(png|jpg)$/, row.name);
      kept.push({ key: r.body.data.objectKey, bytes: row.bytes || PNG, mime: row.type || 'image/png' });
    }
  }
  assert.equal(b.store.state.uploads.length, kept.length, 'only the administrator\'s pictures were kept');
  assert.ok(b.store.state.uploads.every((u) => u.uploadedBy === 'usr-sysadmin-004' && u.businessId === 'platform'));
  for (const picture of kept) {
    const served = await fetchPicture(picture.key);
    assert.equal(served.status, 200, picture.key);
    assert.equal(served.headers.get('content-type'), picture.mime);
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), picture.bytes);
  }
});
