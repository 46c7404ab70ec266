'use strict';
// A test-only switch for the socket.io server, so a journey can show that a client catches up
// after the realtime channel was down: "stop" drops every realtime connection (as a server that
// went away would: the transport closes, no goodbye) and refuses new ones; "start" accepts them
// again. REST keeps answering meanwhile. The routes exist only when the back end was started
// with test controls; a normal run has no way to switch its channel off.

function addRealtimeControlRoutes(router, { io, enabled }) {
  if (!enabled) return;
  let stopped = false;
  let previousGate;

  router.add('POST', 'test/realtime/stop', async () => {
    const server = io();
    if (!stopped) {
      stopped = true;
      previousGate = server.engine.opts.allowRequest;
      server.engine.opts.allowRequest = (req, callback) => callback('REALTIME_STOPPED', false);
    }
    for (const client of Object.values(server.engine.clients)) client.close(true);
    return { data: { realtime: 'stopped' } };
  });

  router.add('POST', 'test/realtime/start', async () => {
    const server = io();
    if (stopped) {
      stopped = false;
      server.engine.opts.allowRequest = previousGate;
    }
    return { data: { realtime: 'started' } };
  });
}

module.exports = { addRealtimeControlRoutes };
