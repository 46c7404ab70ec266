#!/usr/bin/env python3
"""Circles of files under src/ that include or call each other.

Nodes are the files under src/ (.h and .cpp; a header and its .cpp are separate nodes, the .cpp
includes its header). Edges are
  - includes: a file's quoted #include of a header under src/;
  - calls: a .cpp's object needs (nm --undefined-only) a symbol that exactly one other .cpp's
    object defines as a strong global (nm --defined-only). Weak, inline and template symbols
    (defined in many objects) are no calls between .cpp files: the include edges cover them. The
    code moc and rcc generate is no file of src/ and takes no part.
The objects come from a build without unity batches (configure with -DMORVESSA_UNITY=OFF and build
the `app` and `morvessa` targets); compile_commands.json maps each object back to its source.

It prints the calls anywhere that run from a lower layer or core folder up, the strongly connected
components (Tarjan) of more than one file, largest first, and for
the largest the edges that would break it: those that run from a lower layer or core folder back
up into a higher one (the order of tests/layers/check_layers.cmake and core_order.txt), then, for
the circles left inside one layer or folder, a small set of edges whose removal leaves none (the
fewest symbols first), each with the symbols behind a call.

  tools/call_circles.py [--build build] [--max N] [--all] [--pair-headers] [--why A B]
      --max N     exit 1 when the largest circle holds more than N files (or an object is missing)
      --pair-headers  a header and its own .cpp (same folder, same name) are tied both ways: a
                  file that includes the header rests on the .cpp that defines what it declares
      --all       list the files of every circle, not only the largest
      --why A B   the path of edges from file A to file B (paths relative to src/)
  tools/call_circles.py --self-test [--cxx c++]
      plants a tiny tree, compiles it and checks the figures the tool gives for it
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from collections import defaultdict

LAYERS = ["framework", "base", "l10n", "theme", "models", "data", "core", "shell", "modules",
          "routes", "entry"]
LAYER_PREFIXES = [("framework/", "framework"), ("app/base/", "base"), ("l10n/", "l10n"),
                  ("app/theme/", "theme"), ("app/models/", "models"), ("data/", "data"),
                  ("app/core/", "core"), ("app/shell/", "shell"),
                  ("app/custom_widgets/", "shell"), ("app/modules/", "modules"),
                  ("place_picker/", "modules"), ("app/routes/", "routes"),
                  ("app/app_entry.", "entry"), ("host/", "entry")]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_core_order(root):
    path = os.path.join(root, "tests", "layers", "core_order.txt")
    try:
        with open(path, encoding="utf-8") as f:
            return f.readline().split()
    except OSError:
        return []


def rank_of(path, core_order):
    """(layer, core folder) rank of a path relative to src/; a higher rank lies above."""
    layer = len(LAYERS)
    for prefix, name in LAYER_PREFIXES:
        if path.startswith(prefix):
            layer = LAYERS.index(name)
            break
    sub = -1
    if path.startswith("app/core/"):
        rest = path[len("app/core/"):]
        if "/" in rest and rest.split("/")[0] in core_order:
            sub = core_order.index(rest.split("/")[0])
    return (layer, sub)


def source_files(src):
    files = []
    for d, _, names in os.walk(src):
        for n in names:
            if n.endswith((".h", ".cpp")):
                files.append(os.path.relpath(os.path.join(d, n), src))
    return sorted(files)


def include_edges(src, files):
    known = set(files)
    edges = defaultdict(set)
    for f in files:
        with open(os.path.join(src, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for inc in INCLUDE.findall(text):
            for cand in (inc, os.path.normpath(os.path.join(os.path.dirname(f), inc))):
                if cand in known and cand != f:
                    edges[f].add(cand)
                    break
    return edges


def objects_of(build, src):
    """{source relative to src/: object path} from compile_commands.json."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as fh:
        entries = json.load(fh)
    src = os.path.realpath(src)
    out = {}
    for e in entries:
        f = os.path.realpath(os.path.join(e["directory"], e["file"]))
        if not f.startswith(src + os.sep) or not f.endswith(".cpp"):
            continue
        args = e.get("arguments") or shlex.split(e["command"])
        obj = e.get("output")
        if not obj and "-o" in args:
            obj = args[args.index("-o") + 1]
        if obj:
            out[os.path.relpath(f, src)] = os.path.join(e["directory"], obj)
    return out


def nm(obj, flag):
    res = subprocess.run(["nm", "-P", flag, obj], capture_output=True, text=True, check=True)
    for line in res.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 2:
            yield parts[0], parts[1]


def call_edges(objects, src):
    """{caller .cpp: {definer .cpp: [symbols]}} and the count of missing objects."""
    strong = defaultdict(set)
    needs = {}
    missing = 0
    for source, obj in objects.items():
        if not os.path.exists(obj):
            missing += 1
            continue
        if os.path.getmtime(obj) < os.path.getmtime(os.path.join(src, source)):
            print(f"warning: {obj} is older than its source; rebuild for current figures",
                  file=sys.stderr)
        for name, kind in nm(obj, "--defined-only"):
            # Upper case is global; W/V are weak, u unique (template statics), i indirect.
            if kind in "TDBRGSC" and len(kind) == 1:
                strong[name].add(source)
        needs[source] = {name for name, kind in nm(obj, "--undefined-only") if kind == "U"}
    edges = defaultdict(lambda: defaultdict(list))
    for source, names in needs.items():
        for name in names:
            definers = strong.get(name)
            if definers and len(definers) == 1:
                (definer,) = definers
                if definer != source:
                    edges[source][definer].append(name)
    return edges, missing


def tarjan(nodes, succ):
    """Strongly connected components, iterative."""
    index, low, on, stack, comps = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(succ.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on.add(start)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(succ.get(w, ())))))
                    advanced = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                comps.append(sorted(comp))
    return sorted(comps, key=lambda c: (-len(c), c))


def demangle(names):
    if not names:
        return []
    res = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
    out = res.stdout.splitlines() if res.returncode == 0 else []
    return out if len(out) == len(names) else list(names)


def feedback_edges(comp, succ, weight):
    """A small set of edges whose removal leaves comp without a circle (Eades-Lin-Smyth order,
    with the cheapest edges cut: the fewest symbols, includes counted as 1)."""
    members = set(comp)
    out = {v: {w for w in succ.get(v, ()) if w in members} for v in comp}
    inn = defaultdict(set)
    for v, ws in out.items():
        for w in ws:
            inn[w].add(v)
    left = set(comp)
    head, tail = [], []

    def wsum(v, ins):
        if ins:
            return sum(weight(u, v) for u in inn[v] if u in left)
        return sum(weight(v, w) for w in out[v] if w in left)

    while left:
        moved = True
        while moved:
            moved = False
            for v in sorted(left):
                if not any(w in left for w in out[v]):
                    tail.append(v)
                    left.discard(v)
                    moved = True
                elif not any(u in left for u in inn[v]):
                    head.append(v)
                    left.discard(v)
                    moved = True
        if left:
            v = max(sorted(left), key=lambda x: wsum(x, False) - wsum(x, True))
            head.append(v)
            left.discard(v)
    order = {v: i for i, v in enumerate(head + list(reversed(tail)))}
    return sorted((v, w) for v in comp for w in out[v] if order[w] < order[v])


def header_pairs(files):
    """{header: its .cpp} for each header with a .cpp of the same name beside it."""
    known = set(files)
    return {f: f[:-2] + ".cpp" for f in files if f.endswith(".h") and f[:-2] + ".cpp" in known}


def analyse(src, build, root, pair_headers=False):
    files = source_files(src)
    inc = include_edges(src, files)
    pairs = header_pairs(files) if pair_headers else {}
    objects = objects_of(build, src)
    calls, missing = call_edges(objects, src)
    succ = defaultdict(set)
    for v, ws in inc.items():
        succ[v] |= ws
    for v, ws in calls.items():
        succ[v] |= set(ws)
    for h, cpp in pairs.items():
        succ[h].add(cpp)
    comps = tarjan(files, succ)
    return files, inc, calls, succ, comps, missing, len(objects)


def edge_text(v, w, inc, calls, show=3):
    kinds = []
    if w in inc.get(v, ()):
        kinds.append("includes")
    if v.endswith(".h") and w == v[:-2] + ".cpp":
        kinds.append("its own .cpp")
    syms = calls.get(v, {}).get(w)
    if syms:
        names = demangle(sorted(syms))
        more = f" (+{len(names) - show} more)" if len(names) > show else ""
        kinds.append("calls " + "; ".join(names[:show]) + more)
    return f"{v} -> {w}: " + ", ".join(kinds)


def report(src, build, root, args):
    files, inc, calls, succ, comps, missing, nobj = analyse(src, build, root, args.pair_headers)
    n_calls = sum(len(ws) for ws in calls.values())
    n_inc = sum(len(ws) for ws in inc.values())
    paired = f", {len(header_pairs(files))} headers tied to their .cpp" if args.pair_headers else ""
    print(f"{len(files)} files, {n_inc} include edges, {n_calls} call edges{paired} "
          f"({nobj} objects, {missing} missing)")
    if missing:
        print(f"warning: {missing} objects are not built; build the app and morvessa "
              "targets with -DMORVESSA_UNITY=OFF first", file=sys.stderr)
        if args.max is not None:
            return 1
    if args.why:
        return why(args.why[0], args.why[1], succ, inc, calls)
    core_order = read_core_order(root)
    upward = [(v, w) for v in sorted(calls) for w in sorted(calls[v])
              if rank_of(w, core_order) > rank_of(v, core_order)]
    print(f"calls from a lower layer or core folder up: {len(upward)}")
    for v, w in upward:
        print("  " + edge_text(v, w, inc, calls))
    pairs = header_pairs(files) if args.pair_headers else {}
    # Paired, a header and its .cpp are a circle by definition: only larger ones are listed.
    circles = [c for c in comps if len(c) > 1 and not (len(c) == 2 and pairs.get(c[1]) == c[0])]
    print(f"circles of more than one file{' beyond a header and its .cpp' if pairs else ''}: "
          f"{len(circles)}; sizes: " + " ".join(str(len(c)) for c in circles))
    largest = circles[0] if circles else []
    print(f"largest circle: {len(largest)} files")
    for i, comp in enumerate(circles if args.all else circles[:1]):
        print(f"\ncircle {i + 1} ({len(comp)} files):")
        for f in comp:
            print(f"  {f}")
    if largest:
        members = set(largest)
        up = []
        for v in largest:
            for w in sorted(succ[v] & members):
                if rank_of(w, core_order) > rank_of(v, core_order):
                    up.append((v, w))
        print(f"\nedges of the largest circle from a lower layer or core folder up ({len(up)}):")
        for v, w in up:
            print("  " + edge_text(v, w, inc, calls))
        # A header tied to its .cpp is one unit for the cut: the tie itself is never cut.
        unit = {h: cpp for h, cpp in pairs.items()}
        rest = defaultdict(set)
        for v in largest:
            for w in (succ[v] & members) - {w for (x, w) in up if x == v}:
                if unit.get(v, v) != unit.get(w, w):
                    rest[unit.get(v, v)].add(unit.get(w, w))
        units = sorted({unit.get(v, v) for v in largest})
        sub = [c for c in tarjan(units, rest) if len(c) > 1]

        def originals(a, b):
            return [(v, w) for v in largest for w in sorted(succ[v] & members)
                    if unit.get(v, v) == a and unit.get(w, w) == b]

        def weight(a, b):
            return max(1, sum(len(calls.get(v, {}).get(w, ())) for v, w in originals(a, b)))

        print(f"\nwithout them, circles left inside one layer or folder: "
              + (" ".join(str(len(c)) for c in sub) or "none")
              + (" (a header and its .cpp counted as one)" if pairs else ""))
        for comp in sub:
            cut = feedback_edges(comp, rest, weight)
            print(f"  circle of {len(comp)}: {len(cut)} edges break it:")
            for a, b in cut:
                for v, w in originals(a, b):
                    print("    " + edge_text(v, w, inc, calls))
    if args.max is not None and len(largest) > args.max:
        print(f"\nthe largest circle holds {len(largest)} files, more than {args.max}")
        return 1
    return 0


def why(a, b, succ, inc, calls):
    prev = {a: None}
    queue = [a]
    for v in queue:
        for w in sorted(succ.get(v, ())):
            if w not in prev:
                prev[w] = v
                queue.append(w)
    if b not in prev:
        print(f"no path from {a} to {b}")
        return 1
    path = [b]
    while prev[path[-1]] is not None:
        path.append(prev[path[-1]])
    path.reverse()
    for v, w in zip(path, path[1:]):
        print("  " + edge_text(v, w, inc, calls))
    return 0


PLANTED = {
    # base/low.cpp calls back up into core/a/up.cpp, which calls it: a circle of two .cpp files
    # (a header includes, it calls nothing, so it joins a circle only through includes).
    "app/base/low.h": "#pragma once\nint low_value();\ninline int shared_inline() { return 7; }\n"
                      "template <class T> T twice(T t) { return t + t; }\n",
    "app/base/low.cpp": '#include "app/base/low.h"\n#include "app/core/a/up.h"\n'
                        "int low_value() { return up_value() + shared_inline(); }\n",
    "app/core/a/up.h": "#pragma once\nint up_value();\n",
    "app/core/a/up.cpp": '#include "app/core/a/up.h"\n#include "app/base/low.h"\n'
                         "int up_value() { return twice(2); }\nint up_uses() { return low_value(); }\n",
    # Two files that only share an inline function and a template: no call between them.
    "app/models/m1.cpp": '#include "app/base/low.h"\nint m1() { return shared_inline() + twice(1); }\n',
    "app/models/m2.cpp": '#include "app/base/low.h"\nint m2() { return shared_inline() + twice(3); }\n',
    # Two headers that include each other, and three files that call around: the largest.
    "app/models/h1.h": '#pragma once\n#include "app/models/h2.h"\n',
    "app/models/h2.h": '#pragma once\n#include "app/models/h1.h"\n',
    "app/core/a/r.cpp": "int p();\nint r() { return p(); }\n",
    # A circle made by calls alone: the files include nothing of each other.
    "app/core/a/p.cpp": "int q();\nint p() { return q() + 1; }\n",
    "app/core/a/q.cpp": "int r();\nint q() { return 2; }\nint q_again() { return r(); }\n",
}


def self_test(cxx):
    failures = []
    checks = [0]

    def check(what, cond):
        checks[0] += 1
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        build = os.path.join(tmp, "build")
        os.makedirs(build)
        entries = []
        for rel, text in PLANTED.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
        for rel in PLANTED:
            path = os.path.join(src, rel)
            if rel.endswith(".cpp"):
                obj = "objs/" + rel + ".o"
                os.makedirs(os.path.join(build, os.path.dirname(obj)), exist_ok=True)
                cmd = [cxx, "-std=c++20", "-O0", "-I" + src, "-c", path, "-o", obj]
                subprocess.run(cmd, cwd=build, check=True)
                entries.append({"directory": build, "file": path, "command": shlex.join(cmd)})
        with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as fh:
            json.dump(entries, fh)
        files, inc, calls, succ, comps, missing, _ = analyse(src, build, tmp)
        check("all four objects read", missing == 0)
        check("low.cpp calls up.cpp", "app/core/a/up.cpp" in calls.get("app/base/low.cpp", {}))
        check("up.cpp calls low.cpp", "app/base/low.cpp" in calls.get("app/core/a/up.cpp", {}))
        check("an inline or template function is no call",
              not calls.get("app/models/m1.cpp") and not calls.get("app/models/m2.cpp"))
        check("a header's .cpp includes its header", "app/base/low.h" in inc["app/base/low.cpp"])
        circles = [c for c in comps if len(c) > 1]
        check("three circles", len(circles) == 3)
        check("the largest: the three files that call around, by calls alone",
              circles and circles[0] == ["app/core/a/p.cpp", "app/core/a/q.cpp",
                                         "app/core/a/r.cpp"])
        check("a circle of calls back up a layer",
              ["app/base/low.cpp", "app/core/a/up.cpp"] in circles)
        check("a circle of includes", ["app/models/h1.h", "app/models/h2.h"] in circles)
        cut = feedback_edges(circles[0], succ, lambda v, w: 1) if circles else []
        check("one edge breaks a circle of three", len(cut) == 1)
        _, _, _, psucc, pcomps, _, _ = analyse(src, build, tmp, pair_headers=True)
        pcircles = [c for c in pcomps if len(c) > 1]
        check("paired, a header joins the circle of its .cpp",
              ["app/base/low.cpp", "app/base/low.h", "app/core/a/up.cpp", "app/core/a/up.h"]
              in pcircles)
        check("paired, a file that only includes a header of a circle stays out of it",
              not any("app/models/m1.cpp" in c for c in pcircles))
        check("paired, a header without a .cpp is tied to nothing",
              psucc["app/models/h1.h"] == succ["app/models/h1.h"])
        check("the layer order puts base below core",
              rank_of("app/base/low.cpp", []) < rank_of("app/core/a/up.cpp", []))
        check("core order ranks folders",
              rank_of("app/core/config/x.cpp", ["config", "utils"])
              < rank_of("app/core/utils/x.cpp", ["config", "utils"]))
    for f in failures:
        print("self-test failed: " + f)
    print(f"self-test: {checks[0] - len(failures)} of {checks[0]} checks hold")
    return 1 if failures else 0


def main():
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--build", default=os.path.join(root, "build"))
    p.add_argument("--src", default=os.path.join(root, "src"))
    p.add_argument("--max", type=int)
    p.add_argument("--all", action="store_true")
    p.add_argument("--pair-headers", action="store_true")
    p.add_argument("--why", nargs=2, metavar=("A", "B"))
    p.add_argument("--self-test", action="store_true")
    p.add_argument("--cxx", default=os.environ.get("CXX", "c++"))
    args = p.parse_args()
    if args.self_test:
        return self_test(args.cxx)
    return report(args.src, args.build, root, args)


if __name__ == "__main__":
    sys.exit(main())
