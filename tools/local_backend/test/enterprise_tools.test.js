'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

// A platform member of `role` made by the administrator, signed in.
async function memberOf(b, admin, userId, role) {
  await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin });
  const made = await b.call('POST', 'platform-team/members', { token: admin, body: { name: `Member ${userId}`, userId, role, pinCode: '864213' } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: userId, pinCode: '864213' } });
  return signedIn.body.data.tokens.accessToken;
}

const READS = [
  'queue/stats', 'emails/logs?page=1&limit=10', 'documents/folders', 'documents?page=1&limit=10',
  'recurring-schedules?page=1&limit=10', 'scheduler/jobs', 'scheduler/runs?page=1&limit=20', 'stripe/payments?page=1&limit=10',
  'docx-templates?page=1&limit=10', 'audit-logs?page=1&limit=10',
];

// Each action with a body that the administrator's call is accepted with.
const ACTIONS = [
  ['credit-books/reminders/run', undefined],
  ['recurring-schedules/rs-demo-001-rent/run-now', undefined],
  ['recurring-schedules/rs-demo-001-rent/pause', undefined],
  ['document-generation/quotation/quo-demo-001-001?save=true', undefined],
  ['document-generation/credit-statement', { businessId: 'biz-demo-001', customerId: 'cus-ayesha-002', dateFrom: '2026-05-01T00:00:00.000Z', dateTo: '2026-06-30T23:59:59.000Z', save: true }],
  ['docx-templates/dt-demo-001-receipt/generate', { save: true, data: { businessName: 'Demo Grill House', customerName: 'Sample Customer', total: '1000', date: '2026-06-01T10:00:00' } }],
  ['stripe/checkout-session', { businessId: 'biz-demo-001', purpose: 'one_time', amount: 12.5 }],
  ['emails/test', { to: 'ops@demo.invalid', templateKey: 'generic', context: { title: 'Morvessa Enterprise test' } }],
];

// What the services hold, for checking that a refused call changed nothing.
const snapshot = (b) => JSON.stringify([b.store.state.enterprise, b.store.state.documents || [], b.store.state.messageOutbox || []]);

test('reads need the view task and actions the run task; refused calls answer 403 and change nothing', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const cto = await memberOf(b, admin, 'cto.member', 'SA_CTO');
  const engineer = await memberOf(b, admin, 'eng.member', 'SA_ENGINEERING');
  const support = await memberOf(b, admin, 'support.member', 'SA_SUPPORT');
  const owner = (await b.login('owner')).tokens.accessToken;
  const callers = [
    // who, token, reads allowed, actions allowed
    ['the system administrator', admin, 200, true],
    ['a CTO', cto, 200, false],
    ['an engineer', engineer, 200, false],
    ['a support member', support, 403, false],
    ['a business owner', owner, 403, false],
    ['nobody signed in', undefined, 401, false],
  ];
  for (const [who, token, readStatus] of callers) {
    for (const path of READS) {
      const r = await b.call('GET', path, { token });
      // A business owner's own document store still asks for a year; the console's list is refused.
      const expected = who === 'a business owner' && path.startsWith('documents?') ? 422 : readStatus;
      assert.equal(r.status, expected, `${who} GET ${path}: ${JSON.stringify(r.body)}`);
    }
  }
  for (const [who, token, , mayRun] of callers) {
    if (mayRun) continue;
    for (const [path, body] of ACTIONS) {
      const before = snapshot(b);
      const r = await b.call('POST', path, { token, body });
      assert.equal(r.status, token ? 403 : 401, `${who} POST ${path}`);
      if (token && who !== 'a business owner') assert.equal(r.body.error.message, 'You do not have permission for this action.');
      assert.equal(snapshot(b), before, `${who} POST ${path} changed nothing`);
    }
  }
  for (const [path, body] of ACTIONS) {
    const r = await b.call('POST', path, { token: admin, body });
    assert.equal(r.status, 200, `administrator POST ${path}: ${JSON.stringify(r.body)}`);
  }
  // Each accepted action is in the audit log under the member who ran it.
  const audit = await b.call('GET', 'audit-logs?page=1&limit=100', { token: admin });
  assert.deepEqual(audit.body.data.map((a) => a.action).sort(), ['creditBook.remindersRun', 'docx.generate', 'emails.test', 'pdf.creditStatement',
    'pdf.quotation', 'recurring.pause', 'recurring.runNow', 'stripe.checkout']);
  assert.ok(audit.body.data.every((a) => a.actorId === 'usr-sysadmin-004'));
});

test('a business filter lists that business\'s records only; without it every business\'s; an unknown one is not found', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  await b.call('POST', 'stripe/checkout-session', { token: admin, body: { businessId: 'biz-demo-001', purpose: 'one_time', amount: 1000 } });
  await b.call('POST', 'stripe/checkout-session', { token: admin, body: { businessId: 'biz-other-002', purpose: 'one_time', amount: 700 } });
  await b.call('POST', 'document-generation/quotation/quo-demo-001-001?save=true', { token: admin });
  await b.call('POST', 'document-generation/quotation/quo-other-002-001?save=true', { token: admin });
  for (const list of ['recurring-schedules', 'stripe/payments', 'docx-templates', 'audit-logs', 'documents']) {
    const one = await b.call('GET', `${list}?page=1&limit=100&businessId=biz-demo-001`, { token: admin });
    assert.equal(one.status, 200, `${list}: ${JSON.stringify(one.body)}`);
    const rows = Array.isArray(one.body.data) ? one.body.data : one.body.data.records;
    assert.ok(rows.length > 0, `${list} has records of the business`);
    assert.ok(rows.every((r) => r.businessId === 'biz-demo-001'), `${list} lists no other business's records`);
    const every = await b.call('GET', `${list}?page=1&limit=100`, { token: admin });
    const all = Array.isArray(every.body.data) ? every.body.data : every.body.data.records;
    assert.ok(all.some((r) => r.businessId === 'biz-other-002'), `${list} without a filter lists every business`);
    assert.equal((await b.call('GET', `${list}?page=1&limit=10&businessId=biz-nowhere`, { token: admin })).status, 404, list);
  }
});

test('pause, resume and run-now move a schedule only from the state they start from', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    // action, status before, answer, status after
    ['resume', 'active', 409, 'active'],
    ['pause', 'active', 200, 'paused'],
    ['pause', 'paused', 409, 'paused'],
    ['run-now', 'paused', 409, 'paused'],
    ['resume', 'paused', 200, 'active'],
    ['run-now', 'active', 200, 'active'],
  ];
  const stored = () => b.store.state.enterprise.recurringSchedules.find((s) => s.id === 'rs-demo-001-stock');
  for (const [action, before, status, after] of rows) {
    if (b.store.state.enterprise) assert.equal(stored().status, before, `${action} starts from ${before}`);
    const r = await b.call('POST', `recurring-schedules/rs-demo-001-stock/${action}`, { token: admin });
    assert.equal(r.status, status, `${action} from ${before}: ${JSON.stringify(r.body)}`);
    assert.equal(stored().status, after);
  }
  assert.equal(stored().runCount, 1);
  const runs = await b.call('GET', 'scheduler/runs?page=1&limit=20&jobName=recurring-schedules', { token: admin });
  assert.equal(runs.body.data.filter((r) => r.trigger === 'manual' && r.summary.scheduleId === 'rs-demo-001-stock').length, 1);
  const ids = ['rs-nowhere', '..%2Frs-demo-001-stock'];
  for (const id of ids) assert.equal((await b.call('POST', `recurring-schedules/${id}/pause`, { token: admin })).status, 404, id);
});

test('inputs the services cannot take are refused with field errors and nothing is recorded', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const checkout = (amount, change = {}) => ['stripe/checkout-session', { businessId: 'biz-demo-001', purpose: 'one_time', amount, ...change }];
  const email = (to, change = {}) => ['emails/test', { to, templateKey: 'generic', context: { title: 'x' }, ...change }];
  const statement = (change) => ['document-generation/credit-statement', { businessId: 'biz-demo-001', customerId: 'cus-ayesha-002', dateFrom: '2026-05-01T00:00:00.000Z', dateTo: '2026-05-31T23:59:59.000Z', save: true, ...change }];
  const rows = [
    ['an amount of 0', checkout(0), 422, 'amount'],
    ['a negative amount', checkout(-5), 422, 'amount'],
    ['an amount as text', checkout('1000'), 422, 'amount'],
    ['an amount with three decimals', checkout(10.005), 422, 'amount'],
    ['an amount beyond the ceiling', checkout(1e12), 422, 'amount'],
    ['a purpose other than one_time', checkout(10, { purpose: 'subscription' }), 422, 'purpose'],
    ['a checkout without a business', checkout(10, { businessId: ' ' }), 422, 'businessId'],
    ['a checkout of an unknown business', checkout(10, { businessId: 'biz-nowhere' }), 404, null],
    ['an address without @', email('ops.demo.invalid'), 422, 'to'],
    ['a blank address', email('  '), 422, 'to'],
    ['another template', email('ops@demo.invalid', { templateKey: 'welcome' }), 422, 'templateKey'],
    ['a context that is not texts', email('ops@demo.invalid', { context: { title: { nested: 1 } } }), 422, 'context'],
    ['a statement without a customer', statement({ customerId: '' }), 422, 'customerId'],
    ['a statement ending before it starts', statement({ dateTo: '2026-04-01T00:00:00.000Z' }), 422, 'dateTo'],
    ['a statement with a date that is not one', statement({ dateFrom: 'March' }), 422, 'dateFrom'],
    ['another business\'s customer', statement({ businessId: 'biz-other-002' }), 404, null],
    ['a DOCX data value that is an object', ['docx-templates/dt-demo-001-receipt/generate', { save: true, data: { total: { x: 1 } } }], 422, 'data'],
    ['an unknown template', ['docx-templates/dt-nowhere/generate', { save: true }], 404, null],
    ['an unknown quotation', ['document-generation/quotation/quo-nowhere?save=true', undefined], 404, null],
    ['an unknown order', ['document-generation/invoice/pos-nowhere?save=true', undefined], 404, null],
  ];
  await b.call('GET', 'queue/stats', { token: admin }); // the services' records exist
  for (const [name, [path, body], status, field] of rows) {
    const before = snapshot(b);
    const r = await b.call('POST', path, { token: admin, body });
    assert.equal(r.status, status, `${name}: ${JSON.stringify(r.body)}`);
    if (field) assert.ok(field in r.body.error.details.fieldErrors, `${name}: ${JSON.stringify(r.body.error)}`);
    assert.equal(snapshot(b), before, `${name} recorded nothing`);
  }
});

test('a test e-mail lands in the outbox and the log; a checkout is the local stand-in and keeps the exact amount', async (t) => {
  const b = await startBackend({ testControls: true });
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const sent = await b.call('POST', 'emails/test', { token: admin, body: { to: ' ops@demo.invalid ', templateKey: 'generic', context: { title: 'Morvessa Enterprise test' } } });
  assert.equal(sent.status, 200, JSON.stringify(sent.body));
  const outbox = await b.call('GET', 'test/message-outbox?businessId=', { token: admin });
  assert.equal(outbox.body.data.records.length, 1);
  assert.equal(outbox.body.data.records[0].channel, 'email');
  assert.equal(outbox.body.data.records[0].to, 'ops@demo.invalid');
  assert.match(outbox.body.data.records[0].text, /^Morvessa Enterprise test/);
  assert.ok(!b.lines.some((l) => l.includes('ops@demo.invalid')), 'no log line names the recipient');
  const logs = await b.call('GET', 'emails/logs?page=1&limit=10', { token: admin });
  assert.deepEqual(logs.body.data.map((l) => [l.to, l.subject, l.status]), [['ops@demo.invalid', 'Morvessa Enterprise test', 'sent']]);

  for (const [amount, minor] of [[12.5, 1250], [1000, 100000], [0.1, 10]]) {
    const r = await b.call('POST', 'stripe/checkout-session', { token: admin, body: { businessId: 'biz-demo-001', purpose: 'one_time', amount } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.equal(r.body.data.amountMinor, minor);
    assert.equal(r.body.data.provider, 'local-stand-in');
    assert.equal(r.body.data.status, 'open');
  }
});

test('generated files are real: a saved invoice is a PDF in the business\'s documents, a DOCX a Word archive', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001'] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const sale = await b.call('POST', 'pos/orders', { token: owner, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
  assert.equal(sale.status, 200, JSON.stringify(sale.body));
  const orderId = b.store.state.posOrders[0].id;
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const invoice = await b.call('POST', `document-generation/invoice/${encodeURIComponent(orderId)}?save=true`, { token: admin });
  assert.equal(invoice.status, 200, JSON.stringify(invoice.body));
  const kept = b.store.state.documents.find((d) => d.id === invoice.body.data.document.id);
  assert.equal(kept.businessId, 'biz-demo-001');
  const pdf = Buffer.from(kept.data, 'base64');
  assert.equal(pdf.subarray(0, 5).toString('latin1'), '%PDF-');
  assert.match(pdf.toString('latin1'), /Total: 3480/);
  const unsaved = await b.call('POST', `document-generation/invoice/${encodeURIComponent(orderId)}`, { token: admin });
  assert.equal(unsaved.body.data.saved, false);
  assert.equal(b.store.state.documents.length, 1, 'an unsaved file is not kept');

  const docx = await b.call('POST', 'docx-templates/dt-demo-001-receipt/generate', { token: admin, body: { save: true, data: { businessName: 'Demo <Grill>', customerName: 'Sample Customer', total: '1000', date: 'today' } } });
  assert.equal(docx.status, 200, JSON.stringify(docx.body));
  const word = Buffer.from(b.store.state.documents.find((d) => d.id === docx.body.data.document.id).data, 'base64');
  assert.equal(word.readUInt32LE(0), 0x04034b50, 'a ZIP archive');
  assert.match(word.toString('utf8'), /Demo &lt;Grill&gt;/, 'values are escaped, never markup');
  assert.match(word.toString('utf8'), /Receipt for Sample Customer/);
});

test('the overdue reminders text customers whose credit has waited a week, once per run', async (t) => {
  const b = await startBackend({ testControls: true });
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  // The demo customer's 2000 is owed since 20 May; the clock stands at 1 June.
  const run = await b.call('POST', 'credit-books/reminders/run', { token: admin });
  assert.equal(run.status, 200, JSON.stringify(run.body));
  assert.equal(run.body.data.reminded, 1);
  const outbox = await b.call('GET', 'test/message-outbox?businessId=biz-demo-001', { token: admin });
  assert.deepEqual(outbox.body.data.records.map((m) => [m.channel, m.to]), [['sms', '+923001112233']]);
  assert.match(outbox.body.data.records[0].text, /2000 is due/);
  b.store.state.creditBooks[0].createdDate = new Date(b.clock.now - 2 * 24 * 3600 * 1000).toISOString();
  assert.equal((await b.call('POST', 'credit-books/reminders/run', { token: admin })).body.data.reminded, 0, 'not yet overdue');
});
