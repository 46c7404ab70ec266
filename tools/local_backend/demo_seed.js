'use strict';
// Writes the demo run's seed: demo_restaurant.json with the records of demo_additions.json added
// (each a copy of a demo record with the fields given, or under "records" a whole record). Usage: node demo_seed.js OUT_FILE
const fs = require('node:fs');
const path = require('node:path');

function demoSeed() {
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
  // Records of kinds the shared demo data has none of (or few), added as they stand.
  for (const [kind, records] of Object.entries(additions.records || {})) {
    const list = seed[kind] || (seed[kind] = []);
    for (const record of records) {
      if (list.some((r) => r.id === record.id)) throw new Error(`demo_additions.json: ${record.id} is already a ${kind} record`);
      list.push(structuredClone(record));
    }
  }
  return seed;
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
