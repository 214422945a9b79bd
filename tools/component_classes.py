#!/usr/bin/env python3
"""Lists the component classes of the game's libraries, for the component census test.

Scans the C++ sources (comments and string literals dropped) for class and struct definitions with
their base lists, follows the bases from eng::Component (the engine's component classes are bases
too) and writes a C++ table of every class of the game's folders that derives from it. The table is
compiled into the census test, so the build checks the scan: each listed class must be a component
(a static_assert), and whether it is abstract is the compiler's answer, not the scan's. A class the
table cannot name (one in a source file's unnamed namespace, or a private nested class) is listed
by its name only, abstract when it declares a pure virtual member function (`= 0;` after the
declarator's `)`, `) const` or `) override`). A base named through an alias (`using Base = ...;`,
`typedef ... Base;`) is followed to the class it names.

The folders scanned are the build's list of the game's code folders, QM_LIB_DIRS of ROOT's
CMakeLists.txt.

    component_classes.py ROOT OUT.cpp [STAMP]  writes the table (only when it changed) and
                                               touches STAMP
    component_classes.py ROOT --list        prints the classes, one a line
"""
import os
import re
import sys

ROOT_CLASS = "eng::Component"
# Words that may stand between a member function's closing parenthesis and its "= 0".
AFTER_DECLARATOR = {"const", "volatile", "override", "final", "noexcept", "&"}


def game_dirs(root):
    """The game's code folders, as the build lists them (QM_LIB_DIRS in ROOT/CMakeLists.txt)."""
    path = os.path.join(root, "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = "\n".join(line.split("#", 1)[0] for line in f.read().splitlines())
    m = re.search(r"\bset\(\s*QM_LIB_DIRS\s+([^)]*)\)", text)
    if not m or not m.group(1).split():
        raise SystemExit("%s: no set(QM_LIB_DIRS ...) naming the game's code folders" % path)
    return [d.strip("/") for d in m.group(1).split()]

TOKEN = re.compile(r"[A-Za-z_]\w*|::|[{}();:<>,=]|\S")


def strip(text):
    """Drops comments, string and character literals and preprocessor lines, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # a directive, with its continuation lines
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        if c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            paren = text.find("(", i + 2)
            delim = text[i + 2:paren]
            end = text.find(")" + delim + '"', paren)
            end = n if end < 0 else end + len(delim) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append('""' if c == '"' else "0")
            i = j + 1
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        out.append(c)
        i += 1
    return "".join(out)


class Found:
    def __init__(self, name, scope, bases, path, line, nameable, abstract_hint):
        self.name = name          # simple name
        self.scope = scope        # enclosing names, outermost first ("" for an unnamed namespace)
        self.bases = bases        # base names as written
        self.path = path
        self.line = line
        self.nameable = nameable  # reachable by a qualified name from another file
        self.abstract_hint = abstract_hint  # declares a pure virtual member
        self.is_template = False  # a class template (its instances are the derived classes' bases)

    @property
    def qualified(self):
        return "::".join(s for s in self.scope if s) + ("::" if any(self.scope) else "") + self.name


class Alias:
    def __init__(self, name, scope, target):
        self.name = name      # the alias's simple name
        self.scope = scope    # enclosing names, outermost first
        self.target = target  # the name it stands for, as written (template arguments dropped)

    @property
    def qualified(self):
        return "::".join(s for s in self.scope if s) + ("::" if any(self.scope) else "") + self.name


def _type_name(words):
    """The class named by a type's words: qualifiers and template arguments dropped."""
    words = [w for w in words if w not in ("typename", "class", "struct", "const", "volatile")]
    if "<" in words:
        words = words[:words.index("<")]
    return "".join(words)


def scan_file(path, rel, aliases):
    with open(path, encoding="utf-8") as f:
        text = strip(f.read())
    toks = []
    line = 1
    last = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", last, m.start())
        last = m.start()
        toks.append((m.group(0), line))
    found = []
    # One entry for every open brace: {"kind": "ns" | "class" | "other", "names": [...],
    # "access": current access in a class, "found": the class}.
    stack = []
    pending = None  # what the next "{" opens
    in_cpp = rel.endswith(".cpp")
    template = None  # the parameters of a "template <...>" just read: name -> default (or None)
    i, n = 0, len(toks)
    while i < n:
        t, line = toks[i]
        if t == "template" and i + 1 < n and toks[i + 1][0] == "<":
            j = i + 2
            depth = 1
            params = {}
            current = []
            while j < n and depth:
                tok = toks[j][0]
                if tok == "<":
                    depth += 1
                elif tok == ">":
                    depth -= 1
                if depth == 1 and tok == "," or depth == 0:
                    words = current
                    if len(words) >= 2 and words[0] in ("class", "typename"):
                        default = None
                        if "=" in words:
                            default = "".join(words[words.index("=") + 1:])
                        params[words[1]] = default
                    current = []
                else:
                    current.append(tok)
                j += 1
            template = params
            i = j
            continue
        if t in ("using", "typedef") and not (i + 1 < n and toks[i + 1][0] == "namespace"):
            # using NAME = TYPE;   typedef TYPE NAME;
            j = i + 1
            words = []
            while j < n and toks[j][0] not in (";", "{", "}"):
                words.append(toks[j][0])
                j += 1
            scope = [nm for st in stack if st["kind"] in ("ns", "class") for nm in st["names"]]
            if t == "using" and len(words) >= 3 and words[1] == "=":
                aliases.append(Alias(words[0], scope, _type_name(words[2:])))
            elif t == "typedef" and len(words) >= 2 and re.match(r"[A-Za-z_]\w*$", words[-1]):
                aliases.append(Alias(words[-1], scope, _type_name(words[:-1])))
            template = None
            i = j
            continue
        if t == "namespace":
            j = i + 1
            names = []
            while j < n and toks[j][0] not in ("{", ";", "="):
                if toks[j][0] != "::" and toks[j][0] != "inline":
                    names.append(toks[j][0])
                j += 1
            if j < n and toks[j][0] == "{":
                pending = {"kind": "ns", "names": names or [""]}
            i = j
            continue
        if t in ("class", "struct") and (i == 0 or toks[i - 1][0] not in ("enum", "<", ",", "friend")):
            # class NAME [final] [: bases] {   (a declaration or an elaborated type goes by)
            j = i + 1
            if j < n and re.match(r"[A-Za-z_]\w*$", toks[j][0]):
                name = toks[j][0]
                outer = []
                j += 1
                while j + 1 < n and toks[j][0] == "::":  # class Outer::Inner { defined outside Outer
                    outer.append(name)
                    name = toks[j + 1][0]
                    j += 2
                if j < n and toks[j][0] == "final":
                    j += 1
                bases = []
                if j < n and toks[j][0] == ":":
                    j += 1
                    depth = 0
                    current = []
                    while j < n and not (toks[j][0] == "{" and depth == 0) and not (toks[j][0] == ";" and depth == 0):
                        tok = toks[j][0]
                        if tok == "<":
                            depth += 1
                        elif tok == ">":
                            depth -= 1
                        elif tok == "," and depth == 0:
                            bases.append(current)
                            current = []
                            j += 1
                            continue
                        current.append(tok)
                        j += 1
                    bases.append(current)
                if j < n and toks[j][0] == "{":
                    base_names = []
                    for b in bases:
                        words = [w for w in b if w not in ("public", "private", "protected", "virtual")]
                        if "<" in words:  # the name before any template arguments
                            words = words[:words.index("<")]
                        if words:
                            base_names.append("".join(words))
                    scope = []
                    nameable = not in_cpp
                    for s in stack:
                        if s["kind"] in ("ns", "class"):
                            scope.extend(s["names"])
                            if "" in s["names"]:
                                nameable = False
                        if s["kind"] == "class" and s["access"] != "public":
                            nameable = False
                        if s["kind"] == "other":
                            nameable = False  # a class local to a function
                    scope.extend(outer)
                    if template is not None:
                        # a base that is a parameter: its default stands for it
                        base_names = [template.get(b) or "" if b in template else b for b in base_names]
                        base_names = [b for b in base_names if b]
                    f = Found(name, scope, base_names, rel, line, nameable, False)
                    f.is_template = template is not None
                    template = None
                    pending = {"kind": "class", "names": outer + [name], "found": f,
                               "access": "private" if t == "class" else "public"}
                    i = j
                    continue
            i = j
            continue
        if t in ("public", "private", "protected") and i + 1 < n and toks[i + 1][0] == ":":
            if stack and stack[-1]["kind"] == "class":
                stack[-1]["access"] = t
        if t == "=" and i + 2 < n and toks[i + 1][0] == "0" and toks[i + 2][0] == ";":
            # a pure virtual member function: "= 0;" after the declarator, not a member set to 0
            k = i - 1
            while k >= 0 and toks[k][0] in AFTER_DECLARATOR:
                k -= 1
            if k >= 0 and toks[k][0] == ")" and stack and stack[-1]["kind"] == "class":
                stack[-1]["found"].abstract_hint = True
        if t == "{":
            if pending:
                if pending["kind"] == "class":
                    found.append(pending["found"])
                stack.append(pending)
            else:
                stack.append({"kind": "other", "names": []})
            pending = None
        elif t == "}":
            if stack:
                stack.pop()
        elif t == ";":
            pending = None
            template = None
        i += 1
    return found


def scan(root, dirs):
    classes, aliases, seen = [], [], set()
    for top in dirs:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if fn.endswith((".h", ".cpp")):
                    full = os.path.join(dirpath, fn)
                    rel = os.path.relpath(full, root).replace(os.sep, "/")
                    if rel not in seen:  # a folder listed inside another is scanned once
                        seen.add(rel)
                        classes.extend(scan_file(full, rel, aliases))
    return classes, aliases


def _innermost(candidates, where):
    """Of the candidates, the one whose scope shares most with `where` (as C++ lookup would)."""
    best, best_len = None, -1
    for c in candidates:
        common = 0
        for a, b in zip(c.scope, where.scope):
            if a != b:
                break
            common += 1
        if common > best_len:
            best, best_len = c, common
    return best


def component_classes(root):
    dirs = game_dirs(root)
    classes, aliases = scan(root, dirs)
    by_simple = {}
    for c in classes:
        by_simple.setdefault(c.name, []).append(c)
    aliases_by_simple = {}
    for a in aliases:
        aliases_by_simple.setdefault(a.name, []).append(a)

    def unalias(base, where):
        """The name a base stands for, aliases followed (at most 16 deep), and the alias's scope."""
        for _ in range(16):
            parts = base.lstrip(":").split("::")
            if base.lstrip(":") == ROOT_CLASS or any(
                    c.qualified.split("::")[-len(parts):] == parts for c in by_simple.get(parts[-1], [])):
                break
            found = [a for a in aliases_by_simple.get(parts[-1], [])
                     if a.qualified.split("::")[-len(parts):] == parts]
            a = _innermost(found, where)
            if a is None:
                break
            base, where = a.target, a
        return base, where

    def resolve(base, where):
        """The scanned class a base name means, looked up from the scope of `where`."""
        base, where = unalias(base, where)
        parts = base.lstrip(":").split("::")
        candidates = [c for c in by_simple.get(parts[-1], []) if c.qualified.split("::")[-len(parts):] == parts]
        if not candidates:
            return None
        return _innermost(candidates, where)  # the innermost enclosing scope wins

    memo = {}

    def is_component(c, seen=()):
        key = id(c)
        if key in memo:
            return memo[key]
        if c.qualified == ROOT_CLASS:
            return True
        if key in seen:
            return False
        result = False
        for b in c.bases:
            if unalias(b, c)[0].lstrip(":") == ROOT_CLASS:
                result = True
                break
            r = resolve(b, c)
            if r is not None and is_component(r, seen + (key,)):
                result = True
                break
        memo[key] = result
        return result

    game = [c for c in classes if not c.is_template and is_component(c)]
    game.sort(key=lambda c: (c.path, c.line))
    return game


def write_table(game, out_path):
    headers = sorted({c.path for c in game if c.nameable})
    lines = [
        "// Written by tools/component_classes.py: the component classes of the game's libraries.",
        "#include <type_traits>",
        "#include <typeinfo>",
        "",
        '#include "engine/core/object.h"',
    ]
    lines += ['#include "%s"' % h for h in headers]
    lines += [
        '#include "tests/app/component_classes.h"',
        "",
        "namespace apptest {",
        "",
        "const std::vector<ComponentClass>& GameComponentClasses() {",
        "  static const std::vector<ComponentClass> classes = {",
    ]
    asserts = []
    for c in game:
        if c.nameable:
            q = "::" + c.qualified
            lines.append('      {"%s", "%s", &typeid(%s), std::is_abstract_v<%s>},' % (c.qualified, c.path, q, q))
            asserts.append('static_assert(std::is_base_of_v<eng::Component, %s>, "%s is not a component");' % (q, c.qualified))
        else:
            shown = c.qualified if all(c.scope) else "(anonymous namespace)::" + c.qualified.lstrip(":")
            lines.append('      {"%s", "%s", nullptr, %s},' % (shown, c.path, "true" if c.abstract_hint else "false"))
    lines += ["  };", "  return classes;", "}", ""]
    lines += asserts
    lines += ["", "}  // namespace apptest", ""]
    text = "\n".join(lines)
    old = None
    if os.path.exists(out_path):
        with open(out_path, encoding="utf-8") as f:
            old = f.read()
    if old != text:  # an unchanged table is not rebuilt
        with open(out_path, "w", encoding="utf-8") as f:
            f.write(text)


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    root = argv[1]
    game = component_classes(root)
    if argv[2] == "--list":
        for c in game:
            print("%s %s:%d%s%s" % (c.qualified, c.path, c.line, "" if c.nameable else " (not nameable)",
                                    " (pure virtual)" if c.abstract_hint else ""))
        print("%d classes" % len(game))
        return 0
    write_table(game, argv[2])
    if len(argv) == 4:
        with open(argv[3], "w", encoding="utf-8"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
