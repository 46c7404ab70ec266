'use strict';
// A business's document store: files filed by module, folder and year. `GET documents/tree`
// answers the folders this server keeps with the years and counts of the stored files;
// `GET documents` one page of a folder and year; `POST documents/upload` takes one file as
// multipart form data; `PATCH documents/:id` renames one; `DELETE documents/:id` removes one;
// `GET documents/:id/download` answers the address the file is served at
// (`GET document-files/:id/:token` under /api/); `POST documents/:id/share` answers a share link
// of its own that stops working after SHARE_LINK_DAYS.
//
// A careful store: every call names a business the caller belongs to and needs the task the
// business's access template gives for it (view, upload or rename, share, delete); a document of another business
// is not found. The stored name is the client's file name cut to its last path segment, without
// control characters or quotes, so no name can become a path or break a header; the key and the
// address are the server's own. Only the kinds of file the document manager offers are kept, a
// picture only when its bytes are the picture it names, and at most 25 MB. The file address
// carries a random token (122 bits), as an object store's signed address would, because image
// views load it without credentials.

const crypto = require('node:crypto');
const { HttpError, paginate, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { parseMultipart, readRawBody } = require('./uploads');

const MAX_DOCUMENT_BYTES = 25 * 1024 * 1024;
const MAX_BODY = MAX_DOCUMENT_BYTES + 64 * 1024;
const MAX_NAME = 200;
const SHARE_LINK_DAYS = 7;

// The folders kept, by module. A folder may ask the client for its table view.
const MODULES = [
  { key: 'finance', label: 'Finance', folders: [
    { key: 'finance/invoices', label: 'Invoices', viewMode: 'table' },
    { key: 'finance/receipts', label: 'Receipts', viewMode: 'grid' },
  ] },
  { key: 'hr', label: 'HR', folders: [
    { key: 'hr/contracts', label: 'Contracts', viewMode: 'table' },
  ] },
  { key: 'misc', label: 'Miscellaneous', folders: [
    { key: 'misc/other', label: 'Other', viewMode: 'grid' },
  ] },
];
const FOLDER_KEYS = new Set(MODULES.flatMap((m) => m.folders.map((f) => f.key)));
// Every folder with its module, as the platform's console lists them.
const DOCUMENT_FOLDERS = MODULES.flatMap((m) => m.folders.map((f) => ({ ...f, module: m.key, moduleLabel: m.label })));
// A member of the platform's own team (no business): the console reads the stores of every business.
const isPlatformMember = (user) => {
  const role = text(user && user.role);
  return role === 'SYSTEM_ADMIN' || role === 'AUDITOR' || role.startsWith('SA_');
};

const startsWith = (bytes, prefix) => bytes.length >= prefix.length && bytes.subarray(0, prefix.length).equals(Buffer.from(prefix));
const ZIP = [0x50, 0x4b, 0x03, 0x04];
// Extension -> the type it is stored and served as, and what its bytes must look like.
const KINDS = {
  pdf: { mimeType: 'application/pdf', is: (b) => startsWith(b, [0x25, 0x50, 0x44, 0x46]) },
  png: { mimeType: 'image/png', is: (b) => startsWith(b, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]) },
  jpg: { mimeType: 'image/jpeg', is: (b) => startsWith(b, [0xff, 0xd8, 0xff]) },
  jpeg: { mimeType: 'image/jpeg', is: (b) => startsWith(b, [0xff, 0xd8, 0xff]) },
  webp: { mimeType: 'image/webp', is: (b) => b.length >= 12 && b.toString('latin1', 0, 4) === 'RIFF' && b.toString('latin1', 8, 12) === 'WEBP' },
  docx: { mimeType: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', is: (b) => startsWith(b, ZIP) },
  xlsx: { mimeType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', is: (b) => startsWith(b, ZIP) },
  doc: { mimeType: 'application/msword', is: (b) => startsWith(b, [0xd0, 0xcf, 0x11, 0xe0]) },
};

const text = (v) => (typeof v === 'string' ? v.trim() : '');

// The last segment of a file name, without control characters, quotes or backslashes; empty
// when nothing is left.
function cleanName(raw) {
  const segment = String(raw || '').split(/[\\/]/).pop();
  // eslint-disable-next-line no-control-regex
  const cleaned = segment.replace(/[\u0000-\u001f\u007f"]/g, '').trim().replace(/^\.+/, '');
  return cleaned.slice(0, MAX_NAME);
}

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
}

function addDocumentRoutes(router, rootRouter, { store, authenticate, requireMember, consoleDocuments = null }) {
  const all = () => store.state.documents || (store.state.documents = []);

  function business(user, businessId, task) {
    if (!businessId) throw validationError({ businessId: 'is required' });
    const found = requireMember(user, businessId);
    requireTask(user, found, task);
    return found;
  }

  // The served address of a document, on the host the caller reached.
  const fileAddress = (req, d) => `http://${req.headers.host}/api/document-files/${encodeURIComponent(d.id)}/${d.token}`;

  const view = (req, d) => ({
    id: d.id, name: d.name, mimeType: d.mimeType, extension: d.extension, size: d.size,
    folderKey: d.folderKey, year: d.year, sourceModule: d.sourceModule,
    uploadedBy: d.uploadedBy, uploadedByName: d.uploadedByName, createdAt: d.createdAt,
    url: fileAddress(req, d),
  });

  // A document of that business, or not found (another business's document among them).
  function own(businessId, id) {
    const found = all().find((d) => d.id === id && d.businessId === businessId);
    if (!found) throw new HttpError(404, 'DOCUMENT_NOT_FOUND', 'Document not found.');
    return found;
  }

  router.add('GET', 'documents/tree', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    const found = business(user, businessId, 'DOCUMENTS_VIEW');
    const mine = all().filter((d) => d.businessId === businessId);
    const modules = MODULES.map((m) => ({
      key: m.key, label: m.label,
      folders: m.folders.map((f) => {
        const counts = new Map();
        for (const d of mine) if (d.folderKey === f.key) counts.set(d.year, (counts.get(d.year) || 0) + 1);
        const years = [...counts.entries()].sort((a, b) => b[0] - a[0]).map(([year, count]) => ({ year, count }));
        return { key: f.key, label: f.label, moduleLabel: m.label, viewMode: f.viewMode, totalCount: mine.filter((d) => d.folderKey === f.key).length, years };
      }),
    }));
    return { data: { businessId, businessName: found.name || '', totalDocuments: mine.length, modules, catalog: modules.flatMap((m) => m.folders) } };
  });

  router.add('GET', 'documents', async ({ req, query }) => {
    const user = authenticate(req);
    // The platform's console lists across businesses under its own task right.
    if (consoleDocuments && isPlatformMember(user)) return consoleDocuments(req, query);
    const businessId = text(query.get('businessId'));
    business(user, businessId, 'DOCUMENTS_VIEW');
    const errors = {};
    const folderKey = text(query.get('folderKey'));
    const yearText = text(query.get('year'));
    if (!/^\d{4}$/.test(yearText)) errors.year = 'must be a year of four digits';
    if (Object.keys(errors).length) throw validationError(errors);
    const year = Number(yearText);
    const search = text(query.get('search')).toLowerCase();
    const rows = all()
      .filter((d) => d.businessId === businessId && d.year === year)
      .filter((d) => !folderKey || d.folderKey === folderKey)
      .filter((d) => !search || d.name.toLowerCase().includes(search))
      .sort((a, b) => b.createdAt.localeCompare(a.createdAt) || b.id.localeCompare(a.id));
    const page = paginate(rows, query);
    return { data: { records: page.data.map((d) => view(req, d)) }, meta: page.meta };
  });

  router.add('POST', 'documents/upload', async ({ req }) => {
    const user = authenticate(req);
    const parts = parseMultipart(req.headers['content-type'], await readRawBody(req, MAX_BODY));
    const field = (name) => {
      const part = parts[name];
      return part && part.filename === null && part.data.length <= 2000 ? part.data.toString('utf8').trim() : '';
    };
    const businessId = field('businessId');
    const errors = {};
    if (!businessId) errors.businessId = 'is required';
    const folderKey = field('folderKey');
    if (!FOLDER_KEYS.has(folderKey)) errors.folderKey = `must be one of ${[...FOLDER_KEYS].join(', ')}`;
    const yearText = field('year');
    const year = /^\d{4}$/.test(yearText) ? Number(yearText) : NaN;
    if (!(year >= 2000 && year <= 2100)) errors.year = 'must be a year from 2000 to 2100';
    const file = parts.file;
    if (!file || file.filename === null) errors.file = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const found = business(user, businessId, 'DOCUMENTS_UPLOAD');
    const name = cleanName(file.filename);
    if (!name) throw validationError({ file: 'must have a file name' });
    if (file.data.length === 0) throw validationError({ file: 'is empty' });
    if (file.data.length > MAX_DOCUMENT_BYTES) throw new HttpError(413, 'PAYLOAD_TOO_LARGE', 'The document is larger than 25 MB.');
    const extension = extensionOf(name);
    const kind = KINDS[extension];
    if (!kind || !kind.is(file.data)) {
      throw new HttpError(415, 'UNSUPPORTED_MEDIA_TYPE', 'The file must be a PDF, JPEG, PNG, WebP, Word or Excel file whose contents match its name.');
    }
    const uploader = text(user.name) || text(user.userId);
    const document = {
      id: `doc-${crypto.randomUUID()}`,
      token: crypto.randomUUID(),
      businessId: found.id,
      folderKey,
      year,
      name,
      extension,
      mimeType: kind.mimeType,
      size: file.data.length,
      data: file.data.toString('base64'),
      sourceModule: field('sourceModule') || 'manual',
      uploadedBy: user.id,
      uploadedByName: uploader,
      createdAt: new Date(store.now()).toISOString(),
    };
    store.commit(() => {
      const list = all();
      list.push(document);
      return () => list.splice(list.indexOf(document), 1);
    });
    return { data: view(req, document) };
  }, { rawBody: true });

  router.add('DELETE', 'documents/:id', async ({ req, params, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    business(user, businessId, 'DOCUMENTS_DELETE');
    const document = own(businessId, params.id);
    store.commit(() => {
      const list = all();
      const at = list.indexOf(document);
      list.splice(at, 1);
      return () => list.splice(at, 0, document);
    });
    return { data: view(req, document) };
  });

  // A new name for the shown file; the kind it is stored and served as stays that of its bytes.
  router.add('PATCH', 'documents/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const businessId = text(body.businessId);
    business(user, businessId, 'DOCUMENTS_UPLOAD');
    const document = own(businessId, params.id);
    const name = cleanName(typeof body.name === 'string' ? body.name : '');
    if (!name) throw validationError({ name: 'is required' });
    const before = document.name;
    store.commit(() => {
      document.name = name;
      return () => { document.name = before; };
    });
    return { data: view(req, document) };
  });

  // A link of its own for each share, so that one can run out without the manager's own address.
  router.add('POST', 'documents/:id/share', async ({ req, params, body }) => {
    const user = authenticate(req);
    const businessId = text(body.businessId);
    business(user, businessId, 'DOCUMENTS_SHARE');
    const document = own(businessId, params.id);
    const share = {
      token: crypto.randomUUID(),
      expiresAt: new Date(store.now() + SHARE_LINK_DAYS * 24 * 3600 * 1000).toISOString(),
      createdBy: user.id,
    };
    store.commit(() => {
      const shares = document.shares || (document.shares = []);
      shares.push(share);
      return () => shares.splice(shares.indexOf(share), 1);
    });
    return { data: { shareUrl: `http://${req.headers.host}/api/document-files/${encodeURIComponent(document.id)}/${share.token}`, expiresAt: share.expiresAt } };
  });

  router.add('GET', 'documents/:id/download', async ({ req, params, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    business(user, businessId, 'DOCUMENTS_VIEW');
    return { data: { url: fileAddress(req, own(businessId, params.id)) } };
  });

  // The bytes of a stored document, for whoever holds its address; any other path is not found.
  rootRouter.add('GET', 'document-files/:id/:token', async ({ params }) => {
    const now = store.now();
    const opens = (d) => d.token === params.token
      || (d.shares || []).some((s) => s.token === params.token && Date.parse(s.expiresAt) > now);
    const document = all().find((d) => d.id === params.id && opens(d));
    if (!document) throw new HttpError(404, 'FILE_NOT_FOUND', 'No such document.');
    return { file: { bytes: Buffer.from(document.data, 'base64'), mimeType: document.mimeType } };
  });
}

module.exports = { addDocumentRoutes, cleanName, MAX_DOCUMENT_BYTES, SHARE_LINK_DAYS, DOCUMENT_FOLDERS };
