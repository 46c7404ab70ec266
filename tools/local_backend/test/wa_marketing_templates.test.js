'use strict';
// WhatsApp message templates: drafted, submitted for Meta's review and decided (locally through a
// test-only route). Rights per task and role; another business's templates are not found; only
// DRAFT or REJECTED may be submitted and only PENDING decided; a WhatsApp campaign that names a
// template not approved is refused and nothing reaches the outbox.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withTemplates(t) {
  const b = await startBackend({ testControls: true });
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'other', 'sysadmin']) token[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: token[who], body });
  const draft = async (name, bodyText = 'Hello {{1}}') => {
    const r = await as('owner', 'POST', 'whatsapp-marketing/templates', { businessId: BIZ, name, bodyText, language: 'en', category: 'MARKETING' });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  };
  const submit = (id, who = 'owner') => as(who, 'POST', `whatsapp-marketing/templates/${id}/submit`, { businessId: BIZ });
  const decide = (id, decision) => b.call('POST', `test/whatsapp-templates/${id}/decision`, { body: { businessId: BIZ, decision } });
  const list = async () => (await as('owner', 'GET', `whatsapp-marketing/templates?businessId=${BIZ}&limit=100`)).body.data.records;
  const outbox = async () => (await b.call('GET', `test/message-outbox?businessId=${BIZ}`)).body.data.records;
  return { b, as, draft, submit, decide, list, outbox };
}

test('rights per task and role, and another business refused, for the templates', async (t) => {
  const { as, draft } = await withTemplates(t);
  const tpl = await draft('welcome_back');
  const rows = [
    { name: 'the owner lists', who: 'owner', method: 'GET', route: `whatsapp-marketing/templates?businessId=${BIZ}`, status: 200 },
    { name: 'a cashier holds no view right', who: 'cashier', method: 'GET', route: `whatsapp-marketing/templates?businessId=${BIZ}`, status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'a cashier may not draft', who: 'cashier', method: 'POST', route: 'whatsapp-marketing/templates', body: { businessId: BIZ, name: 'x', bodyText: 'y' }, status: 403 },
    { name: 'a cashier may not submit', who: 'cashier', method: 'POST', route: `whatsapp-marketing/templates/${tpl.id}/submit`, body: { businessId: BIZ }, status: 403 },
    { name: 'the platform administrator is no member', who: 'sysadmin', method: 'GET', route: `whatsapp-marketing/templates?businessId=${BIZ}`, status: 403 },
    { name: 'another owner is no member of this business', who: 'other', method: 'GET', route: `whatsapp-marketing/templates?businessId=${BIZ}`, status: 403 },
    { name: 'a template is not found under another business', who: 'other', method: 'POST', route: `whatsapp-marketing/templates/${tpl.id}/submit`, body: { businessId: 'biz-other-002' }, status: 404 },
    { name: 'no business named', who: 'owner', method: 'GET', route: 'whatsapp-marketing/templates', status: 422 },
    { name: 'no token', who: 'nobody', method: 'GET', route: `whatsapp-marketing/templates?businessId=${BIZ}`, status: 401 },
  ];
  for (const row of rows) {
    const r = await as(row.who, row.method, row.route, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
});

test('a draft needs a name by Meta rule, a body, a known category, and a name not yet used', async (t) => {
  const { as, draft, list } = await withTemplates(t);
  await draft('taken_name');
  const rows = [
    { name: 'upper case name', body: { name: 'Big_Offer', bodyText: 'x' }, status: 422, field: 'name' },
    { name: 'name with a space', body: { name: 'big offer', bodyText: 'x' }, status: 422, field: 'name' },
    { name: 'name with a path', body: { name: '../etc', bodyText: 'x' }, status: 422, field: 'name' },
    { name: 'blank body', body: { name: 'ok_name', bodyText: '   ' }, status: 422, field: 'bodyText' },
    { name: 'body over 1024 characters', body: { name: 'ok_name', bodyText: 'a'.repeat(1025) }, status: 422, field: 'bodyText' },
    { name: 'unknown category', body: { name: 'ok_name', bodyText: 'x', category: 'SPAM' }, status: 422, field: 'category' },
    { name: 'name already used', body: { name: 'taken_name', bodyText: 'x' }, status: 409 },
    { name: 'a sound draft', body: { name: 'ok_name', bodyText: '  Hi {{1}}  ' }, status: 200 },
  ];
  for (const row of rows) {
    const r = await as('owner', 'POST', 'whatsapp-marketing/templates', { businessId: BIZ, language: 'en', category: 'MARKETING', ...row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(JSON.stringify(r.body.error).includes(row.field), row.name);
  }
  assert.deepEqual((await list()).map((x) => [x.name, x.status, x.bodyText, x.category, x.language]),
    [['taken_name', 'DRAFT', 'Hello {{1}}', 'MARKETING', 'en'], ['ok_name', 'DRAFT', 'Hi {{1}}', 'MARKETING', 'en']]);
});

test('a template moves only draft or rejected -> pending -> approved or rejected', async (t) => {
  const { draft, submit, decide, list } = await withTemplates(t);
  const tpl = await draft('state_walk');
  const steps = [
    { name: 'a draft cannot be decided', run: () => decide(tpl.id, 'APPROVED'), status: 409, after: 'DRAFT' },
    { name: 'a draft is submitted', run: () => submit(tpl.id), status: 200, after: 'PENDING' },
    { name: 'a pending one is not submitted twice', run: () => submit(tpl.id), status: 409, after: 'PENDING' },
    { name: 'an unknown decision', run: () => decide(tpl.id, 'MAYBE'), status: 422, after: 'PENDING' },
    { name: 'Meta rejects it', run: () => decide(tpl.id, 'REJECTED'), status: 200, after: 'REJECTED' },
    { name: 'a rejected one is submitted again', run: () => submit(tpl.id), status: 200, after: 'PENDING' },
    { name: 'Meta approves it', run: () => decide(tpl.id, 'APPROVED'), status: 200, after: 'APPROVED' },
    { name: 'an approved one cannot be submitted', run: () => submit(tpl.id), status: 409, after: 'APPROVED' },
    { name: 'an approved one is not decided again', run: () => decide(tpl.id, 'REJECTED'), status: 409, after: 'APPROVED' },
  ];
  for (const step of steps) {
    const r = await step.run();
    assert.equal(r.status, step.status, `${step.name}: ${JSON.stringify(r.body)}`);
    assert.equal((await list())[0].status, step.after, step.name);
  }
});

test('a WhatsApp campaign is refused unless its template is approved, and nothing reaches the outbox', async (t) => {
  const { as, draft, submit, decide, outbox } = await withTemplates(t);
  await as('owner', 'POST', 'customer-reach/whatsapp/connect', { businessId: BIZ, accessToken: 'tok', phoneNumberId: '10987', wabaId: '555', displayPhone: '', displayName: '', defaultTemplateName: '', defaultTemplateLanguage: 'en' });
  const g = (await as('owner', 'POST', 'customer-reach/groups', { businessId: BIZ, name: 'Regulars', description: '', customerIds: ['cus-ayesha-002'] })).body.data;
  const send = (name, language = 'en') => as('owner', 'POST', 'customer-reach/campaigns', {
    businessId: BIZ, groupId: g.id, title: 'Offer', messageHtml: '<p>Hi</p>', messagePlain: 'Hi', imageUrl: '', imageRelativeKey: '',
    channel: 'whatsapp_api', sendMode: 'now', whatsappTemplateName: name, whatsappTemplateLanguage: language,
  });
  const tpl = await draft('friday_offer', 'Friday: two for one');
  const rows = [
    { name: 'no such template', template: 'never_made', status: 'NONE' },
    { name: 'a draft', template: 'friday_offer', status: 'DRAFT' },
    { name: 'pending review', template: 'friday_offer', status: 'PENDING', before: () => submit(tpl.id) },
    { name: 'rejected', template: 'friday_offer', status: 'REJECTED', before: () => decide(tpl.id, 'REJECTED') },
  ];
  for (const row of rows) {
    if (row.before) await row.before();
    const r = await send(row.template);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, 'TEMPLATE_NOT_APPROVED', row.name);
    assert.deepEqual(await outbox(), [], row.name);
  }
  await submit(tpl.id);
  await decide(tpl.id, 'APPROVED');
  assert.equal((await send('friday_offer', 'de')).status, 422, 'the approval is per language');
  const ok = await send('friday_offer');
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  assert.deepEqual((await outbox()).map((m) => [m.channel, m.to, m.template]),
    [['whatsapp_api', '+923001112233', { name: 'friday_offer', language: 'en', bodyText: 'Friday: two for one' }]]);
});

test('the review decision exists only with test controls', async (t) => {
  const b = await startBackend({ testControls: false });
  t.after(() => b.close());
  const r = await b.call('POST', 'test/whatsapp-templates/wat-x/decision', { body: { businessId: BIZ, decision: 'APPROVED' } });
  assert.equal(r.status, 404);
});
