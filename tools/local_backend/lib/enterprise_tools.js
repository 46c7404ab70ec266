'use strict';
// The back end's enterprise services as the platform's console uses them: the background queue,
// e-mails and their log, document folders and documents, recurring schedules, the scheduler's
// jobs and runs, card payments, DOCX templates and their generation, PDF generation, the
// credit-book overdue reminders and the audit log.
//
// Nothing leaves this machine. An e-mail (a test e-mail, an overdue reminder) is recorded in the
// message outbox (`message_outbox.js`); a checkout session is this server's own stand-in for the
// payment provider's: it is recorded as an open payment and no provider is contacted, so no
// provider key exists anywhere. Generated PDFs and DOCX files are real files, kept in the
// business's document store like an uploaded one.
//
// A careful server: every read needs the console task "SA_ENTERPRISE_TOOLS_VIEW" and every action
// "SA_ENTERPRISE_TOOLS_RUN", decided from the signed-in member's role (a refused call answers 403
// and changes nothing). A list read with a business filter answers that business's records only;
// an unknown business is not found. Who ran an action is the signed-in member, whatever a body
// says; each accepted action is written to the audit log.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { requirePlatformTask } = require('./platform_rights');
const { booksOf } = require('./credit_ledger');
const { DOCUMENT_FOLDERS } = require('./documents');

const VIEW_TASK = 'SA_ENTERPRISE_TOOLS_VIEW';
const RUN_TASK = 'SA_ENTERPRISE_TOOLS_RUN';
// A credit summary with money owed and no settlement for this long is overdue.
const OVERDUE_DAYS = 7;
const DAY_MS = 24 * 60 * 60 * 1000;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const MAX_EMAIL = 254;
// Amounts in the business's currency with at most two decimals, and a ceiling well inside what
// a one-time card payment may be.
const MAX_CHECKOUT_AMOUNT = 10000000;
const JOBS = [
  { name: 'credit-book-overdue-reminders', description: 'Reminds customers of overdue credit-book balances.', cron: '0 9 * * *' },
  { name: 'recurring-schedules', description: 'Runs the recurring schedules that are due.', cron: '*/15 * * * *' },
  { name: 'email-dispatch', description: 'Sends the queued e-mails.', cron: '* * * * *' },
];

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const newId = (prefix) => `${prefix}-${crypto.randomUUID()}`;

// ---- files ----

// A one-page PDF whose lines are `lines` (plain ASCII; anything else becomes "?").
function pdfOf(lines) {
  const safe = (s) => String(s).replace(/[^\x20-\x7e]/g, '?').replace(/([\\()])/g, '\\$1');
  const body = ['BT', '/F1 12 Tf', '50 780 Td', '16 TL', ...lines.map((l) => `(${safe(l)}) '`), 'ET'].join('\n');
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>',
    `<< /Length ${Buffer.byteLength(body, 'latin1')} >>\nstream\n${body}\nendstream`,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ];
  let out = '%PDF-1.4\n';
  const offsets = [];
  objects.forEach((o, i) => {
    offsets.push(Buffer.byteLength(out, 'latin1'));
    out += `${i + 1} 0 obj\n${o}\nendobj\n`;
  });
  const xref = Buffer.byteLength(out, 'latin1');
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) out += `${String(at).padStart(10, '0')} 00000 n \n`;
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(out, 'latin1');
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A ZIP archive of stored (uncompressed) entries: [name, Buffer].
function zipOf(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, data] of entries) {
    const nameBytes = Buffer.from(name, 'utf8');
    const crc = crc32(data);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0); local.writeUInt16LE(20, 4); local.writeUInt16LE(0x0800, 6);
    local.writeUInt32LE(crc, 14); local.writeUInt32LE(data.length, 18); local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0); central.writeUInt16LE(20, 4); central.writeUInt16LE(20, 6);
    central.writeUInt16LE(0x0800, 8); central.writeUInt32LE(crc, 16); central.writeUInt32LE(data.length, 20);
    central.writeUInt32LE(data.length, 24); central.writeUInt16LE(nameBytes.length, 28); central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, data);
    centrals.push(central, nameBytes);
    offset += 30 + nameBytes.length + data.length;
  }
  const centralBytes = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0); end.writeUInt16LE(entries.length, 8); end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(centralBytes.length, 12); end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, centralBytes, end]);
}

const xmlText = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// A Word document of the template's paragraphs with each "{{key}}" replaced by the data's text
// (escaped: a value never becomes markup).
function docxOf(paragraphs, data) {
  const fill = (p) => p.replace(/\{\{\s*([A-Za-z0-9_]+)\s*\}\}/g, (_, key) => (key in data ? String(data[key]) : ''));
  const runs = paragraphs.map((p) => `<w:p><w:r><w:t xml:space="preserve">${xmlText(fill(p))}</w:t></w:r></w:p>`).join('');
  const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';
  return zipOf([
    ['[Content_Types].xml', Buffer.from('<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')],
    ['_rels/.rels', Buffer.from('<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>')],
    ['word/document.xml', Buffer.from(`<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="${W}"><w:body>${runs}</w:body></w:document>`, 'utf8')],
  ]);
}

// ---- seed ----

// The services' records of a fresh server: for each business a monthly and a weekly schedule and
// a receipt template, and the scheduler's first runs.
function seedOf(store) {
  const at = new Date(store.now()).toISOString();
  const state = {
    recurringSchedules: [], docxTemplates: [], quotations: [], stripePayments: [], emailLogs: [], auditLogs: [], schedulerRuns: [],
  };
  for (const b of store.state.businesses || []) {
    const short = String(b.id).replace(/^biz-/, '');
    state.recurringSchedules.push(
      { id: `rs-${short}-rent`, businessId: b.id, name: 'Monthly rent expense', kind: 'expense', frequency: 'monthly', amount: 50000, status: 'active', nextRunAt: at, lastRunAt: null, runCount: 0, createdAt: at },
      { id: `rs-${short}-stock`, businessId: b.id, name: 'Weekly stock count', kind: 'task', frequency: 'weekly', amount: 0, status: 'active', nextRunAt: at, lastRunAt: null, runCount: 0, createdAt: at },
    );
    state.docxTemplates.push({
      id: `dt-${short}-receipt`, businessId: b.id, name: 'Customer receipt', module: 'finance', createdAt: at,
      paragraphs: ['{{businessName}}', 'Receipt for {{customerName}}', 'Total: {{total}}', 'Date: {{date}}'],
    });
    state.quotations.push({
      id: `quo-${short}-001`, businessId: b.id, customerName: 'Catering enquiry', createdAt: at,
      lines: [{ name: 'Party platter', qty: 2, price: 4500 }, { name: 'Soft drinks crate', qty: 1, price: 1800 }],
    });
  }
  for (const job of JOBS) {
    state.schedulerRuns.push({ id: newId('run'), jobName: job.name, status: 'completed', startedAt: at, finishedAt: at, trigger: 'schedule', summary: {} });
  }
  return state;
}

function addEnterpriseToolsRoutes(router, { store, authenticate, outbox }) {
  const services = () => store.state.enterprise || (store.state.enterprise = seedOf(store));
  const reader = (req) => requirePlatformTask(store, authenticate(req), VIEW_TASK);
  const runner = (req) => requirePlatformTask(store, authenticate(req), RUN_TASK);
  const now = () => new Date(store.now()).toISOString();
  const documents = () => store.state.documents || (store.state.documents = []);

  // The business a filter or a body names, or not found.
  function businessNamed(id) {
    const business = store.businessById(id);
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    return business;
  }
  // Rows of the business the query names, or of every business without a filter.
  function filtered(rows, query) {
    const businessId = text(query.get('businessId'));
    if (!businessId) return rows;
    businessNamed(businessId);
    return rows.filter((r) => r.businessId === businessId);
  }
  const newestFirst = (key) => (a, b) => String(b[key]).localeCompare(String(a[key]));
  function listed(rows, query) {
    const page = paginate(rows, query);
    return { data: page.data.map((r) => structuredClone(r)), meta: page.meta };
  }

  // Records one accepted action. Returns the undo.
  function audit(user, { action, entityType, entityId, businessId = null, details = {} }) {
    const entry = {
      id: newId('audit'), action, entityType, entityId, businessId,
      actorId: user.id, actorName: text(user.name) || text(user.userId), actorRole: text(user.role), details, createdAt: now(),
    };
    const list = services().auditLogs;
    list.push(entry);
    return () => list.splice(list.indexOf(entry), 1);
  }

  function runOf(jobName, trigger, summary) {
    return { id: newId('run'), jobName, status: 'completed', startedAt: now(), finishedAt: now(), trigger, summary };
  }

  // A generated file kept in the business's document store; answers its record and the undo.
  function keepDocument(user, businessId, folderKey, name, extension, mimeType, bytes) {
    const document = {
      id: newId('doc'), token: crypto.randomUUID(), businessId, folderKey, year: new Date(store.now()).getUTCFullYear(),
      name, extension, mimeType, size: bytes.length, data: bytes.toString('base64'), sourceModule: 'enterprise',
      uploadedBy: user.id, uploadedByName: text(user.name) || text(user.userId), createdAt: now(),
    };
    documents().push(document);
    return { document, undo: () => documents().splice(documents().indexOf(document), 1) };
  }
  const documentView = (d) => ({
    id: d.id, businessId: d.businessId, name: d.name, mimeType: d.mimeType, extension: d.extension, size: d.size,
    folderKey: d.folderKey, year: d.year, sourceModule: d.sourceModule, uploadedByName: d.uploadedByName, createdAt: d.createdAt,
  });

  // ---- reads ----

  router.add('GET', 'queue/stats', async ({ req }) => {
    reader(req);
    const waiting = (store.state.messageOutbox || []).filter((m) => m.state === 'scheduled').length;
    const runs = services().schedulerRuns;
    return {
      data: {
        queue: 'enterprise', waiting, active: 0, delayed: 0,
        completed: runs.filter((r) => r.status === 'completed').length, failed: runs.filter((r) => r.status === 'failed').length,
      },
    };
  });

  router.add('GET', 'emails/logs', async ({ req, query }) => {
    reader(req);
    return listed(filtered(services().emailLogs, query).slice().reverse().sort(newestFirst('createdAt')), query);
  });

  router.add('GET', 'documents/folders', async ({ req }) => {
    reader(req);
    return { data: { records: structuredClone(DOCUMENT_FOLDERS) } };
  });

  router.add('GET', 'recurring-schedules', async ({ req, query }) => {
    reader(req);
    return listed(filtered(services().recurringSchedules, query), query);
  });

  router.add('GET', 'scheduler/jobs', async ({ req }) => {
    reader(req);
    const runs = services().schedulerRuns;
    const records = JOBS.map((j) => {
      const last = runs.filter((r) => r.jobName === j.name).sort(newestFirst('startedAt'))[0];
      return { ...j, enabled: true, lastRunAt: last ? last.startedAt : null, lastStatus: last ? last.status : null };
    });
    return { data: { records } };
  });

  router.add('GET', 'scheduler/runs', async ({ req, query }) => {
    reader(req);
    const jobName = text(query.get('jobName'));
    const rows = services().schedulerRuns.filter((r) => !jobName || r.jobName === jobName).slice().reverse().sort(newestFirst('startedAt'));
    return listed(rows, query);
  });

  router.add('GET', 'stripe/payments', async ({ req, query }) => {
    reader(req);
    return listed(filtered(services().stripePayments, query).slice().reverse().sort(newestFirst('createdAt')), query);
  });

  router.add('GET', 'docx-templates', async ({ req, query }) => {
    reader(req);
    const module = text(query.get('module'));
    const rows = filtered(services().docxTemplates, query).filter((t) => !module || t.module === module);
    return listed(rows.map(({ paragraphs, ...rest }) => ({ ...rest, placeholders: [...new Set(paragraphs.join(' ').match(/\{\{\s*[A-Za-z0-9_]+\s*\}\}/g) || [])] })), query);
  });

  router.add('GET', 'audit-logs', async ({ req, query }) => {
    reader(req);
    const entityType = text(query.get('entityType'));
    const action = text(query.get('action'));
    const rows = filtered(services().auditLogs, query)
      .filter((a) => (!entityType || a.entityType === entityType) && (!action || a.action === action))
      .slice().reverse().sort(newestFirst('createdAt'));
    return listed(rows, query);
  });

  // The documents of every business, or of the one the filter names (the console's view of the
  // business document stores).
  function listDocuments(req, query) {
    reader(req);
    const folderKey = text(query.get('folderKey'));
    const rows = filtered(documents(), query).filter((d) => !folderKey || d.folderKey === folderKey)
      .slice().sort((a, b) => b.createdAt.localeCompare(a.createdAt) || b.id.localeCompare(a.id));
    const page = paginate(rows, query);
    return { data: { records: page.data.map(documentView) }, meta: page.meta };
  }

  // ---- actions ----

  function schedule(id) {
    const found = services().recurringSchedules.find((s) => s.id === id);
    if (!found) throw new HttpError(404, 'RECURRING_SCHEDULE_NOT_FOUND', 'Recurring schedule not found.');
    return found;
  }

  // A move of a schedule's status: `from` is the status it must have.
  function statusMove(action, from, to, refusal) {
    router.add('POST', `recurring-schedules/:id/${action}`, async ({ req, params }) => {
      const user = runner(req);
      const found = schedule(params.id);
      if (found.status !== from) throw new HttpError(409, 'RECURRING_SCHEDULE_STATE', refusal);
      store.commit(() => {
        found.status = to;
        found.updatedAt = now();
        const undoAudit = audit(user, { action: `recurring.${action}`, entityType: 'recurringSchedule', entityId: found.id, businessId: found.businessId });
        return () => { found.status = from; undoAudit(); };
      });
      return { data: structuredClone(found) };
    });
  }
  statusMove('pause', 'active', 'paused', 'Only an active schedule can be paused.');
  statusMove('resume', 'paused', 'active', 'Only a paused schedule can be resumed.');

  router.add('POST', 'recurring-schedules/:id/run-now', async ({ req, params }) => {
    const user = runner(req);
    const found = schedule(params.id);
    if (found.status !== 'active') throw new HttpError(409, 'RECURRING_SCHEDULE_STATE', 'A paused schedule does not run.');
    const run = runOf('recurring-schedules', 'manual', { scheduleId: found.id, businessId: found.businessId });
    const before = { lastRunAt: found.lastRunAt, runCount: found.runCount };
    store.commit(() => {
      found.lastRunAt = run.startedAt;
      found.runCount += 1;
      services().schedulerRuns.push(run);
      const undoAudit = audit(user, { action: 'recurring.runNow', entityType: 'recurringSchedule', entityId: found.id, businessId: found.businessId });
      return () => {
        Object.assign(found, before);
        services().schedulerRuns.splice(services().schedulerRuns.indexOf(run), 1);
        undoAudit();
      };
    });
    return { data: { schedule: structuredClone(found), run: structuredClone(run) } };
  });

  router.add('POST', 'credit-books/reminders/run', async ({ req }) => {
    const user = runner(req);
    const overdue = booksOf(store).filter((s) => {
      if (!(s.remainingAmount > 0)) return false;
      const settled = (s.settlementsHistory || []).map((h) => Date.parse(h.createdDate || h.date || '')).filter(Number.isFinite);
      const last = Math.max(Date.parse(s.createdDate), ...settled);
      return store.now() - last >= OVERDUE_DAYS * DAY_MS;
    });
    const reminded = [];
    for (const s of overdue) {
      const phone = text(s.receiverInfo && s.receiverInfo.phoneNo);
      if (!phone) continue;
      const business = store.businessById(s.businessId);
      reminded.push(outbox.record({
        businessId: s.businessId, campaignId: 'credit-book-reminders', deliveryId: s.id, channel: 'sms', to: phone,
        text: `Dear ${text(s.receiverInfo.name) || 'customer'}, ${s.remainingAmount} is due on your account at ${text(business && business.name)}.`,
      }));
    }
    const run = runOf('credit-book-overdue-reminders', 'manual', { checked: overdue.length, reminded: reminded.length });
    store.commit(() => {
      services().schedulerRuns.push(run);
      const undoAudit = audit(user, { action: 'creditBook.remindersRun', entityType: 'schedulerRun', entityId: run.id, details: run.summary });
      return () => { services().schedulerRuns.splice(services().schedulerRuns.indexOf(run), 1); undoAudit(); };
    });
    return { data: { run: structuredClone(run), overdue: overdue.length, reminded: reminded.length } };
  });

  const wantsSave = (query) => text(query.get('save')).toLowerCase() === 'true';

  // A generated PDF: kept in the business's documents when asked to be saved.
  function pdfReply(user, { businessId, folderKey, name, lines, save, entityType, entityId, action }) {
    const bytes = pdfOf(lines);
    let kept = null;
    store.commit(() => {
      const undos = [];
      if (save) {
        const { document, undo } = keepDocument(user, businessId, folderKey, name, 'pdf', 'application/pdf', bytes);
        kept = document;
        undos.push(undo);
      }
      undos.push(audit(user, { action, entityType, entityId, businessId, details: { saved: !!save } }));
      return () => undos.reverse().forEach((u) => u());
    });
    return { data: { fileName: name, mimeType: 'application/pdf', size: bytes.length, saved: !!save, document: kept ? documentView(kept) : null } };
  }

  router.add('POST', 'document-generation/quotation/:id', async ({ req, params, query }) => {
    const user = runner(req);
    const quotation = services().quotations.find((q) => q.id === params.id);
    if (!quotation) throw new HttpError(404, 'QUOTATION_NOT_FOUND', 'Quotation not found.');
    const business = businessNamed(quotation.businessId);
    const total = quotation.lines.reduce((sum, l) => sum + l.qty * l.price, 0);
    return pdfReply(user, {
      businessId: business.id, folderKey: 'finance/invoices', name: `quotation-${quotation.id}.pdf`, save: wantsSave(query),
      lines: [text(business.name), `Quotation ${quotation.id}`, `For: ${quotation.customerName}`,
        ...quotation.lines.map((l) => `${l.qty} x ${l.name}  ${l.qty * l.price}`), `Total: ${total}`],
      entityType: 'quotation', entityId: quotation.id, action: 'pdf.quotation',
    });
  });

  router.add('POST', 'document-generation/invoice/:id', async ({ req, params, query }) => {
    const user = runner(req);
    const order = [...(store.state.posOrders || []), ...(store.state.onlineOrders || [])].find((o) => o.id === params.id);
    if (!order) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    const business = businessNamed(order.businessId);
    const lines = Array.isArray(order.lines) ? order.lines : [];
    const total = order.totals && Number.isFinite(order.totals.total) ? order.totals.total : 0;
    return pdfReply(user, {
      businessId: business.id, folderKey: 'finance/invoices', name: `invoice-${order.orderNo || order.id}.pdf`, save: wantsSave(query),
      lines: [text(business.name), `Invoice for order ${order.orderNo || order.id}`,
        ...lines.map((l) => `${l.qty} x ${l.name}  ${l.lineTotal}`), `Total: ${total}`],
      entityType: 'order', entityId: order.id, action: 'pdf.invoice',
    });
  });

  router.add('POST', 'document-generation/credit-statement', async ({ req, body }) => {
    const user = runner(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const businessId = text(body.businessId);
    const customerId = text(body.customerId);
    if (!businessId) errors.businessId = 'is required';
    if (!customerId) errors.customerId = 'is required';
    const from = Date.parse(text(body.dateFrom));
    const to = Date.parse(text(body.dateTo));
    if (!Number.isFinite(from)) errors.dateFrom = 'must be a date and time';
    if (!Number.isFinite(to)) errors.dateTo = 'must be a date and time';
    else if (Number.isFinite(from) && to < from) errors.dateTo = 'must not be before dateFrom';
    if (Object.keys(errors).length) throw validationError(errors);
    const business = businessNamed(businessId);
    // A customer of that business only: another business's customer is not found.
    const customer = (store.state.customers || []).find((c) => c.id === customerId && c.businessId === businessId);
    if (!customer) throw new HttpError(404, 'CUSTOMER_NOT_FOUND', 'Customer not found.');
    const books = booksOf(store).filter((s) => s.businessId === businessId && s.receiverInfo && s.receiverInfo.id === customerId);
    const inPeriod = (iso) => { const at = Date.parse(iso); return at >= from && at <= to; };
    const lines = [text(business.name), `Credit statement for ${text(customer.name)}`,
      `From ${new Date(from).toISOString()} to ${new Date(to).toISOString()}`];
    for (const s of books) {
      if (inPeriod(s.createdDate)) lines.push(`${s.createdDate.slice(0, 10)} credit ${s.totalAmount}`);
      for (const h of s.settlementsHistory || []) if (inPeriod(h.createdDate || '')) lines.push(`${String(h.createdDate).slice(0, 10)} paid ${h.amount}`);
    }
    const owed = books.reduce((sum, s) => sum + (s.remainingAmount || 0), 0);
    lines.push(`Balance owed: ${owed}`);
    return pdfReply(user, {
      businessId, folderKey: 'finance/receipts', name: `credit-statement-${customerId}.pdf`, save: body.save === true, lines,
      entityType: 'customer', entityId: customerId, action: 'pdf.creditStatement',
    });
  });

  router.add('POST', 'docx-templates/:id/generate', async ({ req, params, body }) => {
    const user = runner(req);
    const template = services().docxTemplates.find((t) => t.id === params.id);
    if (!template) throw new HttpError(404, 'DOCX_TEMPLATE_NOT_FOUND', 'DOCX template not found.');
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const data = body.data === undefined ? {} : body.data;
    if (!isPlainObject(data) || !Object.values(data).every((v) => ['string', 'number', 'boolean'].includes(typeof v))) {
      throw validationError({ data: 'must be an object of texts and numbers' });
    }
    const bytes = docxOf(template.paragraphs, data);
    let kept = null;
    store.commit(() => {
      const undos = [];
      if (body.save === true) {
        const { document, undo } = keepDocument(user, template.businessId, 'misc/other', `${template.name}.docx`, 'docx',
          'application/vnd.openxmlformats-officedocument.wordprocessingml.document', bytes);
        kept = document;
        undos.push(undo);
      }
      undos.push(audit(user, { action: 'docx.generate', entityType: 'docxTemplate', entityId: template.id, businessId: template.businessId }));
      return () => undos.reverse().forEach((u) => u());
    });
    return { data: { templateId: template.id, fileName: `${template.name}.docx`, size: bytes.length, saved: body.save === true, document: kept ? documentView(kept) : null } };
  });

  router.add('POST', 'stripe/checkout-session', async ({ req, body }) => {
    const user = runner(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const businessId = text(body.businessId);
    if (!businessId) errors.businessId = 'is required';
    if (body.purpose !== 'one_time') errors.purpose = 'must be one_time';
    const amount = body.amount;
    if (typeof amount !== 'number' || !Number.isFinite(amount) || amount <= 0 || amount > MAX_CHECKOUT_AMOUNT
      || Math.abs(Math.round(amount * 100) - amount * 100) > 1e-6) {
      errors.amount = `must be a number above 0 and at most ${MAX_CHECKOUT_AMOUNT}, with at most two decimals`;
    }
    if (Object.keys(errors).length) throw validationError(errors);
    const business = businessNamed(businessId);
    const payment = {
      id: newId('pay'), sessionId: newId('cs_local'), businessId: business.id, purpose: 'one_time',
      // Minor units, so the stored amount is exact whatever the decimals.
      amountMinor: Math.round(amount * 100), amount, currency: text(business.currency) || 'PKR', status: 'open',
      provider: 'local-stand-in', note: 'Local stand-in: no payment provider is contacted.',
      createdBy: user.id, createdAt: now(),
    };
    store.commit(() => {
      services().stripePayments.push(payment);
      const undoAudit = audit(user, { action: 'stripe.checkout', entityType: 'payment', entityId: payment.id, businessId: business.id, details: { amountMinor: payment.amountMinor } });
      return () => { services().stripePayments.splice(services().stripePayments.indexOf(payment), 1); undoAudit(); };
    });
    return { data: structuredClone(payment) };
  });

  router.add('POST', 'emails/test', async ({ req, body }) => {
    const user = runner(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const to = text(body.to);
    if (!to || to.length > MAX_EMAIL || !EMAIL.test(to)) errors.to = 'must be an e-mail address';
    if (body.templateKey !== 'generic') errors.templateKey = 'must be generic';
    const context = body.context === undefined ? {} : body.context;
    if (!isPlainObject(context) || !Object.values(context).every((v) => typeof v === 'string' && v.length <= 500)) {
      errors.context = 'must be an object of short texts';
    }
    if (Object.keys(errors).length) throw validationError(errors);
    const subject = text(context.title) || 'Test e-mail';
    const message = outbox.record({
      businessId: '', campaignId: 'enterprise-test-email', deliveryId: null, channel: 'email', to,
      text: `${subject}\n\nThis is a test e-mail sent from the platform console.`, template: 'generic',
    });
    const entry = { id: newId('mail'), businessId: null, to, templateKey: 'generic', subject, status: 'sent', outboxId: message.id, sentBy: user.id, createdAt: now() };
    store.commit(() => {
      services().emailLogs.push(entry);
      const undoAudit = audit(user, { action: 'emails.test', entityType: 'email', entityId: entry.id });
      return () => { services().emailLogs.splice(services().emailLogs.indexOf(entry), 1); undoAudit(); };
    });
    return { data: structuredClone(entry) };
  });

  return { listDocuments };
}

module.exports = { addEnterpriseToolsRoutes, pdfOf, docxOf, VIEW_TASK, RUN_TASK, OVERDUE_DAYS };
