'use strict';
// A socket.io server for the program's realtime client tests, on 127.0.0.1 and a free port.
//   node socket_peer.js [--polling-only] [--ping-interval MS] [--ping-timeout MS] [--refuse-on-subscribe]
// Prints "SOCKET_PEER_READY port=<port>", then one line per handshake ("HANDSHAKE <auth json>"),
// so a test sees exactly what the client sent and how often it tried. The token "good" is
// accepted, "expired" is refused with AUTH_TOKEN_EXPIRED, anything else with AUTH_TOKEN_INVALID.
// A connected client drives the server through events:
//   subscribe (payload, ack)      ack({ ok: true, payload }); with --refuse-on-subscribe, then refuse-now
//   play ({ events: [[name, data], ...] })   emits each to the caller, in order
//   burst ({ count })             emits "notification.upsert" count times, numbered from 0
//   big ({ bytes })               emits "notification.snapshot" whose one order number has that many characters
//   kick ()                       disconnects the caller from the server side
//   refuse-now ()                 sends the connected caller a CONNECT_ERROR ("AUTH_TOKEN_EXPIRED"),
//                                 as a server that takes a connection back does
//   kick-others ()                disconnects every other client
//   broadcast ({ name, data })    emits to every client
const http = require('node:http');
const { Server } = require('socket.io');

const args = process.argv.slice(2);
const flag = (name) => args.includes(name);
const number = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : def;
};

const server = http.createServer((req, res) => {
  res.writeHead(404);
  res.end();
});
const io = new Server(server, {
  path: '/socket.io',
  serveClient: false,
  transports: flag('--polling-only') ? ['polling'] : ['websocket', 'polling'],
  pingInterval: number('--ping-interval', 25000),
  pingTimeout: number('--ping-timeout', 20000),
  maxHttpBufferSize: 2e6,
});

io.use((socket, next) => {
  const auth = socket.handshake.auth || {};
  console.log(`HANDSHAKE ${JSON.stringify(auth)}`);
  if (auth.token === 'good') return next();
  const code = auth.token === 'expired' ? 'AUTH_TOKEN_EXPIRED' : 'AUTH_TOKEN_INVALID';
  const err = new Error(code);
  err.data = { code };
  return next(err);
});

io.on('connection', (socket) => {
  console.log(`CONNECTED ${socket.conn.transport.name}`);
  const refuseNow = () => {
    // A CONNECT_ERROR packet of the default namespace ("4" inside an Engine.IO message).
    socket.conn.write(`4${JSON.stringify({ message: 'AUTH_TOKEN_EXPIRED', data: { code: 'AUTH_TOKEN_EXPIRED' } })}`);
  };
  socket.on('subscribe', (payload, ack) => {
    if (typeof ack === 'function') ack({ ok: true, payload });
    if (flag('--refuse-on-subscribe')) refuseNow();
  });
  socket.on('play', (payload) => {
    for (const [name, data] of payload.events) socket.emit(name, data);
  });
  socket.on('burst', ({ count }) => {
    for (let i = 0; i < count; i++) socket.emit('notification.upsert', { changeType: 'added', notification: { orderNo: `B-${i}` } });
  });
  socket.on('big', ({ bytes }) => {
    socket.emit('notification.snapshot', { notifications: [{ orderNo: 'x'.repeat(bytes), senderId: 'b1' }] });
  });
  socket.on('kick', () => socket.disconnect(true));
  socket.on('refuse-now', refuseNow);
  socket.on('kick-others', () => {
    for (const other of io.sockets.sockets.values()) if (other !== socket) other.disconnect(true);
  });
  socket.on('broadcast', ({ name, data }) => io.emit(name, data));
  socket.on('disconnect', (reason) => console.log(`DISCONNECTED ${reason}`));
});

server.listen(0, '127.0.0.1', () => {
  console.log(`SOCKET_PEER_READY port=${server.address().port}`);
});
process.on('SIGTERM', () => process.exit(0));
