#!/usr/bin/env python3
"""The libraries' order: every library includes only its own headers and those of the libraries its
CMake DEPS reach, and the DEPS themselves run in no circle.

Usage: tools/check_layers.py [ROOT]          checks the tree at ROOT (default: the repository)
       tools/check_layers.py --order [ROOT]  prints the libraries, lowest first

A library is a `qm_library(NAME n DIR d [EXCLUDE sub] [DEPS ...] [LIBS ...])` call of a CMakeLists.txt
below ROOT (outside tests/ and build folders); an INTERFACE target that links libraries
(`engine`) stands for all of them. A library's files are every .h and .cpp below its DIR that no
deeper library owns. Each `#include "folder/file"` naming a file of ROOT must belong to the library
itself or to one it reaches through its DEPS; tests, benches, fuzz targets, tools and the app are
free. Exit 1 with one line per fault (file:line: what) and a summary; 0 when the order holds."""
import os
import re
import sys

SKIP_TOP = {'tests'}  # folders of ROOT whose CMake files declare no library of the game


def strip_comments(text):
    return re.sub(r'#[^\n]*', '', text)


def read_libraries(root):
    """name -> dict(dir, exclude, deps, cmake, line); umbrella INTERFACE targets have dir None."""
    libs, umbrellas = {}, {}
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if not d.startswith('.') and not d.startswith('build')
                         and not (rel == '.' and d in SKIP_TOP))
        if 'CMakeLists.txt' not in files:
            continue
        path = os.path.join(folder, 'CMakeLists.txt')
        raw = open(path, errors='replace').read()
        text = strip_comments(raw)
        cmake = os.path.normpath(os.path.join(rel, 'CMakeLists.txt'))
        for m in re.finditer(r'\bqm_library\s*\(([^)]*)\)', text):
            line = text.count('\n', 0, m.start()) + 1
            words = m.group(1).split()
            args = {}
            key = None
            for w in words:
                if w in ('NAME', 'DIR', 'EXCLUDE', 'DEPS', 'LIBS'):
                    key = w
                    args.setdefault(key, [])
                elif key:
                    args[key].append(w)
            name = args['NAME'][0]
            d = args['DIR'][0].replace('${CMAKE_CURRENT_SOURCE_DIR}', rel)
            d = os.path.normpath(d)
            ex = os.path.normpath(os.path.join(d, args['EXCLUDE'][0])) if args.get('EXCLUDE') else None
            libs[name] = dict(dir=d, exclude=ex, deps=args.get('DEPS', []), cmake=cmake, line=line)
        for m in re.finditer(r'\badd_library\s*\(\s*(\S+)\s+INTERFACE\s*\)', text):
            name = m.group(1)
            t = re.search(r'\btarget_link_libraries\s*\(\s*' + re.escape(name) + r'\s+INTERFACE\s+([^)]*)\)', text)
            if t:
                line = text.count('\n', 0, m.start()) + 1
                umbrellas[name] = dict(dir=None, exclude=None, deps=t.group(1).split(), cmake=cmake, line=line)
    for name, u in umbrellas.items():
        libs.setdefault(name, u)
    for l in libs.values():  # imported targets (box2d::box2d, ...) are not ours
        l['deps'] = [d for d in l['deps'] if d in libs]
    return libs


def owner(libs, path):
    """The library whose folder holds `path` (the deepest one), or None."""
    best = None
    for name, l in libs.items():
        if l['dir'] is None:
            continue
        inside = l['dir'] == '.' or (path + '/').startswith(l['dir'] + '/')
        if inside and not (l['exclude'] and (path + '/').startswith(l['exclude'] + '/')):
            if best is None or len(l['dir']) > len(libs[best]['dir']):
                best = name
    return best


def find_cycle(libs):
    """One circle of DEPS as a list of names (first == last), or None."""
    state = {}
    stack = []

    def visit(n):
        state[n] = 'open'
        stack.append(n)
        for d in libs[n]['deps']:
            if state.get(d) == 'open':
                return stack[stack.index(d):] + [d]
            if d not in state:
                c = visit(d)
                if c:
                    return c
        stack.pop()
        state[n] = 'done'
        return None

    for n in sorted(libs):
        if n not in state:
            c = visit(n)
            if c:
                return c
    return None


def reach(libs, name):
    seen = set()
    todo = list(libs[name]['deps'])
    while todo:
        d = todo.pop()
        if d not in seen:
            seen.add(d)
            todo.extend(libs[d]['deps'])
    return seen


def order(libs):
    """The libraries with a folder, lowest first (each after everything its DEPS reach)."""
    done, out = set(), []

    def place(n):
        if n in done:
            return
        done.add(n)
        for d in sorted(libs[n]['deps']):
            place(d)
        if libs[n]['dir'] is not None:
            out.append(n)

    for n in sorted(libs, key=lambda n: (len(reach(libs, n)), n)):
        place(n)
    return out


def check(root):
    libs = read_libraries(root)
    faults = []
    cycle = find_cycle(libs)
    if cycle:
        where = libs[cycle[0]]
        faults.append(f"{where['cmake']}:{where['line']}: the DEPS run in a circle: " + ' -> '.join(cycle))
    for name in sorted(libs):
        l = libs[name]
        if l['dir'] is None:
            continue
        allowed = (set() if cycle else reach(libs, name)) | {name}
        top = os.path.join(root, l['dir'])
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for f in sorted(files):
                if not f.endswith(('.h', '.cpp')):
                    continue
                path = os.path.normpath(os.path.relpath(os.path.join(folder, f), root))
                if owner(libs, path) != name:
                    continue
                for i, text in enumerate(open(os.path.join(root, path), errors='replace'), 1):
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', text)
                    if not m:
                        continue
                    header = os.path.normpath(m.group(1))
                    if not os.path.isfile(os.path.join(root, header)):
                        continue  # not a file of the tree
                    of = owner(libs, header)
                    if of is None:
                        faults.append(f'{path}:{i}: {name} includes {header}, which belongs to no library')
                    elif cycle is None and of not in allowed:
                        deps = ' '.join(l['deps']) or 'none'
                        faults.append(f'{path}:{i}: {name} includes {header} of library {of}, '
                                      f'which is not among the DEPS of {name} ({deps}; {l["cmake"]})')
    return libs, faults


def main(argv):
    args = [a for a in argv if not a.startswith('--')]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    libs, faults = check(root)
    if '--order' in argv:
        if faults:
            print('no order: fix the faults first', file=sys.stderr)
        else:
            print(' '.join(order(libs)))
    for f in faults:
        print(f)
    n = sum(1 for l in libs.values() if l['dir'] is not None)
    if faults:
        print(f'layering: {len(faults)} fault(s) in {n} libraries')
        return 1
    print(f'layering: {n} libraries keep their order')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
