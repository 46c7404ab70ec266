'use strict';
// Picture links the back end stores and hands to every client that shows them: only `https`
// links to a named public host, or the server's own uploads (a path under /uploads/). A file,
// script or data link, plain http, or an address of the local machine or network (a cloud
// metadata service among them) is refused, so nothing stored can make a client read where it
// should not.

const OWN_UPLOADS = /^\/uploads\/[A-Za-z0-9._\-/]{1,300}$/;
const MAX_LINK = 2000;

function privateHost(host) {
  const h = host.toLowerCase().replace(/^\[|\]$/g, '');
  if (h === 'localhost' || h.endsWith('.localhost') || h.endsWith('.local') || h.endsWith('.internal')) return true;
  if (h.includes(':')) return true; // an IPv6 literal: no public picture host is named that way
  const v4 = h.match(/^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$/);
  if (!v4) return /^[0-9.]+$/.test(h) || /^0x/i.test(h); // other numeric spellings of an address
  const [a, b] = [Number(v4[1]), Number(v4[2])];
  return a === 0 || a === 10 || a === 127 || (a === 169 && b === 254) || (a === 172 && b >= 16 && b <= 31) || (a === 192 && b === 168)
    || (a === 100 && b >= 64 && b <= 127) || a >= 224;
}

function isAllowedPictureLink(link) {
  if (typeof link !== 'string' || link.length === 0 || link.length > MAX_LINK) return false;
  if (OWN_UPLOADS.test(link) && !link.includes('..')) return true;
  let url;
  try {
    url = new URL(link);
  } catch {
    return false;
  }
  return url.protocol === 'https:' && url.hostname !== '' && !url.username && !url.password && !privateHost(url.hostname);
}

// Field errors for the links of `list` that may not be stored, named `field[i]`.
function pictureLinkErrors(list, field) {
  const errors = {};
  if (list === undefined) return errors;
  if (!Array.isArray(list)) return { [field]: 'must be a list of links' };
  list.forEach((link, i) => {
    if (!isAllowedPictureLink(link)) errors[`${field}[${i}]`] = 'must be an https link to a public host or one of this server\'s uploads';
  });
  return errors;
}

module.exports = { isAllowedPictureLink, pictureLinkErrors };
