'use strict';
// Customer reach: a business's named groups of its own customers, and campaigns sent to a group
// with one delivery per customer. SMS, e-mail and the WhatsApp Business API are sent by the back
// end through its providers; here every such message goes to the message outbox stand-in
// (message_outbox.js), which records it and sends nothing. A manual WhatsApp campaign is sent by
// the user chat by chat; the back end only keeps each delivery's state as the user reports it.
//
// A careful server: every call names a business the caller belongs to and needs the business's
// view or manage right for customer reach; a group or campaign of another business is not
// found; members must be the business's own customers; a scheduled send must lie in the future;
// a delivery moves only pending -> opening -> sent, or to skipped while waiting. The message's
// HTML may hold only the editor's tags (p, b, i, u, br); a customer's name is escaped before it
// goes into an e-mail. The WhatsApp access token is kept here and never answered back.

const crypto = require('node:crypto');
const { HttpError, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { allCustomersOf } = require('./customers');
const { businessPictureKey } = require('./uploads');

const VIEW = 'CUSTOMER_REACH_VIEW';
const MANAGE = 'CUSTOMER_REACH_MANAGE';
const CHANNELS = ['sms', 'email', 'whatsapp_api', 'whatsapp_free'];
const FINAL = ['completed', 'partial_failed', 'failed', 'cancelled'];
const MAX_TEXT = 4000;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const escapeHtml = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#39;');
// Only the editor's own tags: anything else in the markup is refused.
const ALLOWED_TAG = /^<\/?(p|b|i|u)>$|^<br\s*\/?>$/i;
const onlyEditorTags = (html) => (html.match(/<[^>]*>?/g) || []).every((tag) => ALLOWED_TAG.test(tag));

function addCustomerReachRoutes(router, { store, authenticate, requireMember, outbox, waTemplates }) {
  const state = () => store.state.customerReach || (store.state.customerReach = { groups: [], campaigns: [], connections: {} });

  function business(req, businessId, task) {
    const user = authenticate(req);
    if (!businessId) throw validationError({ businessId: 'is required' });
    const found = requireMember(user, businessId);
    requireTask(user, found, task);
    sweep();
    return { user, found };
  }

  const groupOf = (businessId, id) => {
    const g = state().groups.find((x) => x.id === id && x.businessId === businessId);
    if (!g) throw new HttpError(404, 'GROUP_NOT_FOUND', 'Customer group not found.');
    return g;
  };
  const campaignOf = (businessId, id) => {
    const c = state().campaigns.find((x) => x.id === id && x.businessId === businessId);
    if (!c) throw new HttpError(404, 'CAMPAIGN_NOT_FOUND', 'Campaign not found.');
    return c;
  };

  const customersById = (businessId) => new Map(allCustomersOf(store, businessId).map((c) => [c.id, c]));
  // The ids asked for, each once; every one must be a customer of the business.
  function ownCustomerIds(businessId, raw) {
    if (!Array.isArray(raw)) throw validationError({ customerIds: 'must be a list of customer ids' });
    const known = customersById(businessId);
    const ids = [...new Set(raw.map((v) => text(v)))];
    const strangers = ids.filter((id) => !known.has(id));
    if (strangers.length) throw validationError({ customerIds: `unknown customers: ${strangers.join(', ')}` });
    return ids;
  }

  const connectionOf = (businessId) => state().connections[businessId] || null;
  const statusView = (businessId) => {
    const c = connectionOf(businessId);
    if (!c) return { connected: false, status: 'disconnected', displayPhone: '', displayName: '', phoneNumberId: '', wabaId: '', defaultTemplateName: '', defaultTemplateLanguage: 'en' };
    return { connected: true, status: 'connected', displayPhone: c.displayPhone, displayName: c.displayName, phoneNumberId: c.phoneNumberId, wabaId: c.wabaId, defaultTemplateName: c.defaultTemplateName, defaultTemplateLanguage: c.defaultTemplateLanguage };
  };
  const capabilities = (businessId) => ({
    sms: { enabled: true, configured: true }, email: { enabled: true }, whatsappApi: { connected: Boolean(connectionOf(businessId)) },
  });

  const groupView = (g, withMembers) => {
    const view = { id: g.id, businessId: g.businessId, name: g.name, description: g.description, memberCount: g.customerIds.length, customerIds: [...g.customerIds], createdAt: g.createdAt };
    if (withMembers) {
      const known = customersById(g.businessId);
      view.members = g.customerIds.filter((id) => known.has(id)).map((id) => ({ id, name: known.get(id).name, phoneNo: known.get(id).phoneNo || '', email: known.get(id).email || '' }));
    }
    return view;
  };

  function stats(c) {
    const count = (s) => c.deliveries.filter((d) => d.status === s).length;
    return { total: c.deliveries.length, sent: count('sent') + count('delivered'), failed: count('failed'), skipped: count('skipped'), pending: count('pending') + count('opening') };
  }
  const campaignView = (c) => {
    const { deliveries, ...rest } = c;
    return { ...rest, stats: stats(c) };
  };
  const deliveryView = (d) => ({ ...d });

  // A campaign whose deliveries are all done ends; its status says whether any failed.
  function settle(c) {
    const s = stats(c);
    if (s.pending > 0) return;
    c.status = s.failed === 0 ? 'completed' : s.failed === s.total ? 'failed' : 'partial_failed';
    c.finishedAt = new Date(store.now()).toISOString();
  }

  // Hands each delivery of an automatic campaign to the outbox: at once, or at the campaign's time.
  function dispatch(c) {
    for (const d of c.deliveries) {
      // A provider takes a number as "+" and digits.
      const to = c.channel === 'email' ? d.email : d.phone.replace(/[^\d+]/g, '');
      if (!to) {
        d.status = 'failed';
        d.errorMessage = c.channel === 'email' ? 'No e-mail address' : 'No phone number';
        continue;
      }
      outbox.record({
        businessId: c.businessId, campaignId: c.id, deliveryId: d.id, channel: c.channel, to, text: d.personalizedMessage,
        html: c.channel === 'email' ? d.personalizedHtml : '',
        template: c.channel === 'whatsapp_api' ? { name: c.whatsappTemplateName, language: c.whatsappTemplateLanguage, bodyText: c.whatsappTemplateBody } : null,
        sendAt: c.sendMode === 'schedule' ? c.scheduledAt : null,
      });
      if (c.sendMode !== 'schedule') d.status = 'sent';
    }
  }

  // Scheduled campaigns whose time has come: the outbox sends their messages, the deliveries count as sent.
  function sweep() {
    const sent = outbox.sendDue();
    if (!sent.length) return;
    const byDelivery = new Set(sent.map((m) => m.deliveryId));
    store.commit(() => {
      for (const c of state().campaigns) {
        if (c.status !== 'scheduled') continue;
        for (const d of c.deliveries) if (byDelivery.has(d.id)) d.status = 'sent';
        settle(c);
      }
      return () => {};
    });
  }

  router.add('GET', 'customer-reach/bootstrap', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    return { data: { capabilities: capabilities(businessId), whatsappStatus: statusView(businessId) } };
  });

  router.add('GET', 'customer-reach/whatsapp/status', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    return { data: statusView(businessId) };
  });

  router.add('GET', 'customer-reach/channels/capabilities', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    return { data: capabilities(businessId) };
  });

  router.add('POST', 'customer-reach/whatsapp/connect', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const errors = {};
    for (const key of ['accessToken', 'phoneNumberId', 'wabaId']) if (!text(body[key])) errors[key] = 'is required';
    if (Object.keys(errors).length) throw validationError(errors, 'Enter the phone number ID, the WABA ID and the access token.');
    const connection = {
      accessToken: text(body.accessToken), phoneNumberId: text(body.phoneNumberId), wabaId: text(body.wabaId),
      displayPhone: text(body.displayPhone), displayName: text(body.displayName),
      defaultTemplateName: text(body.defaultTemplateName), defaultTemplateLanguage: text(body.defaultTemplateLanguage) || 'en',
    };
    const before = state().connections[businessId];
    store.commit(() => {
      state().connections[businessId] = connection;
      return () => { state().connections[businessId] = before; };
    });
    return { data: statusView(businessId) };
  });

  router.add('POST', 'customer-reach/whatsapp/disconnect', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const before = state().connections[businessId];
    store.commit(() => {
      delete state().connections[businessId];
      return () => { if (before) state().connections[businessId] = before; };
    });
    return { data: statusView(businessId) };
  });

  router.add('GET', 'customer-reach/groups', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const search = text(query.get('search')).toLowerCase();
    const limit = Math.min(Math.max(Number(query.get('limit')) || 100, 1), 100);
    const rows = state().groups
      .filter((g) => g.businessId === businessId && (!search || g.name.toLowerCase().includes(search)))
      .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
      .slice(0, limit)
      .map((g) => groupView(g, false));
    return { data: { records: rows } };
  });

  router.add('GET', 'customer-reach/groups/:id', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    return { data: groupView(groupOf(businessId, params.id), true) };
  });

  router.add('POST', 'customer-reach/groups', async ({ req, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const name = text(body.name);
    if (!name) throw validationError({ name: 'is required' }, 'Group name is required');
    const customerIds = ownCustomerIds(businessId, body.customerIds === undefined ? [] : body.customerIds);
    const group = {
      id: `crg-${crypto.randomUUID()}`, businessId, name: name.slice(0, 120), description: text(body.description).slice(0, 500),
      customerIds, createdAt: new Date(store.now()).toISOString(),
    };
    store.commit(() => {
      state().groups.push(group);
      return () => state().groups.splice(state().groups.indexOf(group), 1);
    });
    return { data: groupView(group, true) };
  });

  router.add('PUT', 'customer-reach/groups/:id', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const group = groupOf(businessId, params.id);
    const name = text(body.name);
    if (!name) throw validationError({ name: 'is required' }, 'Group name is required');
    const before = { name: group.name, description: group.description };
    store.commit(() => {
      group.name = name.slice(0, 120);
      group.description = text(body.description).slice(0, 500);
      return () => Object.assign(group, before);
    });
    return { data: groupView(group, true) };
  });

  router.add('DELETE', 'customer-reach/groups/:id', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, MANAGE);
    const group = groupOf(businessId, params.id);
    store.commit(() => {
      const at = state().groups.indexOf(group);
      state().groups.splice(at, 1);
      return () => state().groups.splice(at, 0, group);
    });
    return { data: { id: group.id } };
  });

  for (const [suffix, add] of [['add', true], ['remove', false]]) {
    router.add('POST', `customer-reach/groups/:id/members/${suffix}`, async ({ req, params, body }) => {
      const businessId = text(body.businessId);
      business(req, businessId, MANAGE);
      const group = groupOf(businessId, params.id);
      const ids = add ? ownCustomerIds(businessId, body.customerIds) : (Array.isArray(body.customerIds) ? body.customerIds.map(text) : []);
      const before = [...group.customerIds];
      store.commit(() => {
        group.customerIds = add ? [...new Set([...group.customerIds, ...ids])] : group.customerIds.filter((id) => !ids.includes(id));
        return () => { group.customerIds = before; };
      });
      return { data: groupView(group, true) };
    });
  }

  router.add('POST', 'customer-reach/campaigns', async ({ req, body }) => {
    const businessId = text(body.businessId);
    const { user } = business(req, businessId, MANAGE);
    const group = groupOf(businessId, text(body.groupId));
    const errors = {};
    const title = text(body.title);
    const messagePlain = text(body.messagePlain);
    const messageHtml = text(body.messageHtml);
    const channel = text(body.channel);
    const sendMode = text(body.sendMode) || 'now';
    if (!title) errors.title = 'is required';
    if (!messagePlain) errors.messagePlain = 'is required';
    if (messagePlain.length > MAX_TEXT) errors.messagePlain = `must be at most ${MAX_TEXT} characters`;
    if (!onlyEditorTags(messageHtml)) errors.messageHtml = 'may hold only the tags p, b, i, u and br';
    if (!CHANNELS.includes(channel)) errors.channel = `must be one of ${CHANNELS.join(', ')}`;
    if (!['now', 'schedule'].includes(sendMode)) errors.sendMode = 'must be now or schedule';
    // A picture only from this business's campaign folder, so no outside address reaches customers.
    const imageUrl = text(body.imageUrl);
    if (imageUrl && businessPictureKey(store, businessId, 'customerReachImages', imageUrl, req.headers.host) === null) {
      errors.imageUrl = 'must be a picture stored for this business';
    }
    let scheduledAt = null;
    if (sendMode === 'schedule') {
      const at = Date.parse(text(body.scheduledAt));
      if (!Number.isFinite(at)) errors.scheduledAt = 'must be an ISO-8601 date and time';
      else if (at <= store.now()) throw new HttpError(422, 'SCHEDULE_IN_PAST', 'The schedule time has passed. Pick a time in the future.', { scheduledAt: text(body.scheduledAt) });
      else scheduledAt = new Date(at).toISOString();
    }
    if (Object.keys(errors).length) throw validationError(errors);
    let approved = null;
    if (channel === 'whatsapp_api') {
      if (!connectionOf(businessId)) throw new HttpError(409, 'WHATSAPP_NOT_CONNECTED', 'Connect WhatsApp Business API first (Settings)');
      if (!text(body.whatsappTemplateName)) throw validationError({ whatsappTemplateName: 'is required' });
      // Meta delivers a business-started message only with an approved template.
      approved = waTemplates.requireApproved(businessId, text(body.whatsappTemplateName), text(body.whatsappTemplateLanguage) || 'en');
    }
    const known = customersById(businessId);
    const members = group.customerIds.filter((id) => known.has(id)).map((id) => known.get(id));
    if (!members.length) throw new HttpError(409, 'GROUP_EMPTY', 'Add at least one customer to the group first');
    const fill = (template, name) => template.split('{{name}}').join(name || 'Customer');
    const campaign = {
      id: `crc-${crypto.randomUUID()}`, businessId, groupId: group.id, title: title.slice(0, 200), messageHtml, messagePlain,
      imageUrl, channel, sendMode, scheduledAt,
      status: sendMode === 'schedule' ? 'scheduled' : channel === 'whatsapp_free' ? 'sending' : 'sending',
      whatsappTemplateName: channel === 'whatsapp_api' ? text(body.whatsappTemplateName) : '',
      whatsappTemplateLanguage: channel === 'whatsapp_api' ? text(body.whatsappTemplateLanguage) || 'en' : 'en',
      whatsappTemplateBody: approved ? approved.bodyText : '',
      createdBy: user.id, createdAt: new Date(store.now()).toISOString(),
      deliveries: members.map((m, i) => ({
        id: `crd-${crypto.randomUUID()}`, customerId: m.id, customerName: m.name, phone: m.phoneNo || '', email: m.email || '',
        status: 'pending', personalizedMessage: fill(messagePlain, m.name),
        personalizedHtml: fill(messageHtml, escapeHtml(m.name || 'Customer')), errorMessage: '', sortOrder: i + 1,
      })),
    };
    store.commit(() => {
      if (channel !== 'whatsapp_free') dispatch(campaign);
      if (sendMode === 'now' && channel !== 'whatsapp_free') settle(campaign);
      state().campaigns.push(campaign);
      return () => state().campaigns.splice(state().campaigns.indexOf(campaign), 1);
    });
    return { data: { campaign: campaignView(campaign), deliveries: campaign.deliveries.map(deliveryView) } };
  });

  router.add('GET', 'customer-reach/campaigns/:id', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const c = campaignOf(businessId, params.id);
    if (text(query.get('view')) === 'status') return { data: campaignView(c) };
    return { data: { campaign: campaignView(c), deliveries: c.deliveries.map(deliveryView) } };
  });

  router.add('GET', 'customer-reach/campaigns/:id/next-pending-delivery', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const c = campaignOf(businessId, params.id);
    if (c.channel !== 'whatsapp_free' || c.sendMode !== 'now') return { data: null };
    const waiting = c.deliveries.filter((d) => d.status === 'pending' || d.status === 'opening').sort((a, b) => a.sortOrder - b.sortOrder);
    return { data: waiting.length ? deliveryView(waiting[0]) : null };
  });

  // Allowed moves of a manual delivery, by action.
  const MOVES = { opened: { from: ['pending', 'opening'], to: 'opening' }, sent: { from: ['opening'], to: 'sent' }, skipped: { from: ['pending', 'opening'], to: 'skipped' } };

  router.add('POST', 'customer-reach/campaigns/:id/deliveries/:deliveryId/action', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const c = campaignOf(businessId, params.id);
    const d = c.deliveries.find((x) => x.id === params.deliveryId);
    if (!d) throw new HttpError(404, 'DELIVERY_NOT_FOUND', 'Delivery not found.');
    const action = text(body.action);
    const move = MOVES[action];
    if (!move) throw validationError({ action: 'must be opened, sent or skipped' });
    if (c.channel !== 'whatsapp_free') throw new HttpError(409, 'NOT_MANUAL', 'Only a manual WhatsApp campaign is sent by hand.');
    if (FINAL.includes(c.status) || !move.from.includes(d.status)) {
      throw new HttpError(409, 'DELIVERY_STATE', `A ${d.status} delivery cannot be marked ${action}.`, { status: d.status, action });
    }
    const before = { status: d.status, campaign: c.status };
    store.commit(() => {
      d.status = move.to;
      d[`${action}At`] = new Date(store.now()).toISOString();
      if (action === 'sent') {
        outbox.record({ businessId, campaignId: c.id, deliveryId: d.id, channel: 'whatsapp_free', to: d.phone.replace(/[^\d+]/g, ''), text: d.personalizedMessage });
      }
      settle(c);
      return () => { d.status = before.status; c.status = before.campaign; };
    });
    return { data: deliveryView(d) };
  });
}

module.exports = { addCustomerReachRoutes, onlyEditorTags, escapeHtml };
