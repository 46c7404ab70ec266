'use strict';
// Customer reach: groups of a business's own customers and campaigns sent to them. Automatic
// channels hand every message to the outbox stand-in (nothing leaves the machine); a scheduled
// campaign waits in it until its time, and a time already past is refused; a manual WhatsApp
// delivery moves only pending -> opening -> sent or to skipped. Rights per task and role; another
// business's groups and campaigns are not found; the markup may hold only the editor's tags.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withReach(t) {
  const b = await startBackend({ testControls: true });
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'other', 'sysadmin']) token[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: token[who], body });
  // Two more customers of the business: one with a name that looks like markup, one without a phone.
  b.store.state.customers.push(
    { id: 'cus-tag-003', businessId: BIZ, name: '<b>Bilal</b>', phoneNo: '+923004445566', email: 'bilal@example.com', createdDate: '2026-01-02T00:00:00.000Z' },
    { id: 'cus-mail-004', businessId: BIZ, name: 'Sana', phoneNo: '', email: 'sana@example.com', createdDate: '2026-01-03T00:00:00.000Z' });
  const group = async (customerIds) => {
    const r = await as('owner', 'POST', 'customer-reach/groups', { businessId: BIZ, name: 'Regulars', description: 'Weekly', customerIds });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  };
  const campaign = (fields) => as('owner', 'POST', 'customer-reach/campaigns', {
    businessId: BIZ, title: 'Friday offer', messageHtml: '<p>Hi {{name}}<br/>20% off</p>', messagePlain: 'Hi {{name}}\n20% off',
    imageUrl: '', imageRelativeKey: '', channel: 'sms', sendMode: 'now', ...fields,
  });
  const outbox = async () => (await b.call('GET', `test/message-outbox?businessId=${BIZ}`)).body.data.records;
  return { b, as, group, campaign, outbox };
}

test('rights per task and role, and another business refused, for every area of customer reach', async (t) => {
  const { as, group } = await withReach(t);
  const g = await group(['cus-ayesha-002']);
  const rows = [
    { name: 'the owner reads the groups', who: 'owner', method: 'GET', route: `customer-reach/groups?businessId=${BIZ}`, status: 200 },
    { name: 'the platform administrator is no member of the business', who: 'sysadmin', method: 'GET', route: `customer-reach/groups?businessId=${BIZ}`, status: 403 },
    { name: 'a cashier holds no view right', who: 'cashier', method: 'GET', route: `customer-reach/bootstrap?businessId=${BIZ}`, status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'a cashier may not make a group', who: 'cashier', method: 'POST', route: 'customer-reach/groups', body: { businessId: BIZ, name: 'x', customerIds: [] }, status: 403 },
    { name: 'another business owner is no member', who: 'other', method: 'GET', route: `customer-reach/groups?businessId=${BIZ}`, status: 403 },
    { name: 'a group is not found under another business', who: 'other', method: 'GET', route: `customer-reach/groups/${g.id}?businessId=biz-other-002`, status: 404 },
    { name: 'no business named', who: 'owner', method: 'GET', route: 'customer-reach/groups', status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, row.method, row.route, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
});

test('a group holds only the business own customers, each once, and its members are read back with names', async (t) => {
  const { as, group } = await withReach(t);
  const refused = await as('owner', 'POST', 'customer-reach/groups', { businessId: BIZ, name: 'Strangers', customerIds: ['cus-of-nobody'] });
  assert.equal(refused.status, 422);
  assert.equal((await as('owner', 'POST', 'customer-reach/groups', { businessId: BIZ, name: '   ', customerIds: [] })).status, 422);
  const g = await group(['cus-ayesha-002', 'cus-ayesha-002']);
  assert.equal(g.memberCount, 1);
  const added = await as('owner', 'POST', `customer-reach/groups/${g.id}/members/add`, { businessId: BIZ, customerIds: ['cus-tag-003', 'cus-ayesha-002'] });
  assert.equal(added.status, 200);
  assert.deepEqual(added.body.data.members.map((m) => [m.id, m.name]), [['cus-ayesha-002', 'Ayesha Khan'], ['cus-tag-003', '<b>Bilal</b>']]);
  const removed = await as('owner', 'POST', `customer-reach/groups/${g.id}/members/remove`, { businessId: BIZ, customerIds: ['cus-ayesha-002'] });
  assert.deepEqual(removed.body.data.customerIds, ['cus-tag-003']);
  const list = await as('owner', 'GET', `customer-reach/groups?businessId=${BIZ}`);
  assert.deepEqual(list.body.data.records.map((x) => [x.name, x.memberCount]), [['Regulars', 1]]);
  assert.equal((await as('owner', 'DELETE', `customer-reach/groups/${g.id}?businessId=${BIZ}`)).status, 200);
  assert.equal((await as('owner', 'GET', `customer-reach/groups/${g.id}?businessId=${BIZ}`)).status, 404);
});

test('campaigns refused before anything is recorded', async (t) => {
  const { b, group, campaign, outbox } = await withReach(t);
  const g = await group(['cus-ayesha-002']);
  const empty = await group([]);
  const past = new Date(b.clock.now - 60 * 1000).toISOString();
  const rows = [
    { name: 'a time already past', fields: { groupId: g.id, sendMode: 'schedule', scheduledAt: past }, status: 422, code: 'SCHEDULE_IN_PAST' },
    { name: 'the time now', fields: { groupId: g.id, sendMode: 'schedule', scheduledAt: new Date(b.clock.now).toISOString() }, status: 422 },
    { name: 'no time at all', fields: { groupId: g.id, sendMode: 'schedule' }, status: 422 },
    { name: 'a group without customers', fields: { groupId: empty.id }, status: 409, code: 'GROUP_EMPTY' },
    { name: 'markup beyond the editor tags', fields: { groupId: g.id, messageHtml: '<p><script>x()</script></p>' }, status: 422 },
    { name: 'an image tag', fields: { groupId: g.id, messageHtml: '<img src=x onerror=y>' }, status: 422 },
    { name: 'an unknown channel', fields: { groupId: g.id, channel: 'fax' }, status: 422 },
    { name: 'WhatsApp API while not connected', fields: { groupId: g.id, channel: 'whatsapp_api', whatsappTemplateName: 'offer' }, status: 409, code: 'WHATSAPP_NOT_CONNECTED' },
    { name: 'no message', fields: { groupId: g.id, messagePlain: '' }, status: 422 },
    { name: 'a picture from anywhere else', fields: { groupId: g.id, imageUrl: 'https://tracker.example/pixel.png' }, status: 422 },
    { name: 'a picture key of another business', fields: { groupId: g.id, imageUrl: 'biz-other-002/customerReachImages/x.png' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await campaign(row.fields);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.deepEqual(await outbox(), []);
  assert.equal(b.store.state.customerReach.campaigns.length, 0);
});

test('an SMS and an e-mail campaign sent now reach the outbox, one message per customer with the name filled in', async (t) => {
  const { b, as, group, campaign, outbox } = await withReach(t);
  const g = await group(['cus-ayesha-002', 'cus-tag-003', 'cus-mail-004']);
  const sms = await campaign({ groupId: g.id });
  assert.equal(sms.status, 200, JSON.stringify(sms.body));
  assert.equal(sms.body.data.campaign.status, 'partial_failed');
  assert.deepEqual(sms.body.data.campaign.stats, { total: 3, sent: 2, failed: 1, skipped: 0, pending: 0 });
  assert.deepEqual(sms.body.data.deliveries.map((d) => [d.customerName, d.status, d.errorMessage]),
    [['Ayesha Khan', 'sent', ''], ['<b>Bilal</b>', 'sent', ''], ['Sana', 'failed', 'No phone number']]);
  const mail = await campaign({ groupId: g.id, channel: 'email' });
  assert.equal(mail.body.data.campaign.status, 'partial_failed');
  const sent = await outbox();
  assert.deepEqual(sent.map((m) => [m.channel, m.to, m.text, m.state]), [
    ['sms', '+923001112233', 'Hi Ayesha Khan\n20% off', 'sent'],
    ['sms', '+923004445566', 'Hi <b>Bilal</b>\n20% off', 'sent'],
    ['email', 'bilal@example.com', 'Hi <b>Bilal</b>\n20% off', 'sent'],
    ['email', 'sana@example.com', 'Hi Sana\n20% off', 'sent'],
  ]);
  assert.equal(sent[2].html, '<p>Hi &lt;b&gt;Bilal&lt;/b&gt;<br/>20% off</p>', 'a name that looks like markup is escaped in the e-mail');
  assert.ok(b.lines.every((l) => !l.includes('+92300') && !l.includes('20% off')), 'no log line names a recipient or the text');
  const status = await as('owner', 'GET', `customer-reach/campaigns/${sms.body.data.campaign.id}?businessId=${BIZ}&view=status`);
  assert.equal(status.body.data.status, 'partial_failed');
  assert.equal(status.body.data.deliveries, undefined);
});

test('a scheduled campaign waits in the outbox until its time, then its deliveries count as sent', async (t) => {
  const { b, group, campaign, outbox } = await withReach(t);
  const g = await group(['cus-ayesha-002', 'cus-tag-003']);
  const at = new Date(b.clock.now + 3600 * 1000).toISOString();
  const r = await campaign({ groupId: g.id, sendMode: 'schedule', scheduledAt: at });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.campaign.status, 'scheduled');
  assert.equal(r.body.data.campaign.scheduledAt, at);
  assert.deepEqual((await outbox()).map((m) => [m.to, m.state, m.sendAt]), [['+923001112233', 'scheduled', at], ['+923004445566', 'scheduled', at]]);
  b.clock.now += 3601 * 1000;
  const owner = (await b.login('owner')).tokens.accessToken; // the first sign-in's token has run out
  const after = await b.call('GET', `customer-reach/campaigns/${r.body.data.campaign.id}?businessId=${BIZ}&view=summary`, { token: owner });
  assert.equal(after.status, 200, JSON.stringify(after.body));
  assert.equal(after.body.data.campaign.status, 'completed');
  assert.deepEqual(after.body.data.deliveries.map((d) => d.status), ['sent', 'sent']);
  assert.deepEqual((await outbox()).map((m) => m.state), ['sent', 'sent']);
});

test('a manual WhatsApp delivery moves only pending, opening, sent or skipped; the last one ends the campaign', async (t) => {
  const { as, group, campaign, outbox } = await withReach(t);
  const g = await group(['cus-ayesha-002', 'cus-tag-003']);
  const r = await campaign({ groupId: g.id, channel: 'whatsapp_free' });
  assert.equal(r.status, 200);
  const id = r.body.data.campaign.id;
  assert.deepEqual(await outbox(), [], 'a manual campaign sends nothing by itself');
  const next = async () => (await as('owner', 'GET', `customer-reach/campaigns/${id}/next-pending-delivery?businessId=${BIZ}`)).body.data;
  const act = (deliveryId, action) => as('owner', 'POST', `customer-reach/campaigns/${id}/deliveries/${deliveryId}/action`, { businessId: BIZ, action });
  const first = await next();
  assert.equal(first.customerName, 'Ayesha Khan');
  const moves = [
    { name: 'sent before the chat was opened', delivery: first.id, action: 'sent', status: 409 },
    { name: 'opened', delivery: first.id, action: 'opened', status: 200, now: 'opening' },
    { name: 'sent once opened', delivery: first.id, action: 'sent', status: 200, now: 'sent' },
    { name: 'sent twice', delivery: first.id, action: 'sent', status: 409 },
    { name: 'an unknown action', delivery: first.id, action: 'read', status: 422 },
  ];
  for (const m of moves) {
    const res = await act(m.delivery, m.action);
    assert.equal(res.status, m.status, `${m.name}: ${JSON.stringify(res.body)}`);
    if (m.now) assert.equal(res.body.data.status, m.now, m.name);
  }
  const second = await next();
  assert.equal(second.customerName, '<b>Bilal</b>');
  assert.equal((await act(second.id, 'skipped')).status, 200);
  assert.equal(await next(), null);
  const done = await as('owner', 'GET', `customer-reach/campaigns/${id}?businessId=${BIZ}&view=status`);
  assert.equal(done.body.data.status, 'completed');
  assert.deepEqual((await outbox()).map((m) => [m.channel, m.to]), [['whatsapp_free', '+923001112233']]);
});

test('the WhatsApp connection keeps its token at the back end and never answers it', async (t) => {
  const { b, as, group, campaign, outbox } = await withReach(t);
  assert.equal((await as('owner', 'POST', 'customer-reach/whatsapp/connect', { businessId: BIZ, accessToken: '', phoneNumberId: '1', wabaId: '2' })).status, 422);
  const r = await as('owner', 'POST', 'customer-reach/whatsapp/connect', {
    businessId: BIZ, accessToken: 'EAAG-secret', phoneNumberId: '10987', wabaId: '555', displayPhone: '', displayName: '', defaultTemplateName: 'weekly_offer', defaultTemplateLanguage: 'en',
  });
  assert.equal(r.status, 200);
  assert.equal(r.body.data.connected, true);
  assert.ok(!JSON.stringify(r.body).includes('EAAG-secret'));
  const boot = await as('owner', 'GET', `customer-reach/bootstrap?businessId=${BIZ}`);
  assert.equal(boot.body.data.capabilities.whatsappApi.connected, true);
  assert.ok(!JSON.stringify(boot.body).includes('EAAG-secret'));
  assert.ok(b.lines.every((l) => !l.includes('EAAG-secret')));
  const g = await group(['cus-ayesha-002']);
  const draft = await as('owner', 'POST', 'whatsapp-marketing/templates', { businessId: BIZ, name: 'weekly_offer', bodyText: 'This week: 20% off', language: 'en', category: 'MARKETING' });
  await as('owner', 'POST', `whatsapp-marketing/templates/${draft.body.data.id}/submit`, { businessId: BIZ });
  await b.call('POST', `test/whatsapp-templates/${draft.body.data.id}/decision`, { body: { businessId: BIZ, decision: 'APPROVED' } });
  const sent = await campaign({ groupId: g.id, channel: 'whatsapp_api', whatsappTemplateName: 'weekly_offer', whatsappTemplateLanguage: 'en' });
  assert.equal(sent.status, 200);
  assert.deepEqual((await outbox()).map((m) => [m.channel, m.template]), [['whatsapp_api', { name: 'weekly_offer', language: 'en', bodyText: 'This week: 20% off' }]]);
  assert.equal((await as('cashier', 'POST', 'customer-reach/whatsapp/disconnect', { businessId: BIZ })).status, 403);
  assert.equal((await as('owner', 'POST', 'customer-reach/whatsapp/disconnect', { businessId: BIZ })).body.data.connected, false);
});
