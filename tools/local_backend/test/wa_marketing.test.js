'use strict';
// The WhatsApp marketing inbox, contacts, segments, campaigns, flows and connection: rights per
// task and role, another business's records not found, Meta's rules kept (the 24-hour window, an
// approved template for a business-started message, nobody who opted out messaged), and every
// message that would go to Meta found in the outbox instead, with notes kept out of it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const HOUR = 60 * 60 * 1000;

async function withArea(t) {
  // Tokens that outlive the 24-hour window the clock is moved across.
  const b = await startBackend({ testControls: true, accessTtlSeconds: 3 * 24 * 3600 });
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'other', 'sysadmin']) token[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: token[who], body });
  const ok = async (who, method, route, body) => {
    const r = await as(who, method, route, body);
    assert.equal(r.status, 200, `${method} ${route}: ${JSON.stringify(r.body)}`);
    return r.body.data;
  };
  const inbound = (phone, body, name = '') => b.call('POST', 'test/whatsapp-inbound', { body: { businessId: BIZ, phone, body, name } });
  const connect = () => ok('owner', 'POST', 'whatsapp-marketing/whatsapp/connect', { businessId: BIZ, accessToken: 'secret-token-1', phoneNumberId: '10987', wabaId: '555', displayPhone: '+92 300 0000000', displayName: 'Demo Grill', defaultTemplateName: '' });
  const approved = async (name, bodyText = 'Hello from us') => {
    const d = await ok('owner', 'POST', 'whatsapp-marketing/templates', { businessId: BIZ, name, bodyText, language: 'en', category: 'MARKETING' });
    await ok('owner', 'POST', `whatsapp-marketing/templates/${d.id}/submit`, { businessId: BIZ });
    await b.call('POST', `test/whatsapp-templates/${d.id}/decision`, { body: { businessId: BIZ, decision: 'APPROVED' } });
    return d;
  };
  const outbox = async () => (await b.call('GET', `test/message-outbox?businessId=${BIZ}`)).body.data.records;
  const conversations = async (status = '') => (await ok('owner', 'GET', `whatsapp-marketing/conversations?businessId=${BIZ}&status=${status}`)).records;
  return { b, as, ok, inbound, connect, approved, outbox, conversations };
}

test('rights per task and role, and another business refused, across the area', async (t) => {
  const { as, inbound } = await withArea(t);
  const conv = (await inbound('923001112233', 'Hi')).body.data;
  const reads = ['bootstrap', 'analytics/overview', 'conversations', `conversations/${conv.id}/messages`, 'contacts', 'segments', 'campaigns', 'flows'];
  const writes = [
    [`conversations/${conv.id}/messages`, { body: 'x' }], [`conversations/${conv.id}/resolve`, {}], [`conversations/${conv.id}/assign`, { assignedToUserId: 'usr-owner-001' }],
    ['contacts', { phone: '923001234567' }], ['segments', { name: 's', rules: { all: [{ field: 'optIn', op: 'eq', value: true }] } }],
    ['campaigns', { title: 't', segmentId: 'x', templateName: 'y' }], ['flows', { name: 'f', trigger: 'keyword', triggerValue: 'MENU', nodes: [{ id: 'start', type: 'start' }] }],
    ['whatsapp/connect', { accessToken: 'a', phoneNumberId: 'b' }], ['whatsapp/disconnect', {}],
  ];
  const rows = [];
  for (const r of reads) {
    rows.push({ name: `owner reads ${r}`, who: 'owner', method: 'GET', route: `whatsapp-marketing/${r}?businessId=${BIZ}`, status: 200 });
    rows.push({ name: `cashier may not read ${r}`, who: 'cashier', method: 'GET', route: `whatsapp-marketing/${r}?businessId=${BIZ}`, status: 403, code: 'TASK_NOT_ALLOWED' });
    rows.push({ name: `another owner may not read ${r}`, who: 'other', method: 'GET', route: `whatsapp-marketing/${r}?businessId=${BIZ}`, status: 403 });
    rows.push({ name: `the platform administrator is no member for ${r}`, who: 'sysadmin', method: 'GET', route: `whatsapp-marketing/${r}?businessId=${BIZ}`, status: 403 });
    rows.push({ name: `no token for ${r}`, who: 'nobody', method: 'GET', route: `whatsapp-marketing/${r}?businessId=${BIZ}`, status: 401 });
  }
  for (const [route, body] of writes) {
    rows.push({ name: `cashier may not write ${route}`, who: 'cashier', method: 'POST', route: `whatsapp-marketing/${route}`, body: { businessId: BIZ, ...body }, status: 403, code: 'TASK_NOT_ALLOWED' });
    rows.push({ name: `another owner may not write ${route}`, who: 'other', method: 'POST', route: `whatsapp-marketing/${route}`, body: { businessId: BIZ, ...body }, status: 403 });
  }
  rows.push({ name: 'a conversation is not found under another business', who: 'other', method: 'GET', route: `whatsapp-marketing/conversations/${conv.id}/messages?businessId=biz-other-002`, status: 404 });
  rows.push({ name: 'no business named', who: 'owner', method: 'GET', route: 'whatsapp-marketing/bootstrap', status: 422 });
  for (const row of rows) {
    const r = await as(row.who, row.method, row.route, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
});

test('a reply goes out only inside the 24-hour window or with an approved template; a note never goes out', async (t) => {
  const { b, as, ok, inbound, connect, approved, outbox } = await withArea(t);
  const conv = (await inbound('923001112233', 'Is the grill open?', 'Sana')).body.data;
  const send = (body) => as('owner', 'POST', `whatsapp-marketing/conversations/${conv.id}/messages`, { businessId: BIZ, templateLanguage: 'en', isNote: false, ...body });
  assert.equal((await send({ body: 'Yes' })).body.error.code, 'WHATSAPP_NOT_CONNECTED');
  await connect();
  await approved('come_back', 'We miss you');
  const rows = [
    { name: 'free text inside the window', hoursLater: 1, body: { body: 'Yes, until 11' }, status: 200, out: { text: 'Yes, until 11', template: null } },
    { name: 'nothing to send', hoursLater: 1, body: {}, status: 422 },
    { name: 'a note inside the window stays inside', hoursLater: 1, body: { body: 'VIP, be kind', isNote: true }, status: 200 },
    { name: 'free text after the window', hoursLater: 25, body: { body: 'Still there?' }, status: 422, code: 'SESSION_CLOSED' },
    { name: 'a template not approved after the window', hoursLater: 25, body: { templateName: 'not_there' }, status: 422, code: 'TEMPLATE_NOT_APPROVED' },
    { name: 'an approved template after the window', hoursLater: 25, body: { templateName: 'come_back' }, status: 200, out: { text: 'We miss you', template: 'come_back' } },
    { name: 'a note after the window', hoursLater: 25, body: { body: 'Called them instead', isNote: true }, status: 200 },
    { name: 'a text longer than WhatsApp takes', hoursLater: 1, body: { body: 'a'.repeat(4097) }, status: 422 },
  ];
  const start = b.clock.now;
  for (const row of rows) {
    b.clock.now = start + row.hoursLater * HOUR;
    const before = (await outbox()).length;
    const r = await send(row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    const after = await outbox();
    if (row.out) {
      assert.equal(after.length, before + 1, row.name);
      const m = after[after.length - 1];
      assert.equal(m.to, '+923001112233', row.name);
      assert.equal(m.channel, 'whatsapp_api', row.name);
      assert.equal(m.text, row.out.text, row.name);
      assert.equal(m.template ? m.template.name : null, row.out.template, row.name);
    } else {
      assert.equal(after.length, before, `${row.name}: nothing goes out`);
    }
  }
  const messages = (await ok('owner', 'GET', `whatsapp-marketing/conversations/${conv.id}/messages?businessId=${BIZ}`)).records;
  assert.deepEqual(messages.map((m) => [m.direction, m.isNote, m.body]), [
    ['inbound', false, 'Is the grill open?'], ['outbound', false, 'Yes, until 11'], ['outbound', true, 'VIP, be kind'],
    ['outbound', false, 'We miss you'], ['outbound', true, 'Called them instead'],
  ]);
  // A log line of the stand-in names no recipient and holds no text.
  assert.ok(!b.lines.some((l) => l.includes('923001112233') || l.includes('until 11') || l.includes('secret-token-1')));
});

test('the inbox: unread until opened, resolved once, opened again by the next message, assigned only within the business', async (t) => {
  const { as, ok, inbound, conversations } = await withArea(t);
  await inbound('923001112233', 'one', 'Sana');
  const conv = (await inbound('923001112233', 'two')).body.data;
  assert.equal(conv.unreadCount, 2);
  assert.equal(conv.contactName, 'Sana');
  await ok('owner', 'GET', `whatsapp-marketing/conversations/${conv.id}/messages?businessId=${BIZ}`);
  assert.equal((await conversations())[0].unreadCount, 0);
  const rows = [
    { name: 'resolve an open one', route: 'resolve', body: {}, status: 200 },
    { name: 'resolve it again', route: 'resolve', body: {}, status: 409, code: 'CONVERSATION_STATE' },
    { name: 'assign to a member', route: 'assign', body: { assignedToUserId: 'usr-cashier-002', assignedToName: 'anything' }, status: 200 },
    { name: 'assign to someone of another business', route: 'assign', body: { assignedToUserId: 'usr-other-003' }, status: 422, code: 'ASSIGNEE_NOT_MEMBER' },
    { name: 'assign to nobody known', route: 'assign', body: { assignedToUserId: 'usr-nobody' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await as('owner', 'POST', `whatsapp-marketing/conversations/${conv.id}/${row.route}`, { businessId: BIZ, ...row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.deepEqual((await conversations('open')).map((c) => c.id), []);
  const [held] = await conversations('resolved');
  assert.equal(held.assignedToName, 'Demo Cashier', 'the name the server holds, not the one sent');
  await inbound('923001112233', 'three');
  assert.deepEqual((await conversations('open')).map((c) => c.id), [conv.id]);
  const boot = await ok('owner', 'GET', `whatsapp-marketing/bootstrap?businessId=${BIZ}`);
  assert.deepEqual(boot.counts, { contacts: 1, optedIn: 1, openConversations: 1, campaigns: 0, templates: 0 });
  assert.equal(boot.whatsappStatus.connected, false);
  assert.equal(boot.embeddedSignup.enabled, false);
  assert.equal((await ok('owner', 'GET', `whatsapp-marketing/analytics/overview?businessId=${BIZ}`)).messagesToday, 3);
});

test('contacts and segments: the phone by rule and once, opt-out kept, segment rules limited to opt-in and tags', async (t) => {
  const { as, ok } = await withArea(t);
  const contact = (phone, name = '', tags = []) => as('owner', 'POST', 'whatsapp-marketing/contacts', { businessId: BIZ, phone, name, email: '', tags });
  const rows = [
    { name: 'E.164 digits', phone: '923001112233', status: 200 },
    { name: 'with a plus and spaces', phone: '+92 300 444 5566', status: 200, stored: '923004445566' },
    { name: 'the same phone again', phone: '92 300 1112233', status: 409, code: 'CONTACT_EXISTS' },
    { name: 'letters', phone: '92300abc', status: 422 },
    { name: 'too short', phone: '12345', status: 422 },
    { name: 'a leading zero', phone: '03001112233', status: 422 },
    { name: 'empty', phone: '', status: 422 },
  ];
  for (const row of rows) {
    const r = await contact(row.phone);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.stored) assert.equal(r.body.data.phone, row.stored, row.name);
  }
  await contact('923007778899', 'Bilal', ['vip']);
  const list = (await ok('owner', 'GET', `whatsapp-marketing/contacts?businessId=${BIZ}`)).records;
  assert.equal(list.length, 3);
  assert.deepEqual((await ok('owner', 'GET', `whatsapp-marketing/contacts?businessId=${BIZ}&search=bil`)).records.map((c) => c.phone), ['923007778899']);
  const out = await ok('owner', 'POST', `whatsapp-marketing/contacts/${list[0].id}/opt-out`, { businessId: BIZ });
  assert.equal(out.optIn, false);

  const optIn = { field: 'optIn', op: 'eq', value: true };
  const segRows = [
    { name: 'opted in', body: { name: 'Everyone', rules: { all: [optIn] } }, status: 200, count: 2 },
    { name: 'opted in with a tag', body: { name: 'VIP', rules: { all: [optIn, { field: 'tag', op: 'in', value: ['vip'] }] } }, status: 200, count: 1 },
    { name: 'the same name', body: { name: 'vip', rules: { all: [optIn] } }, status: 409 },
    { name: 'no name', body: { name: ' ', rules: { all: [optIn] } }, status: 422 },
    { name: 'no conditions', body: { name: 'None', rules: { all: [] } }, status: 422 },
    { name: 'an unknown field', body: { name: 'Where', rules: { all: [{ field: '$where', op: 'eq', value: '1' }] } }, status: 422 },
    { name: 'rules not an object', body: { name: 'Text', rules: 'all' }, status: 422 },
  ];
  for (const row of segRows) {
    const r = await as('owner', 'POST', 'whatsapp-marketing/segments', { businessId: BIZ, description: '', ...row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.count !== undefined) assert.equal(r.body.data.contactCount, row.count, row.name);
  }
});

test('a campaign needs an approved template and goes only to opted-in contacts of its segment, once', async (t) => {
  const { as, ok, connect, approved, outbox } = await withArea(t);
  for (const [phone, tags] of [['923001110001', ['vip']], ['923001110002', ['vip']], ['923001110003', []]]) {
    await ok('owner', 'POST', 'whatsapp-marketing/contacts', { businessId: BIZ, phone, name: '', email: '', tags });
  }
  const contacts = (await ok('owner', 'GET', `whatsapp-marketing/contacts?businessId=${BIZ}`)).records;
  await ok('owner', 'POST', `whatsapp-marketing/contacts/${contacts[1].id}/opt-out`, { businessId: BIZ });
  const vip = await ok('owner', 'POST', 'whatsapp-marketing/segments', { businessId: BIZ, name: 'VIP', description: '', rules: { all: [{ field: 'tag', op: 'in', value: ['vip'] }] } });
  const draft = await ok('owner', 'POST', 'whatsapp-marketing/templates', { businessId: BIZ, name: 'draft_only', bodyText: 'x', language: 'en', category: 'MARKETING' });
  assert.equal(draft.status, 'DRAFT');
  await approved('weekend_deal', 'Two for one this weekend');
  const create = (body) => as('owner', 'POST', 'whatsapp-marketing/campaigns', { businessId: BIZ, title: 'Weekend', segmentId: vip.id, templateName: 'weekend_deal', templateLanguage: 'en', ...body });
  const rows = [
    { name: 'a draft template', body: { templateName: 'draft_only' }, status: 422, code: 'TEMPLATE_NOT_APPROVED' },
    { name: 'an unknown segment', body: { segmentId: 'was-nope' }, status: 404 },
    { name: 'no title', body: { title: '' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await create(row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  const made = (await create({})).body.data;
  assert.equal(made.status, 'draft');
  assert.equal((await as('owner', 'POST', `whatsapp-marketing/campaigns/${made.id}/send`, { businessId: BIZ })).body.error.code, 'WHATSAPP_NOT_CONNECTED');
  await connect();
  const sent = await ok('owner', 'POST', `whatsapp-marketing/campaigns/${made.id}/send`, { businessId: BIZ });
  assert.equal(sent.status, 'sent');
  assert.deepEqual(sent.stats, { total: 1, sent: 1, delivered: 0, read: 0, failed: 0, replied: 0 });
  const out = await outbox();
  assert.deepEqual(out.map((m) => [m.to, m.campaignId, m.template.name]), [['+923001110001', made.id, 'weekend_deal']]);
  const again = [
    { name: 'sent twice', route: 'send', status: 409 },
    { name: 'cancel a sent one', route: 'cancel', status: 409 },
  ];
  for (const row of again) {
    const r = await as('owner', 'POST', `whatsapp-marketing/campaigns/${made.id}/${row.route}`, { businessId: BIZ });
    assert.equal(r.status, row.status, row.name);
  }
  assert.equal((await outbox()).length, 1, 'nothing more went out');
  const status = await ok('owner', 'GET', `whatsapp-marketing/bootstrap?businessId=${BIZ}`);
  assert.equal(status.whatsappStatus.connected, true);
  assert.equal(JSON.stringify(status).includes('secret-token-1'), false, 'the token is never answered');
});

test('flows: known steps only, activated and switched off, one active flow per keyword', async (t) => {
  const { as, ok } = await withArea(t);
  const nodes = [{ id: 'start', type: 'start', next: 'end' }, { id: 'end', type: 'end' }];
  const create = (body) => as('owner', 'POST', 'whatsapp-marketing/flows', { businessId: BIZ, name: 'Menu', trigger: 'keyword', triggerValue: 'MENU', nodes, ...body });
  const rows = [
    { name: 'an unknown step', body: { nodes: [{ id: 'x', type: 'run_code' }] }, status: 422 },
    { name: 'a step id twice', body: { nodes: [{ id: 'a', type: 'start' }, { id: 'a', type: 'end' }] }, status: 422 },
    { name: 'no keyword', body: { triggerValue: ' ' }, status: 422 },
    { name: 'another trigger', body: { trigger: 'webhook' }, status: 422 },
  ];
  for (const row of rows) assert.equal((await create(row.body)).status, row.status, row.name);
  const first = (await create({})).body.data;
  const second = (await create({ name: 'Menu 2', triggerValue: 'menu' })).body.data;
  assert.equal(first.active, false);
  const activate = (id, active) => as('owner', 'POST', `whatsapp-marketing/flows/${id}/activate`, { businessId: BIZ, active });
  assert.equal((await activate(first.id, true)).body.data.active, true);
  assert.equal((await activate(second.id, true)).body.error.code, 'KEYWORD_IN_USE');
  assert.equal((await activate(first.id, 'yes')).status, 422);
  assert.equal((await activate(first.id, false)).body.data.active, false);
  assert.equal((await activate(second.id, true)).body.data.active, true);
  const flows = (await ok('owner', 'GET', `whatsapp-marketing/flows?businessId=${BIZ}`)).records;
  assert.deepEqual(flows.map((f) => [f.name, f.active, f.nodes.length]), [['Menu', false, 2], ['Menu 2', true, 2]]);
});
