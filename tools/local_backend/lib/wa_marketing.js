'use strict';
// The WhatsApp marketing area of a business beyond its templates: the overview figures, the shared
// inbox (conversations and their messages), contacts with their opt-in, segments of contacts,
// broadcast campaigns to a segment, keyword automation flows, and the connection of the number.
//
// A careful server: every call names a business the caller belongs to and needs the business's
// view or manage right for WhatsApp marketing; nothing of another business is found. Meta's own
// rules are kept: a free-form reply only inside the customer's 24-hour window (a template after
// it), a business-started message only with an approved template, nothing to a contact who opted
// out. Every message that would go to Meta goes to the local outbox instead. The connection is the
// business's one WhatsApp number, shared with customer reach; its access token is never answered.
// Customers' messages come in through Meta's webhook; locally a test-only route stands in for it.

const crypto = require('node:crypto');
const { HttpError, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');

const VIEW = 'WHATSAPP_MARKETING_VIEW';
const MANAGE = 'WHATSAPP_MARKETING_MANAGE';
const SESSION_MS = 24 * 60 * 60 * 1000;
const MAX_TEXT = 4096; // WhatsApp's limit for one text message
const PHONE_RULE = /^[1-9][0-9]{6,14}$/; // E.164 digits, without the plus
const CANCELLABLE = ['queued', 'sending', 'scheduled'];
const NODE_TYPES = ['start', 'send_text', 'send_buttons', 'assign_agent', 'end'];
const MAX_NODES = 50;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const digits = (v) => text(v).replace(/[\s()+-]/g, '');

function limitOf(query, max) {
  const raw = Number.parseInt(String(query.get('limit') || String(max)), 10);
  return Number.isFinite(raw) ? Math.min(Math.max(raw, 1), max) : max;
}

function addWaMarketingRoutes(router, { store, authenticate, requireMember, outbox, templates, testControls = false }) {
  const state = () => {
    const s = store.state.waMarketing || (store.state.waMarketing = {});
    for (const key of ['contacts', 'segments', 'campaigns', 'conversations', 'messages', 'flows']) if (!Array.isArray(s[key])) s[key] = [];
    return s;
  };
  const reach = () => store.state.customerReach || (store.state.customerReach = { groups: [], campaigns: [], connections: {} });
  const connectionOf = (businessId) => (reach().connections || {})[businessId] || null;
  const iso = () => new Date(store.now()).toISOString();
  const own = (list, businessId) => state()[list].filter((r) => r.businessId === businessId);

  // One change of the area's records, undone as a whole when the store cannot be saved.
  function change(mutate) {
    let answer;
    store.commit(() => {
      const before = structuredClone(state());
      answer = mutate(state());
      return () => { store.state.waMarketing = before; };
    });
    return answer;
  }

  function business(req, businessId, task) {
    const user = authenticate(req);
    if (!businessId) throw validationError({ businessId: 'is required' });
    const found = requireMember(user, businessId);
    requireTask(user, found, task);
    return user;
  }

  function find(list, businessId, id, code, what) {
    const r = state()[list].find((x) => x.id === id && x.businessId === businessId);
    if (!r) throw new HttpError(404, code, `${what} not found.`);
    return r;
  }

  const statusOf = (businessId) => {
    const c = connectionOf(businessId);
    if (!c) return { connected: false, status: 'disconnected', displayPhone: '', displayName: '', phoneNumberId: '', wabaId: '', defaultTemplateName: '', lastError: '' };
    return { connected: true, status: 'connected', displayPhone: c.displayPhone || '', displayName: c.displayName || '', phoneNumberId: c.phoneNumberId || '', wabaId: c.wabaId || '', defaultTemplateName: c.defaultTemplateName || '', lastError: '' };
  };
  const requireConnected = (businessId) => {
    const c = connectionOf(businessId);
    if (!c) throw new HttpError(409, 'WHATSAPP_NOT_CONNECTED', 'Connect your WhatsApp Business number first (Settings).');
    return c;
  };

  const sessionOpen = (conv) => Boolean(conv.lastInboundAt) && store.now() - Date.parse(conv.lastInboundAt) < SESSION_MS;
  const conversationView = (c) => ({ id: c.id, phone: c.phone, contactName: c.contactName, lastMessagePreview: c.lastMessagePreview, unreadCount: c.unreadCount, sessionOpen: sessionOpen(c), status: c.status, assignedToUserId: c.assignedToUserId || '', assignedToName: c.assignedToName || '' });
  const messageView = (m) => ({ id: m.id, direction: m.direction, type: m.type, body: m.body, status: m.status, isNote: m.isNote, templateName: m.templateName || '', createdAt: m.createdAt });
  const contactView = (c) => ({ id: c.id, phone: c.phone, name: c.name, tags: c.tags, optIn: c.optIn });

  // The contacts a segment's rules pick: every condition of "all" must hold.
  function matches(contact, rules) {
    return (rules.all || []).every((cond) => {
      if (cond.field === 'optIn') return contact.optIn === cond.value;
      if (cond.field === 'tag') return cond.value.some((tag) => contact.tags.includes(tag));
      return false;
    });
  }
  const segmentView = (s) => ({ id: s.id, name: s.name, description: s.description, rules: s.rules, contactCount: own('contacts', s.businessId).filter((c) => matches(c, s.rules)).length });

  // The rules a segment may hold: conditions on the opt-in and on tags, nothing else.
  function checkedRules(raw) {
    if (!isObject(raw) || !Array.isArray(raw.all) || raw.all.length === 0 || raw.all.length > 10) return null;
    const all = [];
    for (const cond of raw.all) {
      if (!isObject(cond)) return null;
      if (cond.field === 'optIn' && cond.op === 'eq' && typeof cond.value === 'boolean') all.push({ field: 'optIn', op: 'eq', value: cond.value });
      else if (cond.field === 'tag' && cond.op === 'in' && Array.isArray(cond.value) && cond.value.length > 0 && cond.value.every((t) => text(t)))
        all.push({ field: 'tag', op: 'in', value: cond.value.map(text) });
      else return null;
    }
    return { all };
  }

  // The nodes of a flow: objects with an id and a known type, each id once.
  function checkedNodes(raw) {
    if (!Array.isArray(raw) || raw.length === 0 || raw.length > MAX_NODES) return null;
    const ids = new Set();
    for (const n of raw) {
      if (!isObject(n) || !text(n.id) || !NODE_TYPES.includes(n.type) || ids.has(n.id)) return null;
      if ((n.type === 'send_text' || n.type === 'send_buttons') && (typeof n.text !== 'string' || n.text.length > MAX_TEXT)) return null;
      ids.add(n.id);
    }
    return structuredClone(raw);
  }

  // ---- overview ----

  router.add('GET', 'whatsapp-marketing/bootstrap', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const contacts = own('contacts', businessId);
    return { data: {
      whatsappStatus: statusOf(businessId),
      counts: {
        contacts: contacts.length,
        optedIn: contacts.filter((c) => c.optIn).length,
        openConversations: own('conversations', businessId).filter((c) => c.status === 'open').length,
        campaigns: own('campaigns', businessId).length,
        templates: templates.ofBusiness(businessId).length,
      },
      // One-click sign-up needs Meta's app and configuration ids, which this server does not hold.
      embeddedSignup: { enabled: false, appId: '', configId: '', graphVersion: 'v21.0' },
    } };
  });

  router.add('GET', 'whatsapp-marketing/analytics/overview', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const today = iso().slice(0, 10);
    const messagesToday = own('messages', businessId).filter((m) => !m.isNote && m.createdAt.slice(0, 10) === today).length;
    return { data: { messagesToday } };
  });

  // ---- inbox ----

  router.add('GET', 'whatsapp-marketing/conversations', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const status = text(query.get('status'));
    if (status && !['open', 'resolved'].includes(status)) throw validationError({ status: 'must be open or resolved' });
    const search = text(query.get('search')).toLowerCase();
    const list = own('conversations', businessId)
      .filter((c) => !status || c.status === status)
      .filter((c) => !search || c.contactName.toLowerCase().includes(search) || c.phone.includes(search))
      .sort((a, b) => b.lastMessageAt.localeCompare(a.lastMessageAt));
    return { data: { records: list.slice(0, limitOf(query, 50)).map(conversationView) } };
  });

  router.add('GET', 'whatsapp-marketing/conversations/:id/messages', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const conv = find('conversations', businessId, params.id, 'CONVERSATION_NOT_FOUND', 'Conversation');
    // Opening a thread reads it.
    if (conv.unreadCount) change(() => { conv.unreadCount = 0; });
    const list = own('messages', businessId).filter((m) => m.conversationId === conv.id);
    return { data: { records: list.slice(-limitOf(query, 100)).map(messageView) } };
  });

  router.add('POST', 'whatsapp-marketing/conversations/:id/messages', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    const user = business(req, businessId, MANAGE);
    const conv = find('conversations', businessId, params.id, 'CONVERSATION_NOT_FOUND', 'Conversation');
    const isNote = body.isNote === true;
    const messageText = typeof body.body === 'string' ? body.body : '';
    const templateName = text(body.templateName);
    const language = text(body.templateLanguage) || 'en';
    if (messageText.length > MAX_TEXT) throw validationError({ body: `must be at most ${MAX_TEXT} characters` });
    let template = null;
    if (isNote) {
      if (!messageText.trim()) throw validationError({ body: 'is required for a note' });
    } else {
      if (!messageText.trim() && !templateName) throw validationError({ body: 'a text or a template name is required' });
      requireConnected(businessId);
      const contact = own('contacts', businessId).find((c) => c.phone === conv.phone);
      if (contact && !contact.optIn) throw new HttpError(409, 'CONTACT_OPTED_OUT', 'This contact has opted out of WhatsApp messages.');
      if (templateName) template = templates.requireApproved(businessId, templateName, language);
      else if (!sessionOpen(conv)) throw new HttpError(422, 'SESSION_CLOSED', '24h session closed. Send an approved template to reopen.');
    }
    const now = iso();
    const message = {
      id: `wam-${crypto.randomUUID()}`, businessId, conversationId: conv.id, direction: 'outbound',
      type: isNote ? 'text' : template ? 'template' : 'text', body: template && !messageText.trim() ? template.bodyText : messageText,
      status: 'sent', isNote, templateName: template ? template.name : '', sentBy: user.id, createdAt: now,
    };
    change((s) => {
      s.messages.push(message);
      if (!isNote) { conv.lastMessagePreview = message.body.slice(0, 120); conv.lastMessageAt = now; }
    });
    if (!isNote) {
      outbox.record({ businessId, campaignId: null, deliveryId: message.id, channel: 'whatsapp_api', to: `+${conv.phone}`, text: message.body,
        template: template ? { name: template.name, language: template.language, bodyText: template.bodyText } : null });
    }
    return { data: messageView(message) };
  });

  router.add('POST', 'whatsapp-marketing/conversations/:id/resolve', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const conv = find('conversations', businessId, params.id, 'CONVERSATION_NOT_FOUND', 'Conversation');
    if (conv.status !== 'open') throw new HttpError(409, 'CONVERSATION_STATE', 'This conversation is already resolved.');
    change(() => { conv.status = 'resolved'; conv.resolvedAt = iso(); });
    return { data: conversationView(conv) };
  });

  router.add('POST', 'whatsapp-marketing/conversations/:id/assign', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const conv = find('conversations', businessId, params.id, 'CONVERSATION_NOT_FOUND', 'Conversation');
    const assigneeId = text(body.assignedToUserId);
    const assignee = (store.state.users || []).find((u) => u.id === assigneeId);
    // Only someone of this business takes a conversation, under the name the server holds.
    if (!assignee || !store.belongsTo(assignee, businessId)) throw new HttpError(422, 'ASSIGNEE_NOT_MEMBER', 'The conversation can only be assigned to someone of this business.');
    const name = text(assignee.name) || text(assignee.fullName) || text(body.assignedToName);
    change(() => { conv.assignedToUserId = assignee.id; conv.assignedToName = name; });
    return { data: conversationView(conv) };
  });

  // ---- contacts ----

  router.add('GET', 'whatsapp-marketing/contacts', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const search = text(query.get('search')).toLowerCase();
    const list = own('contacts', businessId).filter((c) => !search || c.name.toLowerCase().includes(search) || c.phone.includes(search.replace(/[\s+-]/g, '')));
    return { data: { records: list.slice(0, limitOf(query, 100)).map(contactView) } };
  });

  router.add('POST', 'whatsapp-marketing/contacts', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const phone = digits(body.phone);
    const name = text(body.name);
    const tags = Array.isArray(body.tags) ? body.tags.map(text).filter(Boolean) : [];
    if (!PHONE_RULE.test(phone)) throw validationError({ phone: 'must be 7 to 15 digits with the country code' });
    if (name.length > 120) throw validationError({ name: 'must be at most 120 characters' });
    if (own('contacts', businessId).some((c) => c.phone === phone)) throw new HttpError(409, 'CONTACT_EXISTS', 'A contact with this phone already exists.');
    const contact = { id: `wac-${crypto.randomUUID()}`, businessId, phone, name, email: text(body.email), tags, optIn: true, createdAt: iso() };
    change((s) => { s.contacts.push(contact); });
    return { data: contactView(contact) };
  });

  router.add('POST', 'whatsapp-marketing/contacts/:id/opt-out', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const contact = find('contacts', businessId, params.id, 'CONTACT_NOT_FOUND', 'Contact');
    change(() => { contact.optIn = false; contact.optedOutAt = iso(); });
    return { data: contactView(contact) };
  });

  // ---- segments ----

  router.add('GET', 'whatsapp-marketing/segments', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    return { data: { records: own('segments', businessId).slice(0, limitOf(query, 100)).map(segmentView) } };
  });

  router.add('POST', 'whatsapp-marketing/segments', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const name = text(body.name);
    const rules = checkedRules(body.rules);
    const errors = {};
    if (!name) errors.name = 'is required';
    else if (name.length > 80) errors.name = 'must be at most 80 characters';
    if (!rules) errors.rules = 'must be conditions on the opt-in or on tags';
    if (Object.keys(errors).length) throw validationError(errors);
    if (own('segments', businessId).some((s) => s.name.toLowerCase() === name.toLowerCase())) throw new HttpError(409, 'SEGMENT_EXISTS', `A segment named "${name}" already exists.`);
    const segment = { id: `was-${crypto.randomUUID()}`, businessId, name, description: text(body.description), rules, createdAt: iso() };
    change((s) => { s.segments.push(segment); });
    return { data: segmentView(segment) };
  });

  // ---- campaigns ----

  const campaignView = (c) => ({ id: c.id, title: c.title, segmentId: c.segmentId, templateName: c.templateName, templateLanguage: c.templateLanguage, status: c.status, stats: c.stats, createdAt: c.createdAt });

  router.add('GET', 'whatsapp-marketing/campaigns', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const list = own('campaigns', businessId).slice().reverse();
    return { data: { records: list.slice(0, limitOf(query, 100)).map(campaignView) } };
  });

  router.add('POST', 'whatsapp-marketing/campaigns', async ({ req, body }) => {
    const businessId = text(body.businessId);
    const user = business(req, businessId, MANAGE);
    const title = text(body.title);
    const templateName = text(body.templateName);
    const language = text(body.templateLanguage) || 'en';
    const errors = {};
    if (!title) errors.title = 'is required';
    if (!text(body.segmentId)) errors.segmentId = 'is required';
    if (!templateName) errors.templateName = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const segment = find('segments', businessId, text(body.segmentId), 'SEGMENT_NOT_FOUND', 'Segment');
    templates.requireApproved(businessId, templateName, language);
    const campaign = { id: `wak-${crypto.randomUUID()}`, businessId, title, segmentId: segment.id, templateName, templateLanguage: language, status: 'draft',
      stats: { total: 0, sent: 0, delivered: 0, read: 0, failed: 0, replied: 0 }, createdBy: user.id, createdAt: iso() };
    change((s) => { s.campaigns.push(campaign); });
    return { data: campaignView(campaign) };
  });

  router.add('POST', 'whatsapp-marketing/campaigns/:id/send', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const campaign = find('campaigns', businessId, params.id, 'CAMPAIGN_NOT_FOUND', 'Campaign');
    if (campaign.status !== 'draft') throw new HttpError(409, 'CAMPAIGN_STATE', `A ${campaign.status} campaign cannot be sent.`, { status: campaign.status });
    requireConnected(businessId);
    // The template is asked for again: it may have been rejected since the campaign was made.
    const template = templates.requireApproved(businessId, campaign.templateName, campaign.templateLanguage);
    const segment = find('segments', businessId, campaign.segmentId, 'SEGMENT_NOT_FOUND', 'Segment');
    // Meta's rule: nobody who opted out receives a business-started message, whatever the segment says.
    const recipients = own('contacts', businessId).filter((c) => matches(c, segment.rules) && c.optIn);
    if (recipients.length === 0) throw new HttpError(422, 'NO_RECIPIENTS', 'No opted-in contact is in this segment.');
    for (const r of recipients) {
      outbox.record({ businessId, campaignId: campaign.id, deliveryId: `${campaign.id}:${r.id}`, channel: 'whatsapp_api', to: `+${r.phone}`,
        text: template.bodyText, template: { name: template.name, language: template.language, bodyText: template.bodyText } });
    }
    change(() => {
      campaign.status = 'sent';
      campaign.sentAt = iso();
      campaign.stats = { ...campaign.stats, total: recipients.length, sent: recipients.length };
    });
    return { data: campaignView(campaign) };
  });

  router.add('POST', 'whatsapp-marketing/campaigns/:id/cancel', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const campaign = find('campaigns', businessId, params.id, 'CAMPAIGN_NOT_FOUND', 'Campaign');
    if (!CANCELLABLE.includes(campaign.status)) throw new HttpError(409, 'CAMPAIGN_STATE', `A ${campaign.status} campaign cannot be cancelled.`, { status: campaign.status });
    change(() => { campaign.status = 'cancelled'; });
    return { data: campaignView(campaign) };
  });

  // ---- automation flows ----

  const flowView = (f) => ({ id: f.id, name: f.name, trigger: f.trigger, triggerValue: f.triggerValue, active: f.active, nodes: f.nodes });

  router.add('GET', 'whatsapp-marketing/flows', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    return { data: { records: own('flows', businessId).slice(0, limitOf(query, 100)).map(flowView) } };
  });

  router.add('POST', 'whatsapp-marketing/flows', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const name = text(body.name);
    const keyword = text(body.triggerValue);
    const nodes = checkedNodes(body.nodes);
    const errors = {};
    if (!name) errors.name = 'is required';
    if (body.trigger !== 'keyword') errors.trigger = 'must be keyword';
    if (!keyword) errors.triggerValue = 'is required';
    else if (keyword.length > 40) errors.triggerValue = 'must be at most 40 characters';
    if (!nodes) errors.nodes = 'must be a list of known steps, each with its own id';
    if (Object.keys(errors).length) throw validationError(errors);
    const flow = { id: `waf-${crypto.randomUUID()}`, businessId, name, trigger: 'keyword', triggerValue: keyword, active: false, nodes, createdAt: iso() };
    change((s) => { s.flows.push(flow); });
    return { data: flowView(flow) };
  });

  router.add('POST', 'whatsapp-marketing/flows/:id/activate', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const flow = find('flows', businessId, params.id, 'FLOW_NOT_FOUND', 'Flow');
    if (typeof body.active !== 'boolean') throw validationError({ active: 'must be true or false' });
    // One keyword answers with one flow.
    if (body.active && own('flows', businessId).some((f) => f.id !== flow.id && f.active && f.triggerValue.toLowerCase() === flow.triggerValue.toLowerCase())) {
      throw new HttpError(409, 'KEYWORD_IN_USE', `Another active flow already answers "${flow.triggerValue}".`);
    }
    change(() => { flow.active = body.active; });
    return { data: flowView(flow) };
  });

  // ---- connection ----

  router.add('POST', 'whatsapp-marketing/whatsapp/connect', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const errors = {};
    for (const key of ['accessToken', 'phoneNumberId']) if (!text(body[key])) errors[key] = 'is required';
    if (Object.keys(errors).length) throw validationError(errors, 'Access token and Phone Number ID are required');
    const connection = {
      accessToken: text(body.accessToken), phoneNumberId: text(body.phoneNumberId), wabaId: text(body.wabaId),
      displayPhone: text(body.displayPhone), displayName: text(body.displayName), defaultTemplateName: text(body.defaultTemplateName),
      defaultTemplateLanguage: text(body.defaultTemplateLanguage) || 'en', connectedAt: iso(),
    };
    const before = reach().connections[businessId];
    store.commit(() => {
      reach().connections[businessId] = connection;
      return () => { reach().connections[businessId] = before; };
    });
    return { data: statusOf(businessId) };
  });

  router.add('POST', 'whatsapp-marketing/whatsapp/disconnect', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const before = reach().connections[businessId];
    store.commit(() => {
      delete reach().connections[businessId];
      return () => { if (before) reach().connections[businessId] = before; };
    });
    return { data: statusOf(businessId) };
  });

  if (!testControls) return;
  // A customer's message as Meta's webhook would deliver it: the contact and the conversation are
  // found by phone (made when new), the conversation opens again and its 24-hour window starts.
  router.add('POST', 'test/whatsapp-inbound', async ({ body }) => {
    const businessId = text(body.businessId);
    const phone = digits(body.phone);
    if (!PHONE_RULE.test(phone)) throw validationError({ phone: 'must be E.164 digits' });
    const at = text(body.at) || iso();
    const message = { id: `wam-${crypto.randomUUID()}`, businessId, conversationId: '', direction: 'inbound', type: text(body.type) || 'text',
      body: typeof body.body === 'string' ? body.body : '', status: 'received', isNote: false, createdAt: at };
    const conv = change((s) => {
      let c = s.conversations.find((x) => x.businessId === businessId && x.phone === phone);
      if (!c) {
        c = { id: `wav-${crypto.randomUUID()}`, businessId, phone, contactName: text(body.name), unreadCount: 0, status: 'open', createdAt: at };
        s.conversations.push(c);
      }
      if (!s.contacts.some((x) => x.businessId === businessId && x.phone === phone)) {
        s.contacts.push({ id: `wac-${crypto.randomUUID()}`, businessId, phone, name: text(body.name), email: '', tags: [], optIn: true, createdAt: at });
      }
      Object.assign(c, { status: 'open', lastInboundAt: at, lastMessageAt: at, lastMessagePreview: message.body.slice(0, 120), unreadCount: c.unreadCount + 1 });
      message.conversationId = c.id;
      s.messages.push(message);
      return c;
    });
    return { data: conversationView(conv) };
  });
}

module.exports = { addWaMarketingRoutes };
