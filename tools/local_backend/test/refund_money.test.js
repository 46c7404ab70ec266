'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { refundedAmountOf, hasRefund } = require('../lib/refund_money');

test('a sale gives back what its refund recorded, its whole total when only marked refunded, never more than its total', () => {
  const rows = [
    { name: 'no refund', order: { status: 'completed', totals: { total: 1508 } }, amount: 0, has: false },
    { name: 'a partial refund leaves the sale completed', order: { status: 'completed', totals: { total: 1508 }, refundSummary: { netRefund: 650 } }, amount: 650, has: true },
    { name: 'a whole refund', order: { status: 'refunded', totals: { total: 1508 }, refundSummary: { netRefund: 1508 } }, amount: 1508, has: true },
    { name: 'marked refunded without a record', order: { status: 'refunded', totals: { total: 1508 } }, amount: 1508, has: true },
    { name: 'a record above the total', order: { status: 'completed', totals: { total: 500 }, refundSummary: { netRefund: 900 } }, amount: 500, has: true },
    { name: 'add-ons that cost more leave nothing given back', order: { status: 'completed', totals: { total: 1508 }, refundSummary: { netRefund: 0 } }, amount: 0, has: false },
    { name: 'a record that is not a number', order: { status: 'completed', totals: { total: 1508 }, refundSummary: { netRefund: '650' } }, amount: 0, has: false },
  ];
  for (const row of rows) {
    assert.equal(refundedAmountOf(row.order), row.amount, row.name);
    assert.equal(hasRefund(row.order), row.has, row.name);
  }
});
