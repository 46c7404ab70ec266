'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { addOrderNotification } = require('../lib/order_notifications');

const BIZ = 'biz-demo-001';

async function withBackend(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = async (userId) => (await b.login(userId)).tokens.accessToken;
  return { b, token };
}

function file(b) {
  addOrderNotification(b.store, BIZ, { id: 'n/1', orderNo: '000007', senderId: BIZ, currentStatus: 'PENDING' });
  addOrderNotification(b.store, 'biz-other-002', { id: 'n2', orderNo: '000001', senderId: 'biz-other-002' });
}

test('notifications are listed for members of their business only', async (t) => {
  const { b, token } = await withBackend(t);
  file(b);
  const mine = await b.call('GET', `realtime/order-notifications?businessId=${BIZ}`, { token: await token('owner') });
  assert.equal(mine.status, 200, JSON.stringify(mine.body));
  assert.deepEqual(mine.body.data.map((n) => n.id), ['n/1']);
  const rows = [
    { name: 'not a member', user: 'other', query: `businessId=${BIZ}`, status: 403 },
    { name: 'no business named', user: 'cashier', query: '', status: 422 },
    { name: 'no sign-in', user: null, query: `businessId=${BIZ}`, status: 401 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `realtime/order-notifications?${row.query}`, { token: row.user ? await token(row.user) : undefined });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
});

test('a notification is deleted once, by a member naming its business and its order', async (t) => {
  const { b, token } = await withBackend(t);
  file(b);
  const del = async (user, id, query) =>
    b.call('DELETE', `realtime/order-notifications/${encodeURIComponent(id)}?${query}`, { token: await token(user) });
  const refused = [
    { name: 'another business', user: 'other', id: 'n/1', query: `businessId=${BIZ}`, status: 403 },
    { name: 'named under the other business', user: 'other', id: 'n/1', query: 'businessId=biz-other-002', status: 404 },
    { name: 'another business\'s id', user: 'cashier', id: 'n2', query: `businessId=${BIZ}`, status: 404 },
    { name: 'another order', user: 'cashier', id: 'n/1', query: `businessId=${BIZ}&orderNo=000008`, status: 404 },
  ];
  for (const row of refused) {
    const r = await del(row.user, row.id, row.query);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(b.store.state.orderNotifications.length, 2, row.name);
  }
  const ok = await del('cashier', 'n/1', `businessId=${BIZ}&orderNo=000007`);
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  assert.deepEqual(b.store.state.orderNotifications.map((n) => n.id), ['n2']);
  const again = await del('cashier', 'n/1', `businessId=${BIZ}`);
  assert.equal(again.status, 404);
});

test('the notification rules are saved by the owner alone and never change the approval', async (t) => {
  const { b, token } = await withBackend(t);
  const rules = { ONLINE: { fromSender: { ACCEPTED: { showOrder: 1, title: 'Order Confirmed', allocation: ['CUSTOMER', 'CASHIER'] } } } };
  const patch = async (user, body) => b.call('PATCH', `businesses/${BIZ}`, { token: await token(user), body });
  const before = structuredClone(b.store.businessById(BIZ));
  const refused = [
    { name: 'a cashier', user: 'cashier', body: { senderReceiverOrderNotifications: rules }, status: 403 },
    { name: 'another business\'s owner', user: 'other', body: { senderReceiverOrderNotifications: rules }, status: 403 },
    { name: 'rules that are not an object', user: 'owner', body: { senderReceiverOrderNotifications: [] }, status: 422 },
    { name: 'an approval code', user: 'owner', body: { senderReceiverOrderNotifications: rules, approvalStatus: before.approvalStatus === '10' ? '01' : '10' }, status: 422 },
  ];
  for (const row of refused) {
    const r = await patch(row.user, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.deepEqual(b.store.businessById(BIZ).senderReceiverOrderNotifications, before.senderReceiverOrderNotifications, row.name);
  }
  const ok = await patch('owner', { senderReceiverOrderNotifications: rules });
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  assert.deepEqual(ok.body.data.senderReceiverOrderNotifications, rules);
  assert.equal(b.store.businessById(BIZ).approvalStatus, before.approvalStatus);
});

// The business's rules of who hears of which order event are changed only by those who may change
// the business: the owner and the administrators, not the staff.
test('the order notification rules of a business are changed by its owner only', async (t) => {
  const { b, token } = await withBackend(t);
  const rules = { online: { ordersNotifications: [{ key: 'PENDING', allocation: ['SUPER_ADMIN', 'CASHIER'] }] } };
  const patch = async (who) =>
    b.call('PATCH', `businesses/${BIZ}`, { token: who ? await token(who) : undefined, body: { senderReceiverOrderNotifications: rules } });
  const rows = [
    { name: 'a cashier', who: 'cashier', status: 403 },
    { name: 'a kitchen cook', who: 'kitchen', status: 403 },
    { name: 'another business\'s owner', who: 'other', status: 403 },
    { name: 'no sign-in', who: null, status: 401 },
  ];
  for (const row of rows) assert.equal((await patch(row.who)).status, row.status, row.name);
  assert.notDeepEqual(b.store.businessById(BIZ).senderReceiverOrderNotifications, rules, 'no refused write landed');
  const saved = await patch('owner');
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.deepEqual(b.store.businessById(BIZ).senderReceiverOrderNotifications, rules);
});
