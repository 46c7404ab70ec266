'use strict';
// The document store: files kept per business under folders of the server, named by their last
// path segment, served back byte for byte as their checked type; rights per task and role, and
// another business's documents refused.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const PDF = Buffer.concat([Buffer.from('%PDF-1.4\n'), Buffer.alloc(30, 0x20)]);
const PNG = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(40, 7)]);

async function withDocuments(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'other', 'sysadmin']) token[who] = (await b.login(who)).tokens.accessToken;
  const upload = async (who, { bytes = PDF, type = 'application/pdf', filename = 'lease.pdf', fields = {} } = {}) => {
    const form = new FormData();
    const values = { businessId: BIZ, businessName: 'Demo', folderKey: 'finance/invoices', year: '2026', sourceModule: 'document_manager', ...fields };
    for (const [name, value] of Object.entries(values)) if (value !== null) form.append(name, value);
    if (bytes !== null) form.append('file', new Blob([bytes], { type }), filename);
    const res = await fetch(`${b.base}documents/upload`, { method: 'POST', headers: { authorization: `Bearer ${token[who]}` }, body: form });
    return { status: res.status, body: await res.json() };
  };
  const as = (who, method, route) => b.call(method, route, { token: token[who] });
  return { b, token, upload, as };
}

test('an upload is kept under its business, folder and year, named by its last segment, and served back unchanged', async (t) => {
  const { b, upload, as } = await withDocuments(t);
  const rows = [
    { name: 'a PDF', filename: 'lease.pdf', bytes: PDF, stored: 'lease.pdf', mime: 'application/pdf' },
    { name: 'a name that climbs out of its folder', filename: '../../etc/passwd.pdf', bytes: PDF, stored: 'passwd.pdf', mime: 'application/pdf' },
    { name: 'a Windows path', filename: 'C:\\Users\\x\\menu.png', bytes: PNG, type: 'image/png', stored: 'menu.png', mime: 'image/png' },
  ];
  for (const row of rows) {
    const r = await upload('owner', row);
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.data.name, row.stored, row.name);
    assert.equal(r.body.data.mimeType, row.mime, row.name);
    assert.equal(r.body.data.uploadedByName, 'Demo Owner', row.name);
    const served = await fetch(r.body.data.url);
    assert.equal(served.status, 200, row.name);
    assert.equal(served.headers.get('content-type'), row.mime, row.name);
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), row.bytes, row.name);
  }
  const kept = b.store.state.documents;
  assert.equal(kept.length, rows.length);
  assert.ok(kept.every((d) => d.businessId === BIZ && d.folderKey === 'finance/invoices' && d.year === 2026));

  const tree = await as('owner', 'GET', `documents/tree?businessId=${BIZ}`);
  assert.equal(tree.status, 200);
  assert.equal(tree.body.data.totalDocuments, 3);
  const invoices = tree.body.data.modules[0].folders[0];
  assert.deepEqual([invoices.key, invoices.viewMode, invoices.years], ['finance/invoices', 'table', [{ year: 2026, count: 3 }]]);

  const page = await as('owner', 'GET', `documents?businessId=${BIZ}&folderKey=finance/invoices&year=2026&page=1&limit=2&search=PASS`);
  assert.equal(page.status, 200);
  assert.deepEqual(page.body.data.records.map((d) => d.name), ['passwd.pdf']);
  assert.equal(page.body.meta.pagination.total, 1);
  const otherYear = await as('owner', 'GET', `documents?businessId=${BIZ}&folderKey=finance/invoices&year=2025`);
  assert.deepEqual(otherYear.body.data.records, []);
});

test('uploads the store refuses leave nothing behind', async (t) => {
  const { b, upload } = await withDocuments(t);
  const rows = [
    { name: 'a role without the upload right', who: 'cashier', status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: "another business's owner", who: 'other', status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'a folder the server does not keep', fields: { folderKey: '../../tmp' }, status: 422 },
    { name: 'a year out of range', fields: { year: '1999' }, status: 422 },
    { name: 'no business', fields: { businessId: null }, status: 422 },
    { name: 'no file', bytes: null, status: 422 },
    { name: 'an empty file', bytes: Buffer.alloc(0), status: 422 },
    { name: 'a script named as a PDF', bytes: Buffer.from('<script>alert(1)</script>'), status: 415 },
    { name: 'a PDF named as a picture', filename: 'photo.png', type: 'image/png', status: 415 },
    { name: 'a kind the manager does not offer', filename: 'run.sh', status: 415 },
    { name: 'a name of dots alone', filename: '...', status: 422 },
    { name: 'a file above 25 MB', bytes: Buffer.concat([PDF, Buffer.alloc(25 * 1024 * 1024, 1)]), status: 413 },
  ];
  for (const row of rows) {
    const r = await upload(row.who || 'owner', row);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal((b.store.state.documents || []).length, 0);
});

test('reading, opening and deleting need the task of the role and the document of the business', async (t) => {
  const { b, upload, as } = await withDocuments(t);
  const doc = (await upload('owner')).body.data;
  const rows = [
    { name: 'the cashier may not read the tree', who: 'cashier', method: 'GET', route: `documents/tree?businessId=${BIZ}`, status: 403 },
    { name: 'the cashier may not list', who: 'cashier', method: 'GET', route: `documents?businessId=${BIZ}&year=2026`, status: 403 },
    { name: "another business's owner may not list", who: 'other', method: 'GET', route: `documents?businessId=${BIZ}&year=2026`, status: 403 },
    { name: 'a list without a year', who: 'owner', method: 'GET', route: `documents?businessId=${BIZ}`, status: 422 },
    { name: "another business's owner may not open", who: 'other', method: 'GET', route: `documents/${doc.id}/download?businessId=${BIZ}`, status: 403 },
    { name: "a document asked for under the other business is not found", who: 'other', method: 'GET', route: `documents/${doc.id}/download?businessId=biz-other-002`, status: 404 },
    { name: 'the owner opens it', who: 'owner', method: 'GET', route: `documents/${doc.id}/download?businessId=${BIZ}`, status: 200 },
    { name: 'the cashier may not delete', who: 'cashier', method: 'DELETE', route: `documents/${doc.id}?businessId=${BIZ}`, status: 403 },
    { name: 'a delete without a business', who: 'owner', method: 'DELETE', route: `documents/${doc.id}`, status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, row.method, row.route);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const opened = await as('owner', 'GET', `documents/${doc.id}/download?businessId=${BIZ}`);
  assert.equal(opened.body.data.url, doc.url);
  assert.equal(b.store.state.documents.length, 1, 'nothing refused removed it');
  const wrongToken = doc.url.replace(/\/[^/]+$/, '/00000000-0000-4000-8000-000000000000');
  assert.equal((await fetch(wrongToken)).status, 404);

  assert.equal((await as('owner', 'DELETE', `documents/${doc.id}?businessId=${BIZ}`)).status, 200);
  assert.equal(b.store.state.documents.length, 0);
  assert.equal((await fetch(doc.url)).status, 404, 'a deleted document is no longer served');
  assert.equal((await as('owner', 'DELETE', `documents/${doc.id}?businessId=${BIZ}`)).status, 404);
});

test('a stored name keeps the last segment of the file name and nothing that could break a header', () => {
  const { cleanName } = require('../lib/documents');
  const rows = [
    ['lease.pdf', 'lease.pdf'],
    ['../../etc/passwd', 'passwd'],
    ['C:\\a\\b.docx', 'b.docx'],
    ['a"b.pdf', 'ab.pdf'],
    ['x\r\nEvil: 1.pdf', 'xEvil: 1.pdf'],
    ['..hidden.png', 'hidden.png'],
    ['  Müşteri listesi.xlsx ', 'Müşteri listesi.xlsx'],
    ['dir/', ''],
    ['a'.repeat(300), 'a'.repeat(200)],
  ];
  for (const [given, stored] of rows) assert.equal(cleanName(given), stored, JSON.stringify(given));
});

test('a rename needs the upload task and keeps the kind; a share link needs the share task and runs out', async (t) => {
  const { b, upload, as } = await withDocuments(t);
  const doc = (await upload('owner')).body.data;
  const asJson = (who, method, route, body) => b.call(method, route, { token: tokenOf[who], body });
  const tokenOf = {};
  for (const who of ['owner', 'cashier', 'other']) tokenOf[who] = (await b.login(who)).tokens.accessToken;
  const renames = [
    { name: 'the cashier may not rename', who: 'cashier', body: { businessId: BIZ, name: 'x.pdf' }, status: 403 },
    { name: "another business's owner may not rename", who: 'other', body: { businessId: BIZ, name: 'x.pdf' }, status: 403 },
    { name: 'a rename without a business', who: 'owner', body: { name: 'x.pdf' }, status: 422 },
    { name: 'an empty name', who: 'owner', body: { businessId: BIZ, name: '  ' }, status: 422 },
    { name: 'a name of a path and quotes is cut to its last segment', who: 'owner', body: { businessId: BIZ, name: '../"Lease" 2026.pdf' }, status: 200, stored: 'Lease 2026.pdf' },
  ];
  for (const row of renames) {
    const r = await asJson(row.who, 'PATCH', `documents/${doc.id}`, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.stored) assert.equal(r.body.data.name, row.stored, row.name);
  }
  const kept = b.store.state.documents[0];
  assert.deepEqual([kept.name, kept.mimeType, kept.extension], ['Lease 2026.pdf', 'application/pdf', 'pdf']);

  const shares = [
    { name: 'the cashier may not share', who: 'cashier', body: { businessId: BIZ }, status: 403 },
    { name: "another business's owner may not share", who: 'other', body: { businessId: BIZ }, status: 403 },
    { name: 'a share without a business', who: 'owner', body: {}, status: 422 },
  ];
  for (const row of shares) {
    const r = await asJson(row.who, 'POST', `documents/${doc.id}/share`, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const shared = await asJson('owner', 'POST', `documents/${doc.id}/share`, { businessId: BIZ });
  assert.equal(shared.status, 200, JSON.stringify(shared.body));
  const link = shared.body.data.shareUrl;
  assert.notEqual(link, doc.url, 'a share link is not the manager\'s own address');
  const served = await fetch(link);
  assert.equal(served.status, 200);
  assert.deepEqual(Buffer.from(await served.arrayBuffer()), PDF);
  const { SHARE_LINK_DAYS } = require('../lib/documents');
  b.clock.now += SHARE_LINK_DAYS * 24 * 3600 * 1000 + 1;
  assert.equal((await fetch(link)).status, 404, 'a share link runs out');
  assert.equal((await fetch(doc.url)).status, 200, "the manager's own address does not");
});
