#!/usr/bin/env python3
"""Writes the console's name tables from the model's header.

The console must reach every field, constant and operation of Game. Rather
than keep a hand-written list in step with a growing header, the build reads
src/core/game.h and every header of src/core/tables/ (given after it on the
command line, in any order) and writes:
  - to_json for every row struct at namespace scope not handled by json_io.h,
  - the constants table (inline constexpr values and constant tables),
  - the fields table (every data member of Game but the injected world),
  - the operations table (every member function, with its default arguments).
"""
import re, sys

# Usage: gen_reflect.py OUT GAME_H [TABLES_H ...]
out, src, tables = sys.argv[1], sys.argv[2], sorted(sys.argv[3:])
text = open(src, encoding="utf-8").read()
table_text = "".join(open(t, encoding="utf-8").read() + "\n" for t in tables)

def strip_comments(s):
    s = re.sub(r"/\*.*?\*/", "", s, flags=re.S)
    return re.sub(r"//[^\n]*", "", s)

ns_part = strip_comments(text[:text.index("class Game {")] + "\n" + table_text)
cls_part = strip_comments(text[text.index("class Game {"):])

HANDLED = {"P", "Color", "Reward", "Service", "Tree", "Obj", "CrewUnit", "Pile", "Hauler", "OfflineReport",
           "FoundBeauty", "BuildJob", "DailyTask", "DailyGift", "GroundGift", "GiftPaid", "Lit", "Chron",
           "Quest", "QuestGo", "UseResult", "TechNode"}

def split_top(s, sep=","):
    parts, depth, cur = [], 0, ""
    for ch in s:
        if ch in "<({[": depth += 1
        if ch in ">)}]": depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur); cur = ""
        else:
            cur += ch
    if cur.strip(): parts.append(cur)
    return parts

def members(body):
    names = []
    depth = 0
    for stmt in split_top(body, ";"):
        st = stmt.strip()
        if not st or "(" in st.split("=")[0] or st.startswith(("static", "using", "friend", "template")):
            continue
        st = st.split("=")[0] if "{" not in st.split("=")[0] else st
        st = re.sub(r"\{.*\}", "", st, flags=re.S).strip()
        m = re.match(r"^(?:const\s+)?[\w:<>,\s\*&]+?[\s\*&]+(\w+)(\[[^\]]*\])?((?:\s*,\s*\w+(?:\[[^\]]*\])?)*)$", st, re.S)
        if not m:
            continue
        ty = st[:m.start(1)].strip()
        names.append((ty, m.group(1)))
        if m.group(3):
            names += [(ty, x.strip().split("[")[0]) for x in m.group(3).split(",") if x.strip()]
    return names

structs = []
for m in re.finditer(r"\bstruct\s+(\w+)\s*\{", ns_part):
    name = m.group(1)
    i = m.end(); depth = 1
    while depth and i < len(ns_part):
        if ns_part[i] == "{": depth += 1
        elif ns_part[i] == "}": depth -= 1
        i += 1
    body = ns_part[m.end():i - 1]
    if name in HANDLED: continue
    structs.append((name, members(body)))

consts = []
for m in re.finditer(r"^\s*(?:inline\s+)?(?:constexpr|extern\s+const|const)\s+([^=;\n]+?)\s+(\w+)\s*(\[[^\]]*\])?\s*(=|;|\{)", ns_part, re.M):
    ty, name = m.group(1), m.group(2)
    if name.isupper() or re.match(r"^[A-Z][A-Z0-9_]*$", name):
        consts.append(name)

SKIP_FIELDS = {"unix_clock", "tz_minutes", "rng", "sound"}
# Types of the model's own bookkeeping (caches) are not game state.
NESTED = set(re.findall(r"\bstruct\s+(\w+)\s*\{", cls_part))
fields, ops = [], []
body = cls_part[cls_part.index("{") + 1:]
for stmt in split_top(body, ";"):
    st = " ".join(stmt.split())
    if not st or st.startswith(("public:", "private:")):
        st = re.sub(r"^(public|private|protected):\s*", "", st)
    if not st: continue
    if st.startswith(("Game(", "~Game", "Game(const", "Game&")) or "operator=" in st: continue
    if st.startswith(("Signal<", "using ", "struct ", "mutable ", "static constexpr", "friend ")): continue
    head = st.split("=")[0]
    if "(" in head and not head.strip().endswith("}"):
        m = re.match(r"^(static\s+)?(.+?)\s+(\w+)\((.*)\)\s*(const)?\s*$", st, re.S)
        if not m: continue
        is_static, ret, name, params, const = m.groups()
        # start is the console's own business; _take_save wants a checked file.
        if name in ("start", "_take_save") or any(re.search(r"\b" + t + r"\b", ret) for t in NESTED): continue
        defaults = []
        for p in split_top(params):
            if "=" in p:
                ty, dv = p.split("=", 1)
                ty = re.sub(r"\s+\w+\s*$", "", ty.strip())
                dv = dv.strip()
                base = ty.replace("const", "").replace("&", "").strip()
                defaults.append(f"json({base}{dv if dv.startswith('{') else '(' + dv + ')'})")
            elif defaults:
                defaults = []
        ops.append((name, defaults))
    else:
        st2 = re.sub(r"\{[^{}]*\}", "", st)
        st2 = st2.split("=")[0].strip()
        m = re.match(r"^(.+?)\s+(\w+)((?:\s*,\s*\w+)*)$", st2)
        if not m: continue
        ty = m.group(1)
        names = [m.group(2)] + [x.strip() for x in m.group(3).split(",") if x.strip()]
        for n in names:
            if n in SKIP_FIELDS: continue
            kind = "set" if ty.startswith("std::set<") else "plain"
            fields.append((n, kind))

o = ['// Generated from src/core/game.h and src/core/tables/ by tools/sim/gen_reflect.py — do not edit.',
     '#include "console.h"', '#include "json_io.h"', '#include "reflect_ops.h"']
o += ['#include "core/tables/%s"' % t.replace("\\", "/").rsplit("/", 1)[-1] for t in tables]
o += ['', 'namespace koren {']
for name, ms in structs:
    o.append(f"[[maybe_unused]] static void to_json(json& j, const {name}& x) {{")
    o.append("    j = json::object();")
    for idx, (ty, mname) in enumerate(ms):
        if "*" in ty and not re.search(r"\bchar\s*\*", ty):
            # A pointer to a table and the count beside it: the rows.
            nxt = ms[idx + 1] if idx + 1 < len(ms) else None
            if nxt and re.search(r"\b(int|size_t|int64_t|long)\b", nxt[0]):
                o.append(f'    {{ json a = json::array(); for (int i = 0; i < static_cast<int>(x.{nxt[1]}); ++i) a.push_back(x.{mname}[i]); j["{mname}"] = a; }}')
            continue
        if re.search(r"\bchar\s*\*\s*(const\s*)?$", ty):
            # An empty slot of a table is a null text.
            o.append(f'    j["{mname}"] = x.{mname} ? json(x.{mname}) : json(nullptr);')
            continue
        o.append(f'    j["{mname}"] = x.{mname};')
    o.append("}")
o.append("}  // namespace koren")
o.append("namespace koren::sim {")
o.append("const std::map<std::string, std::function<json()>>& constants() {")
o.append("    static const std::map<std::string, std::function<json()>> t = {")
for c in consts:
    o.append(f'        {{"{c}", [] {{ return json({c}); }}}},')
o.append("    };")
o.append("    return t;")
o.append("}")
o.append("const std::map<std::string, FieldAccess>& fields() {")
o.append("    static const std::map<std::string, FieldAccess> t = {")
for n, kind in fields:
    if kind == "set":
        o.append(f'        {{"{n}", {{[](Game& g) {{ return set_as_map(g.{n}); }}, [](Game& g, const json& v) {{ g.{n} = map_as_set<decltype(g.{n})::value_type>(v); }}}}}},')
    else:
        o.append(f'        {{"{n}", {{[](Game& g) {{ return json(g.{n}); }}, [](Game& g, const json& v) {{ g.{n} = v.get<decltype(g.{n})>(); }}}}}},')
o.append("    };")
o.append("    return t;")
o.append("}")
o.append("const std::map<std::string, Caller>& operations() {")
o.append("    static const std::map<std::string, Caller> t = {")
for n, d in ops:
    o.append(f'        {{"{n}", op(&Game::{n}, {{{", ".join(d)}}})}},')
o.append("    };")
o.append("    return t;")
o.append("}")
o.append("}  // namespace koren::sim")
new = "\n".join(o) + "\n"
try:
    if open(out).read() == new: sys.exit(0)
except FileNotFoundError:
    pass
open(out, "w").write(new)
