#!/usr/bin/env python3
"""Checks that every source of a build also compiles with clang.

The build itself uses the default compiler (g++); ./test.sh --sanitize and
scripts/fuzz.sh build with clang, which refuses some code g++ takes. This
reads the build's compile_commands.json and runs clang++ -fsyntax-only on
every source with the same flags, in parallel, after the build (the moc and
resource sources it generated must exist). Prints each refused source with
clang's errors and exits 1 when there is one.

    scripts/clang_syntax.py BUILD_DIR [jobs]
"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def clang_command(entry, clang):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # errors only: the build's own compiler reports the warnings
    out = [clang, "-fsyntax-only", "-w"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a.startswith("-o"):
            continue
        out.append(a)
    return out


def empty_moc(entry):
    """A moc collection of a target without Q_OBJECT classes: a comment alone."""
    if not entry["file"].endswith("mocs_compilation.cpp"):
        return False
    path = os.path.join(entry["directory"], entry["file"])
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return "#include" not in f.read()
    except OSError:
        return False


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1
    clang = os.environ.get("CLANGXX", "clang++")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if e["file"].endswith((".cpp", ".cc", ".cxx")) and not empty_moc(e)]
    if not entries:
        print("clang: no sources in %s/compile_commands.json" % build, file=sys.stderr)
        return 1

    def check(entry):
        r = subprocess.run(clang_command(entry, clang), cwd=entry["directory"], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, errors="replace")
        return entry["file"], r.returncode, r.stdout

    refused = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, output in pool.map(check, entries):
            if code != 0:
                refused.append(path)
                print("clang refuses %s:\n%s" % (path, "\n".join(output.splitlines()[:60])))
    if refused:
        print("clang: %d of %d sources do not compile" % (len(refused), len(entries)))
        return 1
    print("clang: all %d sources compile" % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
