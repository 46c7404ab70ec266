'use strict';
// A person's own profile: the picture goes only into their own folder under a key of the server,
// and their record takes as its picture only one of their own uploads, as its key or as this
// server's address of it; their name is theirs to change within its bounds.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const CUSTOMER = 'usr-customer-004';
const PNG = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(40, 7)]);

async function withProfiles(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = {};
  for (const who of ['customer', 'cashier']) token[who] = (await b.login(who)).tokens.accessToken;
  const idOf = {};
  for (const who of Object.keys(token)) idOf[who] = b.store.state.users.find((u) => u.userId === who || u.loginId === who)?.id;
  const upload = async (who, folder, { bytes = PNG, type = 'image/png' } = {}) => {
    const form = new FormData();
    form.append('folder', folder);
    form.append('storageType', 'bucket');
    form.append('file', new Blob([bytes], { type }), '1700000000000.png');
    const res = await fetch(`${b.base}uploads/image`, { method: 'POST', headers: { authorization: `Bearer ${token[who]}` }, body: form });
    return { status: res.status, body: await res.json() };
  };
  const update = (who, id, body) => b.call('PUT', `users/${id}`, { token: token[who], body });
  const recorded = (id) => b.store.state.users.find((u) => u.id === id);
  return { b, token, upload, update, recorded };
}

test('a profile picture is kept in the person\'s own folder and served back', async (t) => {
  const { b, upload } = await withProfiles(t);
  const r = await upload('customer', `consumer/userImages/${CUSTOMER}`);
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.match(r.body.data.objectKey, new RegExp(`^${CUSTOMER}/userImages/[0-9a-f-]{36}\\.png$`));
  const served = await fetch(`http://127.0.0.1:${b.port}/api/static-images/${r.body.data.objectKey}`);
  assert.equal(served.status, 200);
  assert.deepEqual(Buffer.from(await served.arrayBuffer()), PNG);
});

test('profile pictures a careful store refuses leave nothing behind', async (t) => {
  const { b, upload } = await withProfiles(t);
  const rows = [
    { name: 'another person\'s folder', folder: 'consumer/userImages/usr-cashier-002', status: 403 },
    { name: 'an encoded climb out of the folder', folder: 'consumer/userImages/%2E%2E', status: 403 },
    { name: 'a malformed encoding', folder: 'consumer/userImages/%E0%A4%A', status: 403 },
    { name: 'a deeper path', folder: `consumer/userImages/${CUSTOMER}/x`, status: 422 },
    { name: 'a text file named as a picture', folder: `consumer/userImages/${CUSTOMER}`, bytes: Buffer.from('hello'), status: 415 },
  ];
  for (const row of rows) {
    const r = await upload('customer', row.folder, row);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal((b.store.state.uploads || []).length, 0);
});

test('the record takes as its picture only the person\'s own upload', async (t) => {
  const { b, upload, update, recorded } = await withProfiles(t);
  const own = (await upload('customer', `consumer/userImages/${CUSTOMER}`)).body.data.objectKey;
  const cashierId = recorded('usr-cashier-002') ? 'usr-cashier-002' : null;
  const others = cashierId ? (await upload('cashier', `consumer/userImages/${cashierId}`)).body.data.objectKey : null;
  const served = `http://127.0.0.1:${b.port}/api/static-images/${own}`;
  const rows = [
    { name: 'a key never uploaded', imageUrl: `${CUSTOMER}/userImages/nothing.png`, status: 422 },
    { name: 'another server\'s address of the key', imageUrl: `https://elsewhere.example/api/static-images/${own}`, status: 422 },
    { name: 'this server\'s address with a query', imageUrl: `${served}?x=1`, status: 422 },
    { name: 'a number', imageUrl: 42, status: 422 },
    ...(others ? [{ name: 'another person\'s upload', imageUrl: others, status: 422 }] : []),
    { name: 'this server\'s address of the own upload', imageUrl: served, status: 200, kept: served },
    { name: 'the own upload\'s key', imageUrl: own, status: 200, kept: own },
    { name: 'no picture', imageUrl: '', status: 200, kept: '' },
  ];
  for (const row of rows) {
    const before = recorded(CUSTOMER).imageUrl;
    const r = await update('customer', CUSTOMER, { imageUrl: row.imageUrl });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200) {
      assert.equal(recorded(CUSTOMER).imageUrl, row.kept, row.name);
      assert.equal(r.body.data.imageUrl, row.kept, row.name);
    } else {
      assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, 'imageUrl'), row.name);
      assert.equal(recorded(CUSTOMER).imageUrl, before, `${row.name}: the record is left alone`);
    }
  }
  const foreign = await update('customer', 'usr-cashier-002', { imageUrl: own });
  assert.equal(foreign.status, 403, 'nobody sets another person\'s picture');
});

test('the person\'s own name is kept trimmed within its bounds', async (t) => {
  const { update, recorded } = await withProfiles(t);
  const rows = [
    { name: '  Dana Customer  ', status: 200, kept: 'Dana Customer' },
    { name: '   ', status: 422 },
    { name: 'x'.repeat(101), status: 422 },
    { name: 7, status: 422 },
  ];
  for (const row of rows) {
    const before = recorded(CUSTOMER).name;
    const r = await update('customer', CUSTOMER, { name: row.name });
    assert.equal(r.status, row.status, `${JSON.stringify(row.name)}: ${JSON.stringify(r.body)}`);
    assert.equal(recorded(CUSTOMER).name, row.status === 200 ? row.kept : before);
  }
});
