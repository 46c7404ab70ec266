'use strict';
// Writes the demo run's seed: demo_restaurant.json with the records of demo_additions.json added
// (each a copy of a demo record with the fields given, or a ledger line as it stands). Usage: node demo_seed.js OUT_FILE
const fs = require('node:fs');
const path = require('node:path');
const { wallClock } = require('./lib/wall_clock');

function demoSeed(now = Date.now()) {
  const seed = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures', 'demo_restaurant.json'), 'utf8'));
  const additions = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures', 'demo_additions.json'), 'utf8'));
  for (const kind of ['businesses', 'products', 'users']) {
    const list = seed[kind];
    for (const { copyOf, ...fields } of additions[kind] || []) {
      const base = list.find((r) => r.id === copyOf);
      if (!base) throw new Error(`demo_additions.json: no ${kind} record ${copyOf} to copy`);
      if (list.some((r) => r.id === fields.id)) throw new Error(`demo_additions.json: ${fields.id} is already a ${kind} record`);
      list.push({ ...structuredClone(base), ...fields });
    }
  }
  // Purchases are whole records: a copy of another line would carry its supplier and quantities.
  for (const kind of ['inventoryHistory']) {
    const list = seed[kind] || (seed[kind] = []);
    for (const record of additions[kind] || []) {
      if (list.some((r) => r.id === record.id)) throw new Error(`demo_additions.json: ${record.id} is already a ${kind} record`);
      list.push(record);
    }
  }
  seed.leaveBalances = [...(seed.leaveBalances || []), ...leaveBalancesOf(seed, additions.leaveAllowances || [], now)];
  return seed;
}

// The demo's leave allowances as balances of the business's current year (its year on its own
// clock), so a request made while trying the demo has days to draw on.
function leaveBalancesOf(seed, allowances, now) {
  const out = [];
  const stamp = new Date(now).toISOString();
  for (const { businessId, employeeIds, leaveType, totalLeaves } of allowances) {
    const business = seed.businesses.find((b) => b.id === businessId);
    if (!business) throw new Error(`demo_additions.json: no business ${businessId} for its leave allowances`);
    const { year } = wallClock(now, business.timezone, 'UTC');
    for (const employeeId of employeeIds) {
      const employee = seed.users.find((u) => u.id === employeeId);
      if (!employee) throw new Error(`demo_additions.json: no user ${employeeId} for a leave allowance`);
      out.push({
          id : `lvb-demo-${employeeId}-${leaveType.toLowerCase().replace(/[^a-z]+/g, '-')}-${year}`,
          createdDate : stamp,
          employeeId,
          employeeName : employee.name || '',
          businessId,
          leaveType,
          year,
          totalLeaves,
          carryForwardLeaves : 0,
          note : null,
          accrualRate : 0,
          accrualFrequency : 'Monthly',
          lastUpdated : stamp,
          updatedBy : 'usr-owner-001',
          seq : out.length + 1,
      });
    }
  }
  return out;
}

if (require.main === module) {
  const out = process.argv[2];
  if (!out) {
    process.stderr.write('usage: node demo_seed.js OUT_FILE\n');
    process.exit(2);
  }
  fs.writeFileSync(out, JSON.stringify(demoSeed()), { mode: 0o600 });
}

module.exports = { demoSeed };
