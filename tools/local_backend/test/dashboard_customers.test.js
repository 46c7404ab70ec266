'use strict';
// The owner's dashboard counts the customers the business gained: those created in the period
// against those of the period of the same length before it, and one bar a day.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const PERIOD = 'startDate=2026-05-31T19:00:00.000Z&endDate=2026-06-30T18:59:59.999Z';

test('new users are the customers created in the period, against the period before', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 60 * 86400 });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const rows = [
    { name: 'in the period', token: owner, businessId: BIZ, at: '2026-06-03T09:00:00.000Z', phone: '+923004440001' },
    { name: 'the same day', token: owner, businessId: BIZ, at: '2026-06-03T15:00:00.000Z', phone: '+923004440002' },
    { name: 'the period before', token: owner, businessId: BIZ, at: '2026-05-25T09:00:00.000Z', phone: '+923004440003' },
    { name: 'after the period', token: owner, businessId: BIZ, at: '2026-07-05T09:00:00.000Z', phone: '+923004440004' },
    { name: 'another business', token: other, businessId: 'biz-other-002', at: '2026-06-04T09:00:00.000Z', phone: '+923004440005' },
  ];
  for (const r of rows) {
    const start = b.clock.now;
    b.clock.now = Date.parse(r.at);
    const made = await b.call('POST', 'customers', { token: r.token, body: { businessId: r.businessId, name: r.name, phoneNo: r.phone } });
    b.clock.now = start;
    assert.equal(made.status, 200, `${r.name}: ${JSON.stringify(made.body)}`);
  }
  const reply = await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${PERIOD}&orderDataMode=actual`, { token: owner });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const { NewUsers, graphs } = reply.body.data;
  assert.deepEqual(NewUsers, { totalNewUsers: 2, percentageDifference: 100 }); // 2 against 1
  const bars = graphs.newCustomers.data.filter((row) => row.amount > 0);
  assert.deepEqual(bars, [{ day: '2026-06-03', amount: 2 }]);
});
