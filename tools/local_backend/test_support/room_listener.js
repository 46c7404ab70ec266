'use strict';
// A member's socket on their business's room, for the program's journeys: signs in with the
// member's PIN, joins the room and prints each order event it hears as one JSON line
// ("HEARD {...}") until it is stopped. It prints "LISTENING" once it is in the room.
//   node test_support/room_listener.js <port> <loginId> <pin> <businessId>
const { io: connect } = require('socket.io-client');

async function main() {
  const [port, loginId, pin, businessId] = process.argv.slice(2);
  const root = `http://127.0.0.1:${port}`;
  const reply = await fetch(`${root}/api/v1/users/auth/login-with-pin`, {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ loginId, pinCode: pin }),
  });
  const body = await reply.json();
  const token = body && body.data && body.data.tokens && body.data.tokens.accessToken;
  if (!token) throw new Error(`sign-in refused: ${reply.status}`);
  const socket = connect(root, { path: '/socket.io', auth: { token, businessId }, transports: ['websocket'], reconnection: false, forceNew: true });
  for (const name of ['notification.upsert', 'workflow.refresh']) {
    socket.on(name, (payload) => process.stdout.write(`HEARD ${JSON.stringify({ name, payload })}\n`));
  }
  await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('connect_error', reject); });
  process.stdout.write('LISTENING\n');
}

main().catch((error) => {
  process.stderr.write(`${error.message}\n`);
  process.exit(1);
});
