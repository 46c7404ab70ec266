'use strict';
// The local stand-in for the services that deliver a business's messages (SMS, e-mail, the
// WhatsApp Business Platform). Nothing leaves this machine: each message that a real back end
// would hand to its provider is recorded here, with its channel, its recipient, its text and when
// it is due, and its log line names no recipient and holds no text. A scheduled message waits
// until its time; `sendDue` marks the due ones sent. Tests read the outbox through a route that
// exists only with test controls.

const crypto = require('node:crypto');

function createOutbox(store, { log = () => {} } = {}) {
  const all = () => store.state.messageOutbox || (store.state.messageOutbox = []);

  // Records one message; answers the entry.
  function record({ businessId, campaignId, deliveryId, channel, to, text, html = '', template = null, sendAt }) {
    const now = new Date(store.now()).toISOString();
    const entry = {
      id: `msg-${crypto.randomUUID()}`,
      businessId, campaignId, deliveryId, channel, to, text, html, template,
      sendAt: sendAt || now,
      state: sendAt && Date.parse(sendAt) > store.now() ? 'scheduled' : 'sent',
      recordedAt: now,
    };
    store.commit(() => {
      const list = all();
      list.push(entry);
      return () => list.splice(list.indexOf(entry), 1);
    });
    log(`OUTBOX ${channel} ${entry.state} for campaign ${campaignId} (local stand-in: nothing is sent)`);
    return entry;
  }

  // Marks the scheduled messages whose time has come as sent; answers them.
  function sendDue() {
    const due = all().filter((m) => m.state === 'scheduled' && Date.parse(m.sendAt) <= store.now());
    if (due.length) store.commit(() => {
      for (const m of due) m.state = 'sent';
      return () => { for (const m of due) m.state = 'scheduled'; };
    });
    return due;
  }

  const ofBusiness = (businessId) => all().filter((m) => m.businessId === businessId);

  return { record, sendDue, ofBusiness };
}

function addOutboxTestRoutes(router, { outbox, enabled }) {
  if (!enabled) return;
  router.add('GET', 'test/message-outbox', async ({ query }) => ({ data: { records: outbox.ofBusiness(String(query.get('businessId') || '')) } }));
}

module.exports = { createOutbox, addOutboxTestRoutes };
