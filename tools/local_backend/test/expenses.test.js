'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { MAX_AMOUNT } = require('../lib/expenses');

const BIZ = 'biz-demo-001';

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'rider', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  return { b, as };
}

const expense = (extra = {}) => ({
  businessId: BIZ,
  name: 'Gas cylinder',
  amount: 4500,
  categoryCode: '003',
  status: 'pending',
  paymentMethod: 'CASH',
  postedDate: '2026-06-01T09:00:00.000Z',
  notes: 'two cylinders',
  imageUrls: [],
  ...extra,
});

test('an expense is created by the roles the business gives the task, with whole amounts and known codes', async (t) => {
  const { as } = await withBackend(t);
  const rows = [
    { name: 'the owner', who: 'owner', body: expense(), status: 200 },
    { name: 'a cashier', who: 'cashier', body: expense(), status: 200 },
    { name: 'the owner, already paid', who: 'owner', body: expense({ status: 'paid', paidDate: '2026-06-01T09:30:00Z' }), status: 200 },
    { name: 'a kitchen hand', who: 'kitchen', body: expense(), status: 403, right: 'EXPENSE_CREATE' },
    { name: 'a rider', who: 'rider', body: expense(), status: 403, right: 'EXPENSE_CREATE' },
    { name: 'another business\'s owner', who: 'other', body: expense(), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', who: 'owner', body: expense({ businessId: ' ' }), status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'a fraction of a unit', who: 'owner', body: expense({ amount: 10.5 }), status: 422, field: 'amount' },
    { name: 'a negative amount', who: 'owner', body: expense({ amount: -1 }), status: 422, field: 'amount' },
    { name: 'an amount past the limit', who: 'owner', body: expense({ amount: MAX_AMOUNT + 1 }), status: 422, field: 'amount' },
    { name: 'the amount as text', who: 'owner', body: expense({ amount: '4500' }), status: 422, field: 'amount' },
    { name: 'an unknown category', who: 'owner', body: expense({ categoryCode: '999' }), status: 422, field: 'categoryCode' },
    { name: 'no name', who: 'owner', body: expense({ name: '   ' }), status: 422, field: 'name' },
    { name: 'an unknown status', who: 'owner', body: expense({ status: 'settled' }), status: 422, field: 'status' },
    { name: 'an unknown payment method', who: 'owner', body: expense({ paymentMethod: 'CHEQUE' }), status: 422, field: 'paymentMethod' },
    { name: 'paid without a paid date', who: 'owner', body: expense({ status: 'paid' }), status: 422, field: 'paidDate' },
    { name: 'a receipt that is not https', who: 'owner', body: expense({ imageUrls: ['file:///etc/passwd'] }), status: 422, field: 'imageUrls' },
    { name: 'four receipts', who: 'owner', body: expense({ imageUrls: ['https://a/1', 'https://a/2', 'https://a/3', 'https://a/4'] }), status: 422, field: 'imageUrls' },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'POST', 'expenses', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.right) assert.equal(r.body.error.details.taskId, row.right, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
});

test('the server keeps the id, business and creation time, and a pending expense carries no paid date', async (t) => {
  const { b, as } = await withBackend(t);
  const r = await as('cashier', 'POST', 'expenses', expense({ id: 'mine', createdDate: '2000-01-01T00:00:00Z', paidDate: '2026-06-01T10:00:00Z' }));
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const saved = r.body.data.expense;
  assert.notEqual(saved.id, 'mine');
  assert.equal(saved.createdDate, new Date(b.clock.now).toISOString());
  assert.equal(saved.paidDate, null);
  assert.equal(saved.amount, 4500);
  assert.deepEqual(b.store.state.expenses.map((e) => [e.id, e.businessId, e.amount]), [[saved.id, BIZ, 4500]]);
});

test('the list and its summary are the business\'s own expenses of the period, by status and search', async (t) => {
  const { as } = await withBackend(t);
  const posted = [
    ['Rent June', 50000, 'paid', '2026-06-01T05:00:00.000Z'],
    ['Gas cylinder', 4500, 'pending', '2026-05-31T19:00:59.000Z'],
    ['Old gas bill', 1200, 'pending', '2026-05-01T10:00:00.000Z'],
  ];
  for (const [name, amount, status, postedDate] of posted) {
    const body = expense({ name, amount, status, postedDate, paidDate: status === 'paid' ? postedDate : undefined });
    assert.equal((await as('owner', 'POST', 'expenses', body)).status, 200, name);
  }
  assert.equal((await as('other', 'POST', 'expenses', expense({ businessId: 'biz-other-002' }))).status, 200);

  const june = `businessId=${BIZ}&startDate=2026-05-31T19:00:59.000Z&endDate=2026-06-01T18:59:59.999Z`;
  const rows = [
    { name: 'the day', query: june, names: ['Rent June', 'Gas cylinder'], total: 54500 },
    { name: 'pending only', query: `${june}&status=pending`, names: ['Gas cylinder'], total: 4500 },
    { name: 'paid only', query: `${june}&status=paid`, names: ['Rent June'], total: 50000 },
    { name: 'a search', query: `${june}&search=GAS`, names: ['Gas cylinder'], total: 4500 },
    { name: 'the month', query: `businessId=${BIZ}&startDate=2026-05-01T00:00:00Z&endDate=2026-06-30T00:00:00Z`, names: ['Rent June', 'Gas cylinder', 'Old gas bill'], total: 55700 },
    { name: 'a page of one', query: `${june}&limit=1&page=2`, names: ['Gas cylinder'], total: 54500 },
  ];
  for (const row of rows) {
    const page = await as('owner', 'GET', `expenses?${row.query}`);
    assert.equal(page.status, 200, `${row.name}: ${JSON.stringify(page.body)}`);
    assert.deepEqual(page.body.data.Expenses.map((e) => e.name), row.names, row.name);
    const summary = await as('owner', 'GET', `expenses/report-summary?${row.query.replace(/&limit=1&page=2/, '')}`);
    assert.equal(summary.body.data.ExpenseReportSummary.totalAmount, row.total, row.name);
  }
  const refused = [
    { who: 'kitchen', status: 403 },
    { who: 'other', status: 403 },
  ];
  for (const row of refused) {
    assert.equal((await as(row.who, 'GET', `expenses?${june}`)).status, row.status, row.who);
    assert.equal((await as(row.who, 'GET', `expenses/report-summary?${june}`)).status, row.status, row.who);
  }
});

test('an update changes what it names, marks as paid with that right only, and leaves a paid expense settled', async (t) => {
  const { b, as } = await withBackend(t);
  const made = (await as('owner', 'POST', 'expenses', expense())).body.data.expense;
  const paid = (await as('owner', 'POST', 'expenses', expense({ name: 'Rent', status: 'paid', paidDate: '2026-06-01T09:30:00Z' }))).body.data.expense;
  // The business's own rule: cashiers may update expenses but not mark them as paid.
  b.store.businessById(BIZ).businessDashboardAccess = {
    menus: { expenses: { permissions: [{ optionId: 'EXPENSE_MARK_AS_PAID', permissionsByRoles: ['SUPER_ADMIN'], errorMessage: 'Only the owner marks expenses as paid.' }] } },
  };
  const rows = [
    { name: 'the amount, by a cashier', who: 'cashier', id: made.id, body: { businessId: BIZ, amount: 4700 }, status: 200, check: (e) => e.amount === 4700 && e.name === 'Gas cylinder' },
    { name: 'the notes emptied', who: 'cashier', id: made.id, body: { businessId: BIZ, notes: '' }, status: 200, check: (e) => e.notes === '' },
    { name: 'marked as paid by a cashier without the right', who: 'cashier', id: made.id, body: { businessId: BIZ, status: 'paid', paidDate: '2026-06-01T11:00:00Z' }, status: 403, right: 'EXPENSE_MARK_AS_PAID' },
    { name: 'by a kitchen hand', who: 'kitchen', id: made.id, body: { businessId: BIZ, amount: 1 }, status: 403, right: 'EXPENSE_UPDATE' },
    { name: 'from another business', who: 'other', id: made.id, body: { businessId: 'biz-other-002', amount: 1 }, status: 404 },
    { name: 'moved to another business', who: 'owner', id: made.id, body: { businessId: 'biz-demo-002', amount: 1 }, status: 403 },
    { name: 'a fraction', who: 'owner', id: made.id, body: { businessId: BIZ, amount: 1.5 }, status: 422 },
    { name: 'marked as paid by the owner', who: 'owner', id: made.id, body: { businessId: BIZ, status: 'paid', paidDate: '2026-06-01T11:00:00Z' }, status: 200, check: (e) => e.status === 'paid' && e.paidDate === '2026-06-01T11:00:00.000Z' },
    { name: 'a paid expense saved again unchanged', who: 'owner', id: paid.id, body: { businessId: BIZ, name: 'Rent', amount: 4500, status: 'paid', paidDate: '2026-06-01T09:30:00Z', notes: 'two cylinders', imageUrls: [], postedDate: '2026-06-01T09:00:00Z' }, status: 200 },
    { name: 'a paid expense changed', who: 'owner', id: paid.id, body: { businessId: BIZ, amount: 1 }, status: 409 },
    { name: 'a paid expense back to pending', who: 'owner', id: paid.id, body: { businessId: BIZ, status: 'pending', paidDate: null }, status: 409 },
    { name: 'an unknown id', who: 'owner', id: 'exp-none', body: { businessId: BIZ, amount: 1 }, status: 404 },
  ];
  for (const row of rows) {
    const before = JSON.stringify(b.store.state.expenses);
    const r = await as(row.who, 'PUT', `expenses/${encodeURIComponent(row.id)}`, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.right) assert.equal(r.body.error.details.taskId, row.right, row.name);
    if (row.status !== 200) assert.equal(JSON.stringify(b.store.state.expenses), before, `${row.name}: nothing changed`);
    if (row.check) assert.ok(row.check(b.store.state.expenses.find((e) => e.id === row.id)), row.name);
  }
  const one = await as('cashier', 'GET', `expenses/${made.id}`);
  assert.equal(one.body.data.expense.id, made.id);
  assert.equal((await as('other', 'GET', `expenses/${made.id}`)).status, 404);
});

test('an expense recorded here is what the expense report of its period adds up', async (t) => {
  const { as } = await withBackend(t);
  assert.equal((await as('owner', 'POST', 'expenses', expense({ amount: 4500, categoryCode: '003' }))).status, 200);
  assert.equal((await as('owner', 'POST', 'expenses', expense({ amount: 700, categoryCode: '001', name: 'Stall rent' }))).status, 200);
  const report = await as('owner', 'POST', 'reports/expenses', { businessId: BIZ, startDate: '2026-06-01T00:00:00Z', endDate: '2026-06-01T23:59:59Z' });
  assert.equal(report.status, 200, JSON.stringify(report.body));
  assert.equal(report.body.data.ExpenseReport.totalExpenses, 5200);
  assert.deepEqual(report.body.data.ExpenseReport.expensesByCategory, { '003': 4500, '001': 700 });
});

test('an expense\'s receipts are pictures uploaded to its business\'s expense folder, or https addresses, three at most', async (t) => {
  const { b, as } = await withBackend(t);
  const token = {};
  for (const who of ['owner', 'kitchen']) token[who] = (await b.login(who)).tokens.accessToken;
  const PNG = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(40, 7)]);
  const upload = async (who, folder) => {
    const form = new FormData();
    for (const [name, value] of Object.entries({ folder, businessId: BIZ, storageType: 'bucket', sourceModule: 'image_upload' })) form.append(name, value);
    form.append('file', new Blob([PNG], { type: 'image/png' }), 'receipt.png');
    const res = await fetch(`${b.base}uploads/image`, { method: 'POST', headers: { authorization: `Bearer ${token[who]}` }, body: form });
    return { status: res.status, body: await res.json() };
  };
  const uploads = [
    { name: 'the owner, to the expense folder', who: 'owner', folder: `${BIZ}/expenseImages`, status: 200 },
    { name: 'a kitchen hand, who records no expense', who: 'kitchen', folder: `${BIZ}/expenseImages`, status: 403 },
  ];
  const keys = [];
  for (const row of uploads) {
    const r = await upload(row.who, row.folder);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (r.status === 200) keys.push(r.body.data.objectKey);
  }
  assert.match(keys[0], new RegExp(`^${BIZ}/expenseImages/`));
  const served = (key) => `http://127.0.0.1:${b.port}/api/static-images/${key}`;
  const receipt = served(keys[0]);
  b.store.state.uploads.push({ key: `${BIZ}/settlementImages/s1.png`, businessId: BIZ, folder: 'settlementImages', mimeType: 'image/png', size: 4, data: '' });
  const rows = [
    { name: 'an uploaded receipt, as this server serves it', urls: [receipt], status: 200 },
    { name: 'an https address', urls: ['https://cdn.example/r.png'], status: 200 },
    { name: 'three receipts', urls: [receipt, receipt, 'https://cdn.example/r.png'], status: 200 },
    { name: 'four receipts', urls: [receipt, receipt, receipt, receipt], status: 422 },
    { name: 'a picture of another folder', urls: [served(`${BIZ}/settlementImages/s1.png`)], status: 422 },
    { name: 'a picture never uploaded', urls: [served(`${BIZ}/expenseImages/none.png`)], status: 422 },
    { name: 'plain http elsewhere', urls: [`http://cdn.example/static-images/${keys[0]}`], status: 422 },
    { name: 'a local path', urls: ['/etc/passwd'], status: 422 },
    { name: 'not text', urls: [42], status: 422 },
  ];
  for (const row of rows) {
    const r = await as('owner', 'POST', 'expenses', expense({ imageUrls: row.urls }));
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200) assert.deepEqual(r.body.data.expense.imageUrls, row.urls, row.name);
    else assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, 'imageUrls'), row.name);
  }
  // An edit may add a receipt to a pending expense the same way.
  const created = (await as('owner', 'POST', 'expenses', expense())).body.data.expense;
  const edited = await as('owner', 'PUT', `expenses/${created.id}`, { businessId: BIZ, imageUrls: [receipt] });
  assert.equal(edited.status, 200, JSON.stringify(edited.body));
  assert.deepEqual(b.store.state.expenses.find((e) => e.id === created.id).imageUrls, [receipt]);
});

test('an expense update clears a note it does not carry and keeps the other fields it leaves out', async (t) => {
  const { b, as } = await withBackend(t);
  const made = (await as('owner', 'POST', 'expenses', expense())).body.data.expense;
  const stored = () => b.store.state.expenses.find((e) => e.id === made.id);
  const rows = [
    { name: 'the note left out', body: { businessId: BIZ, amount: 4700 }, expect: { notes: '', amount: 4700, name: 'Gas cylinder', categoryCode: '003' } },
    { name: 'a note sent, trimmed', body: { businessId: BIZ, notes: '  three cylinders ' }, expect: { notes: 'three cylinders', amount: 4500 } },
    { name: 'the note sent empty', body: { businessId: BIZ, notes: '' }, expect: { notes: '' } },
    { name: 'only the business', body: { businessId: BIZ }, expect: { notes: '', name: 'Gas cylinder', status: 'pending', paymentMethod: 'CASH', amount: 4500 } },
  ];
  for (const row of rows) {
    b.store.state.expenses[b.store.state.expenses.indexOf(stored())] = { ...stored(), notes: 'two cylinders', amount: 4500 };
    const r = await as('owner', 'PUT', `expenses/${made.id}`, row.body);
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    for (const [k, v] of Object.entries(row.expect)) {
      assert.equal(stored()[k], v, `${row.name}: ${k}`);
      assert.equal(r.body.data.expense[k], v, `${row.name}: ${k} in the reply`);
    }
  }
  const before = JSON.stringify(stored());
  assert.equal((await as('owner', 'PUT', `expenses/${made.id}`, { businessId: BIZ, notes: 7 })).status, 422, 'a note that is not text');
  assert.equal(JSON.stringify(stored()), before, 'a refused update clears nothing');
  // A paid expense saved again without its note is a change, and a settled expense keeps its note.
  const paid = (await as('owner', 'POST', 'expenses', expense({ status: 'paid', paidDate: '2026-06-01T09:30:00Z' }))).body.data.expense;
  const again = { businessId: BIZ, name: paid.name, amount: paid.amount, status: 'paid', paidDate: paid.paidDate, imageUrls: [], postedDate: paid.postedDate };
  assert.equal((await as('owner', 'PUT', `expenses/${paid.id}`, again)).status, 409);
  assert.equal(b.store.state.expenses.find((e) => e.id === paid.id).notes, 'two cylinders');
});
