#!/usr/bin/env python3
"""Checks that every source of a build also compiles with clang.

The build itself uses the default compiler (g++); ./test.sh --sanitize and
scripts/fuzz.sh build with clang, which refuses some code g++ takes. This
reads the build's compile_commands.json and runs clang++ -fsyntax-only on
every source with the same flags, in parallel, after the build (the moc and
resource sources it generated must exist). Prints each refused source with
clang's errors and exits 1 when there is one.

A source clang took before is not checked again while what it compiles is
the same: the cache (BANGRAVA_CLANG_CACHE, default
~/.cache/bangrava/clang-syntax) keeps one empty file per source taken, named
by the hash of clang's version, the flags that shape the language and the
source as clang preprocesses it (every header it includes, without the
paths, so that another clone of the same code finds it too). Preprocessing
costs a tenth of the check.

    scripts/clang_syntax.py BUILD_DIR [jobs]
"""
import hashlib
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


# Flags whose effect the preprocessed source already shows (include paths,
# macros), left out of the cache key: their values name the clone's paths.
PATH_FLAGS = ("-I", "-isystem", "-iquote", "-idirafter", "-D", "-U")


def language_flags(command, source):
    out = []
    skip = False
    for a in command[1:]:
        if skip:
            skip = False
            continue
        if a in PATH_FLAGS:
            skip = True
            continue
        if a.startswith(PATH_FLAGS) or a == source or a == "-fsyntax-only":
            continue
        out.append(a)
    return out


def cache_key(entry, command, version):
    """The hash of what clang checks, or None when it cannot preprocess the source."""
    pre = [a for a in command if a != "-fsyntax-only"] + ["-E", "-P", "-o", "-"]
    r = subprocess.run(pre, cwd=entry["directory"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if r.returncode != 0:
        return None
    h = hashlib.sha256()
    h.update(version)
    h.update("\0".join(language_flags(command, entry["file"])).encode())
    h.update(b"\0")
    h.update(r.stdout)
    return h.hexdigest()


def cache_dir():
    d = os.environ.get("BANGRAVA_CLANG_CACHE")
    if not d:
        base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
        d = os.path.join(base, "bangrava", "clang-syntax")
    os.makedirs(d, exist_ok=True)
    return d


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

    version = subprocess.run([clang, "--version"], stdout=subprocess.PIPE).stdout
    cache = cache_dir()

    def check(entry):
        command = clang_command(entry, clang)
        key = cache_key(entry, command, version)
        if key and os.path.exists(os.path.join(cache, key)):
            return entry["file"], 0, "", True
        r = subprocess.run(command, cwd=entry["directory"], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, errors="replace")
        if r.returncode == 0 and key:
            open(os.path.join(cache, key), "w").close()
        return entry["file"], r.returncode, r.stdout, False

    refused = []
    known = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, output, cached in pool.map(check, entries):
            known += cached
            if code != 0:
                refused.append(path)
                print("clang refuses %s:\n%s" % (path, "\n".join(output.splitlines()[:60])))
    if refused:
        print("clang: %d of %d sources do not compile" % (len(refused), len(entries)))
        return 1
    print("clang: all %d sources compile (%d taken before, unchanged)" % (len(entries), known))
    return 0


if __name__ == "__main__":
    sys.exit(main())
