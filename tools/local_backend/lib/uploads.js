'use strict';
// Uploaded pictures (the object storage the client's image upload writes to): `POST uploads/image`
// takes one picture as multipart form data and answers its object key; `GET static-images/<key>`
// (under /api/) serves it back to the image views.
//
// A careful store: a picture goes only into a folder of a business the caller is a member of,
// and only into a folder this server keeps, with the right that folder's records need (a
// settlement's receipts need the right to record a payment); the platform's own pictures go only
// from the system administrator into the platform's folder. The key is the server's own
// (`<business>/<folder>/<random id><extension of the type>`): nothing of the client's file name
// reaches it, so no upload can name a path. The picture's bytes must be a PNG, JPEG, WebP, GIF or
// BMP image whose declared type matches what the bytes are, and at most 10 MB. The image views
// send no credentials, so a picture is served to whoever holds its key; the key's random part
// (122 bits) is what keeps it private, as an object store's signed address would.

const crypto = require('node:crypto');
const { HttpError, validationError } = require('./http_util');
const { mayPerform, requireTask } = require('./task_rights');
const { ATTENDANCE_MENU, mayManage } = require('./hr_rights');
const { requireSystemAdmin } = require('./platform_rights');

const MAX_IMAGE_BYTES = 10 * 1024 * 1024;
// The body carries the picture and a few short fields.
const MAX_UPLOAD_BODY = MAX_IMAGE_BYTES + 64 * 1024;
// The folders kept, each with the tasks a member needs (any one of them) to put a picture into it.
const FOLDERS = {
  settlementImages: ['CREDIT_BOOK_RECORD_PAYMENT'],
  // An expense's receipts are added while creating or while editing one.
  expenseImages: ['EXPENSE_CREATE', 'EXPENSE_UPDATE'],
  // A customer reach campaign's picture, added while composing it.
  customerReachImages: ['CUSTOMER_REACH_MANAGE'],
};
const MAX_FIELD = 2000;
// A person's own pictures, under their id.
const USER_FOLDER = 'userImages';
// The photo taken as someone's attendance is marked: `<businessId>/attendanceImages/<their id>`,
// put there by whoever may mark that person's attendance (themselves, or an attendance manager).
const ATTENDANCE_FOLDER = 'attendanceImages';
// The platform's own pictures (the images of the category trees every business type starts
// from), owned by no business: only whoever may change the app configuration puts one there.
const PLATFORM_OWNER = 'platform';
const PLATFORM_FOLDERS = { 'platform/systemCategories': 'systemCategories' };

const IMAGE_KINDS = [
  { mimeType: 'image/png', extension: '.png', is: (b) => b.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) },
  { mimeType: 'image/jpeg', extension: '.jpg', is: (b) => b.length > 3 && b[0] === 0xff && b[1] === 0xd8 && b[2] === 0xff },
  { mimeType: 'image/webp', extension: '.webp', is: (b) => b.length >= 12 && b.toString('latin1', 0, 4) === 'RIFF' && b.toString('latin1', 8, 12) === 'WEBP' },
  { mimeType: 'image/gif', extension: '.gif', is: (b) => ['GIF87a', 'GIF89a'].includes(b.toString('latin1', 0, 6)) },
  { mimeType: 'image/bmp', extension: '.bmp', is: (b) => b.length >= 26 && b.toString('latin1', 0, 2) === 'BM' },
];

function uploadsOf(store) {
  return store.state.uploads || (store.state.uploads = []);
}

// The stored picture of that key in that business's folder, or null.
function uploadOf(store, businessId, folder, key) {
  return uploadsOf(store).find((u) => u.key === key && u.businessId === businessId && u.folder === folder) || null;
}

// Reads the body as bytes, refusing one above `limit` without keeping the rest.
function readRawBody(req, limit) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    let refused = false;
    req.on('data', (chunk) => {
      if (refused) return;
      size += chunk.length;
      if (size > limit) {
        refused = true;
        reject(new HttpError(413, 'PAYLOAD_TOO_LARGE', 'The upload is too large.'));
        req.resume();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => {
      if (!refused) resolve(Buffer.concat(chunks));
    });
    req.on('error', reject);
  });
}

// The parts of a multipart/form-data body: {name: {headers, filename, contentType, data}}; a
// body that is not such a form, or names a part twice, is refused.
function parseMultipart(contentType, body) {
  const match = /^multipart\/form-data;\s*boundary=(?:"([^"]{1,70})"|([^\s;]{1,70}))\s*$/i.exec(contentType || '');
  if (!match) throw new HttpError(415, 'UNSUPPORTED_MEDIA_TYPE', 'The upload must be multipart/form-data.');
  const delimiter = Buffer.from(`--${match[1] || match[2]}`);
  const parts = {};
  let at = body.indexOf(delimiter);
  if (at < 0) throw new HttpError(400, 'MULTIPART_INVALID', 'The upload form is not readable.');
  for (;;) {
    at += delimiter.length;
    if (body.toString('latin1', at, at + 2) === '--') break;
    if (body.toString('latin1', at, at + 2) !== '\r\n') throw new HttpError(400, 'MULTIPART_INVALID', 'The upload form is not readable.');
    const headEnd = body.indexOf('\r\n\r\n', at + 2);
    const next = body.indexOf(Buffer.concat([Buffer.from('\r\n'), delimiter]), at + 2);
    if (headEnd < 0 || next < 0 || headEnd > next) throw new HttpError(400, 'MULTIPART_INVALID', 'The upload form is not readable.');
    const headers = {};
    for (const line of body.toString('utf8', at + 2, headEnd).split('\r\n')) {
      const colon = line.indexOf(':');
      if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
    }
    const disposition = headers['content-disposition'] || '';
    const name = /(?:^|;)\s*name="([^"]*)"/i.exec(disposition);
    if (!name || !/^form-data\b/i.test(disposition)) throw new HttpError(400, 'MULTIPART_INVALID', 'The upload form is not readable.');
    if (Object.hasOwn(parts, name[1])) throw validationError({ [name[1]]: 'is given more than once' });
    const filename = /(?:^|;)\s*filename="([^"]*)"/i.exec(disposition);
    parts[name[1]] = {
      filename: filename ? filename[1] : null,
      contentType: (headers['content-type'] || '').toLowerCase(),
      data: body.subarray(headEnd + 4, next),
    };
    at = next + 2;
  }
  return parts;
}

function field(parts, name) {
  const part = parts[name];
  if (!part || part.filename !== null || part.data.length > MAX_FIELD) return '';
  return part.data.toString('utf8').trim();
}

// The picture's kind by its bytes, refusing an empty, oversized or mislabelled one.
function pictureKind(file) {
  if (file.data.length === 0) throw validationError({ file: 'is empty' });
  if (file.data.length > MAX_IMAGE_BYTES) throw new HttpError(413, 'PAYLOAD_TOO_LARGE', 'The picture is larger than 10 MB.');
  const kind = IMAGE_KINDS.find((k) => k.is(file.data));
  // A part without a type of its own (or the generic one) takes the type its bytes show.
  const declared = file.contentType === 'application/octet-stream' ? '' : file.contentType;
  if (!kind || (declared && declared !== kind.mimeType)) {
    throw new HttpError(415, 'UNSUPPORTED_MEDIA_TYPE', 'The file must be a PNG, JPEG, WebP, GIF or BMP picture of the type it names.');
  }
  return kind;
}

function keepUpload(store, upload) {
  store.commit(() => {
    const list = uploadsOf(store);
    list.push(upload);
    return () => list.splice(list.indexOf(upload), 1);
  });
  return { data: { objectKey: upload.key, bucket: 'local', mimeType: upload.mimeType, size: upload.size } };
}

// A profile picture goes only into the caller's own folder; the key is `<user id>/userImages/…`.
function storeUserPicture(store, user, folderId, file) {
  let owner = null;
  try {
    owner = decodeURIComponent(folderId);
  } catch {
    owner = null;
  }
  if (owner !== user.id) throw new HttpError(403, 'PERMISSION_DENIED', 'You can upload only your own picture.');
  if (!file || file.filename === null) throw validationError({ file: 'is required' });
  const kind = pictureKind(file);
  return keepUpload(store, {
    key: `${user.id}/${USER_FOLDER}/${crypto.randomUUID()}${kind.extension}`,
    businessId: user.id,
    folder: USER_FOLDER,
    mimeType: kind.mimeType,
    size: file.data.length,
    data: file.data.toString('base64'),
    uploadedBy: user.id,
    createdDate: new Date(store.now()).toISOString(),
  });
}

// An attendance photo of `personId` in the business; the key is `<business>/attendanceImages/…`.
function storeAttendancePhoto(store, user, business, personId, file) {
  let person = null;
  try {
    person = decodeURIComponent(personId);
  } catch {
    person = null;
  }
  const employee = person && store.userById(person);
  if (!employee || !store.belongsTo(employee, business.id)) throw validationError({ folder: 'names no member of this business' });
  if (employee.id !== user.id && !mayManage(user, business, ATTENDANCE_MENU)) {
    throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: ATTENDANCE_MENU });
  }
  if (!file || file.filename === null) throw validationError({ file: 'is required' });
  const kind = pictureKind(file);
  return keepUpload(store, {
    key: `${business.id}/${ATTENDANCE_FOLDER}/${crypto.randomUUID()}${kind.extension}`,
    businessId: business.id,
    folder: ATTENDANCE_FOLDER,
    person: employee.id,
    mimeType: kind.mimeType,
    size: file.data.length,
    data: file.data.toString('base64'),
    uploadedBy: user.id,
    createdDate: new Date(store.now()).toISOString(),
  });
}

// A picture of the platform's configuration; the key is `platform/<folder>/…`, which the
// static-images address serves like any other.
function storePlatformPicture(store, user, folder, file) {
  requireSystemAdmin(user, 'Only the system administrator uploads pictures of the application configuration.');
  if (!file || file.filename === null) throw validationError({ file: 'is required' });
  const kind = pictureKind(file);
  return keepUpload(store, {
    key: `${PLATFORM_OWNER}/${folder}/${crypto.randomUUID()}${kind.extension}`,
    businessId: PLATFORM_OWNER,
    folder,
    mimeType: kind.mimeType,
    size: file.data.length,
    data: file.data.toString('base64'),
    uploadedBy: user.id,
    createdDate: new Date(store.now()).toISOString(),
  });
}

// The key of a person's own picture this server keeps, from its key or its address as this
// server (`host`) serves it; null for anything else, another server's address among them.
function ownPictureKey(store, user, address, host) {
  if (typeof address !== 'string' || address.length > MAX_FIELD) return null;
  const key = /^https?:\/\//i.test(address) ? servedKey(address, host) : address;
  if (key === null) return null;
  const upload = uploadOf(store, user.id, USER_FOLDER, key);
  return upload && upload.uploadedBy === user.id ? key : null;
}

// The key in an address as this server (`host`) serves its pictures; null for any other address.
function servedKey(address, host) {
  let url = null;
  try {
    url = new URL(address);
  } catch {
    return null;
  }
  const marker = '/static-images/';
  const at = url.pathname.lastIndexOf(marker);
  if (url.host !== host || at < 0 || url.search || url.hash) return null;
  try {
    return decodeURIComponent(url.pathname.slice(at + marker.length));
  } catch {
    return null;
  }
}

// The key of a picture this server keeps in that business's folder, from its address as this
// server (`host`) serves it; null for anything else.
function businessPictureKey(store, businessId, folder, address, host) {
  if (typeof address !== 'string' || address.length > MAX_FIELD) return null;
  const key = servedKey(address, host);
  return key !== null && uploadOf(store, businessId, folder, key) ? key : null;
}

// The key of a picture this server keeps in the platform's `folder` (one of its folder names,
// "systemCategories"), from its address as this server (`host`) serves it; null for anything else.
function platformPictureKey(store, folder, address, host) {
  return businessPictureKey(store, PLATFORM_OWNER, folder, address, host);
}

function addUploadRoutes(router, rootRouter, { store, authenticate, requireMember }) {
  router.add('POST', 'uploads/image', async ({ req }) => {
    const user = authenticate(req);
    const parts = parseMultipart(req.headers['content-type'], await readRawBody(req, MAX_UPLOAD_BODY));
    const folderGiven = field(parts, 'folder');
    // A person's own picture: their folder, named by their own id, and no business's.
    const personal = /^consumer\/userImages\/([^/]+)$/.exec(folderGiven);
    if (personal) return storeUserPicture(store, user, personal[1], parts.file);
    // Named exactly, so no variant of it (a climb, a second slash) reaches the platform's folder.
    if (Object.hasOwn(PLATFORM_FOLDERS, folderGiven)) return storePlatformPicture(store, user, PLATFORM_FOLDERS[folderGiven], parts.file);
    const errors = {};
    const businessId = field(parts, 'businessId');
    if (!businessId) errors.businessId = 'is required';
    const attendance = new RegExp(`^([^/]+)/${ATTENDANCE_FOLDER}/([^/]+)$`).exec(folderGiven);
    if (attendance && attendance[1] === businessId) return storeAttendancePhoto(store, user, requireMember(user, businessId), attendance[2], parts.file);
    const folderText = folderGiven;
    const folder = folderText.startsWith(`${businessId}/`) ? folderText.slice(businessId.length + 1) : '';
    if (!businessId || !Object.hasOwn(FOLDERS, folder)) {
      errors.folder = `must be "<businessId>/" and one of ${Object.keys(FOLDERS).join(', ')}`;
    }
    const file = parts.file;
    if (!file || file.filename === null) errors.file = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const business = requireMember(user, businessId);
    const tasks = FOLDERS[folder];
    if (!tasks.some((task) => mayPerform(user, business, task))) requireTask(user, business, tasks[0]);
    const kind = pictureKind(file);
    return keepUpload(store, {
      key: `${business.id}/${folder}/${crypto.randomUUID()}${kind.extension}`,
      businessId: business.id,
      folder,
      mimeType: kind.mimeType,
      size: file.data.length,
      data: file.data.toString('base64'),
      uploadedBy: user.id,
      createdDate: new Date(store.now()).toISOString(),
    });
  }, { rawBody: true });

  // The picture of a key this server made; any other path is not found.
  rootRouter.add('GET', 'static-images/:owner/:folder/:file', async ({ params }) => {
    const key = `${params.owner}/${params.folder}/${params.file}`;
    const upload = uploadOf(store, params.owner, params.folder, key);
    if (!upload) throw new HttpError(404, 'FILE_NOT_FOUND', 'No such picture.');
    return { file: { bytes: Buffer.from(upload.data, 'base64'), mimeType: upload.mimeType } };
  });
}

module.exports = { ATTENDANCE_FOLDER, addUploadRoutes, uploadOf, ownPictureKey, businessPictureKey, platformPictureKey, parseMultipart, readRawBody, MAX_IMAGE_BYTES };
