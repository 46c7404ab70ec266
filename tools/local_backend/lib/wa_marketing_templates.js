'use strict';
// WhatsApp message templates of a business. The WhatsApp Business Platform sends a business-started
// message only with a template that Meta has approved, so a template is drafted here, submitted
// for review, and waits until Meta decides. Locally nobody reviews: the decision is given through
// a route that exists only with test controls, standing in for Meta's answer.
//
// A careful server: every call names a business the caller belongs to and needs the business's
// view or manage right for WhatsApp marketing; a template of another business is not found; the
// name follows Meta's rule (lower case letters, digits and underscores) and is unique in the
// business; a template moves only DRAFT or REJECTED -> PENDING -> APPROVED or REJECTED. Sends
// elsewhere ask `approvedTemplate` and refuse a template that is not approved.

const crypto = require('node:crypto');
const { HttpError, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');

const VIEW = 'WHATSAPP_MARKETING_VIEW';
const MANAGE = 'WHATSAPP_MARKETING_MANAGE';
const NAME_RULE = /^[a-z0-9_]{1,512}$/;
const MAX_BODY = 1024;
const CATEGORIES = ['MARKETING', 'UTILITY', 'AUTHENTICATION'];
const SUBMITTABLE = ['DRAFT', 'REJECTED'];
const DECISIONS = ['APPROVED', 'REJECTED'];

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function createWaTemplates(store) {
  const all = () => store.state.waTemplates || (store.state.waTemplates = []);
  const ofBusiness = (businessId) => all().filter((t) => t.businessId === businessId);
  const view = (t) => ({ id: t.id, name: t.name, language: t.language, category: t.category, status: t.status, bodyText: t.bodyText, rejectionReason: t.rejectionReason, createdAt: t.createdAt, updatedAt: t.updatedAt });

  function templateOf(businessId, id) {
    const t = all().find((x) => x.id === id && x.businessId === businessId);
    if (!t) throw new HttpError(404, 'TEMPLATE_NOT_FOUND', 'Template not found.');
    return t;
  }

  // Moves a template to `status`, undone with the store's transaction.
  function move(t, status, extra = {}) {
    const before = { status: t.status, updatedAt: t.updatedAt, rejectionReason: t.rejectionReason };
    store.commit(() => {
      Object.assign(t, { status, updatedAt: new Date(store.now()).toISOString(), ...extra });
      return () => Object.assign(t, before);
    });
    return t;
  }

  // The approved template of that name and language in the business, else null.
  const approvedTemplate = (businessId, name, language = 'en') =>
    ofBusiness(businessId).find((t) => t.name === name && t.language === language && t.status === 'APPROVED') || null;

  // Refuses a send that names a template Meta has not approved.
  function requireApproved(businessId, name, language = 'en') {
    const found = approvedTemplate(businessId, name, language);
    if (found) return found;
    const known = ofBusiness(businessId).find((t) => t.name === name && t.language === language);
    throw new HttpError(422, 'TEMPLATE_NOT_APPROVED',
      known ? `The template "${name}" is ${known.status.toLowerCase()}. Only an approved template can be sent.`
        : `There is no template "${name}". Only an approved template can be sent.`,
      { templateName: name, status: known ? known.status : null });
  }

  return { all, ofBusiness, view, templateOf, move, approvedTemplate, requireApproved };
}

function addWaTemplateRoutes(router, { store, authenticate, requireMember, templates, testControls = false }) {
  function business(req, businessId, task) {
    const user = authenticate(req);
    if (!businessId) throw validationError({ businessId: 'is required' });
    const found = requireMember(user, businessId);
    requireTask(user, found, task);
    return user;
  }

  router.add('GET', 'whatsapp-marketing/templates', async ({ req, query }) => {
    const businessId = text(query.get('businessId'));
    business(req, businessId, VIEW);
    const raw = Number.parseInt(String(query.get('limit') || '100'), 10);
    const limit = Number.isFinite(raw) ? Math.min(Math.max(raw, 1), 100) : 100;
    return { data: { records: templates.ofBusiness(businessId).slice(0, limit).map(templates.view) } };
  });

  router.add('POST', 'whatsapp-marketing/templates', async ({ req, body }) => {
    const businessId = text(body.businessId);
    const user = business(req, businessId, MANAGE);
    const name = text(body.name);
    const bodyText = text(body.bodyText);
    const language = text(body.language) || 'en';
    const category = text(body.category) || 'MARKETING';
    const errors = {};
    if (!NAME_RULE.test(name)) errors.name = 'must be lower case letters, digits and underscores';
    if (!bodyText) errors.bodyText = 'is required';
    else if (bodyText.length > MAX_BODY) errors.bodyText = `must be at most ${MAX_BODY} characters`;
    if (!/^[a-z]{2}(_[A-Z]{2})?$/.test(language)) errors.language = 'must be a language code such as en';
    if (!CATEGORIES.includes(category)) errors.category = `must be one of ${CATEGORIES.join(', ')}`;
    if (Object.keys(errors).length) throw validationError(errors);
    if (templates.ofBusiness(businessId).some((t) => t.name === name && t.language === language)) {
      throw new HttpError(409, 'TEMPLATE_EXISTS', `A template named "${name}" already exists.`);
    }
    const now = new Date(store.now()).toISOString();
    const t = { id: `wat-${crypto.randomUUID()}`, businessId, name, language, category, status: 'DRAFT', bodyText, rejectionReason: '', createdBy: user.id, createdAt: now, updatedAt: now };
    store.commit(() => {
      templates.all().push(t);
      return () => templates.all().splice(templates.all().indexOf(t), 1);
    });
    return { data: templates.view(t) };
  });

  router.add('POST', 'whatsapp-marketing/templates/:id/submit', async ({ req, params, body }) => {
    const businessId = text(body.businessId);
    business(req, businessId, MANAGE);
    const t = templates.templateOf(businessId, params.id);
    if (!SUBMITTABLE.includes(t.status)) {
      throw new HttpError(409, 'TEMPLATE_STATE', `A ${t.status.toLowerCase()} template cannot be submitted.`, { status: t.status });
    }
    return { data: templates.view(templates.move(t, 'PENDING', { rejectionReason: '' })) };
  });

  if (!testControls) return;
  // Meta's review decision, given by a test.
  router.add('POST', 'test/whatsapp-templates/:id/decision', async ({ params, body }) => {
    const t = templates.templateOf(text(body.businessId), params.id);
    const decision = text(body.decision);
    if (!DECISIONS.includes(decision)) throw validationError({ decision: 'must be APPROVED or REJECTED' });
    if (t.status !== 'PENDING') throw new HttpError(409, 'TEMPLATE_STATE', `A ${t.status.toLowerCase()} template is not under review.`, { status: t.status });
    return { data: templates.view(templates.move(t, decision, { rejectionReason: decision === 'REJECTED' ? text(body.reason) : '' })) };
  });
}

module.exports = { createWaTemplates, addWaTemplateRoutes };
