'use strict';
// A small router: routes are "METHOD /pattern/:param", matched segment by segment.

class Router {
  constructor() {
    this.routes = [];
  }

  // `options` travel with the route to the dispatcher (such as `secretReplies`).
  add(method, pattern, handler, options = {}) {
    const segments = pattern.split('/').filter(Boolean);
    this.routes.push({ method, segments, handler, options });
    return this;
  }

  // {handler, params, options} for the route, or {pathKnown} telling whether another method would match.
  match(method, path) {
    const parts = path.split('/').filter(Boolean);
    let pathKnown = false;
    for (const route of this.routes) {
      if (route.segments.length !== parts.length) continue;
      const params = {};
      let matched = true;
      for (let i = 0; i < parts.length; i++) {
        const seg = route.segments[i];
        if (seg.startsWith(':')) {
          let value;
          try {
            value = decodeURIComponent(parts[i]);
          } catch {
            matched = false;
            break;
          }
          params[seg.slice(1)] = value;
        } else if (seg !== parts[i]) {
          matched = false;
          break;
        }
      }
      if (!matched) continue;
      if (route.method === method) return { handler: route.handler, params, options: route.options };
      pathKnown = true;
    }
    return { pathKnown };
  }
}

module.exports = { Router };
