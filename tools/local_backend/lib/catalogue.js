'use strict';
// The point-of-sale catalogue as the back end keeps it: every product and every deletion carries
// the moment it changed, so a client can ask for what changed since its watermark and page
// through the answer without missing a change made while it pages.
//
// Change moments come from one monotonic clock: a change is always stamped after the last
// snapshot handed out, so a sync that started before it never lists it and the next sync does.

const MAX_PAGE = 500;
const ACTIVE = '01';

// Products of a menu series: every base with every style, numbered in order, priced upward.
function expandMenuSeries(series) {
  const products = [];
  for (const s of series || []) {
    let n = 0;
    for (const base of s.bases) {
      for (const style of s.styles) {
        n += 1;
        const name = `${style} ${base} ${s.suffix}`.trim();
        const price = s.priceFrom + (n - 1) * s.priceStep;
        products.push({
          id: `${s.idPrefix}-${String(n).padStart(3, '0')}`,
          productName: name,
          displayName: name,
          businessId: s.businessId,
          productType: 'G',
          status: ACTIVE,
          categoryId: s.categoryId,
          sellingPrice: price,
          originalPrice: price,
          buyingPrice: Math.round(price * 0.55),
          stock: 50,
          unitCode: 'PCS',
          sellOnline: true,
          isCurrentlyAvailable: true,
          orderIndex: 100 + n,
          imageUrls: [],
          variations: { combinedVariants: [] },
          optionGroups: [],
        });
      }
    }
  }
  return products;
}

function isoOf(ms) {
  return new Date(ms).toISOString();
}

// Cursors are opaque to the client; they carry the page position and what the sync was asked.
function encodeCursor(position) {
  return Buffer.from(JSON.stringify(position)).toString('base64url');
}

function decodeCursor(text) {
  try {
    const c = JSON.parse(Buffer.from(text, 'base64url').toString('utf8'));
    const ok = c && typeof c.b === 'string' && typeof c.s === 'number' && typeof c.u === 'number'
      && typeof c.t === 'number' && typeof c.i === 'string' && typeof c.a === 'boolean';
    return ok ? c : null;
  } catch {
    return null;
  }
}

class Catalogue {
  constructor(store) {
    this.store = store;
  }

  get state() {
    return this.store.state;
  }

  stampOf(productId) {
    const stamps = this.state.catalogueStamps || {};
    return Object.hasOwn(stamps, productId) ? stamps[productId] : 0;
  }

  // The moment a sync starts: every change stamped later is left for the next sync.
  snapshot() {
    const floor = Math.max(this.store.now(), this.state.catalogueClock || 0);
    this.state.catalogueClock = floor;
    return floor;
  }

  nextStamp() {
    return Math.max(this.store.now(), (this.state.catalogueClock || 0) + 1);
  }

  // Adds or replaces a product and stamps it; a product given back after its deletion is live again.
  putProduct(product) {
    const stamp = this.nextStamp();
    this.store.commit(() => {
      const before = { clock: this.state.catalogueClock, stamps: this.state.catalogueStamps, tombs: this.state.catalogueTombstones };
      const products = this.state.products || (this.state.products = []);
      const index = products.findIndex((p) => p.id === product.id);
      const previous = index >= 0 ? products[index] : undefined;
      if (index >= 0) products[index] = product;
      else products.push(product);
      this.state.catalogueStamps = { ...(before.stamps || {}), [product.id]: stamp };
      this.state.catalogueTombstones = (before.tombs || []).filter((t) => t.id !== product.id);
      this.state.catalogueClock = stamp;
      return () => {
        if (index >= 0) products[index] = previous;
        else products.pop();
        Object.assign(this.state, { catalogueClock: before.clock, catalogueStamps: before.stamps, catalogueTombstones: before.tombs });
      };
    });
    return stamp;
  }

  // Removes a product and remembers its deletion, so deltas can tell clients to drop it.
  removeProduct(productId) {
    const products = this.state.products || [];
    const index = products.findIndex((p) => p.id === productId);
    if (index < 0) return false;
    const stamp = this.nextStamp();
    this.store.commit(() => {
      const removed = products[index];
      const before = { clock: this.state.catalogueClock, tombs: this.state.catalogueTombstones };
      products.splice(index, 1);
      this.state.catalogueTombstones = [...(before.tombs || []), { id: productId, businessId: removed.businessId, stamp }];
      this.state.catalogueClock = stamp;
      return () => {
        products.splice(index, 0, removed);
        Object.assign(this.state, { catalogueClock: before.clock, catalogueTombstones: before.tombs });
      };
    });
    return true;
  }

  // One page of the business's changes in (since, syncedAt], ordered by change moment then id.
  // Without `since` the page lists the whole live catalogue and no deletions, ordered by id alone:
  // a till shows a whole listing in the order it came, and a product sold or edited must not move
  // to its end. With `activeOnly`
  // a product that is not active is left out of a whole listing and sent as a deletion in a
  // delta, so a client drops a product that was switched off after it last synced.
  page({ businessId, sinceMs, cursor, limit, activeOnly }) {
    const syncedAt = cursor ? cursor.u : this.snapshot();
    const after = cursor ? { t: cursor.t, i: cursor.i } : null;
    const entries = [];
    for (const p of this.state.products || []) {
      if (p.businessId !== businessId) continue;
      const stamp = this.stampOf(p.id);
      if (stamp > syncedAt || (sinceMs !== null && stamp <= sinceMs)) continue;
      const live = !activeOnly || p.status === ACTIVE;
      if (!live && sinceMs === null) continue;
      entries.push({ t: stamp, i: p.id, product: live ? p : null });
    }
    if (sinceMs !== null) {
      for (const tomb of this.state.catalogueTombstones || []) {
        if (tomb.businessId !== businessId || tomb.stamp <= sinceMs || tomb.stamp > syncedAt) continue;
        entries.push({ t: tomb.stamp, i: tomb.id, product: null });
      }
    }
    const byId = (a, b) => (a.i < b.i ? -1 : a.i > b.i ? 1 : 0);
    const whole = sinceMs === null;
    entries.sort(whole ? byId : (a, b) => a.t - b.t || byId(a, b));
    const isAfter = whole ? (e) => e.i > after.i : (e) => e.t > after.t || (e.t === after.t && e.i > after.i);
    const start = after ? entries.findIndex(isAfter) : 0;
    const rest = start < 0 ? [] : entries.slice(start);
    const taken = rest.slice(0, limit);
    const hasMore = rest.length > taken.length;
    const last = taken[taken.length - 1];
    return {
      items: taken.filter((e) => e.product).map((e) => e.product),
      deletedIds: taken.filter((e) => !e.product).map((e) => e.i),
      subCategories: cursor ? [] : (this.state.subCategories || []).filter((s) => s.businessId === businessId),
      nextCursor: hasMore ? encodeCursor({ b: businessId, s: sinceMs === null ? -1 : sinceMs, u: syncedAt, t: last.t, i: last.i, a: activeOnly }) : '',
      hasMore,
      syncedAt: isoOf(syncedAt),
      since: sinceMs === null ? '' : isoOf(sinceMs),
      count: taken.filter((e) => e.product).length,
    };
  }
}

module.exports = { Catalogue, expandMenuSeries, decodeCursor, MAX_PAGE };
