'use strict';

// The order-number search of an order listing. Case, blanks around the term and a leading "#" do
// not count; the term may be found in the number as written or padded to six digits, so "12",
// "000012" and "#000012" all find order 12. A blank term finds every order.
function searchTermOf(query) {
  return String((query && query.get('search')) || '').trim().toLowerCase().replace(/#/g, '');
}

function orderNumberMatches(number, term) {
  if (!term) return true;
  const n = Number(number);
  if (!Number.isFinite(n)) return false;
  const plain = String(Math.trunc(n));
  const padded = plain.padStart(6, '0');
  return `${plain} ${padded} #${padded}`.includes(term);
}

module.exports = { searchTermOf, orderNumberMatches };
