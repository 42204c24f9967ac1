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

The headers the build precompiled (CMake's cmake_pch.hxx: Qt, GoogleTest,
the standard library) are precompiled by clang too, once per group of
sources with the same header, macros and language flags; a source is checked
again with the header's text when the shared copy does not serve it.

    scripts/clang_syntax.py BUILD_DIR [jobs]
"""
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor


def without(args, with_value, alone):
    """`args` less each flag of `with_value` with the argument after it, and
    each argument `alone(a)` says to leave out."""
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in with_value:
            skip = True
            continue
        if not alone(a):
            out.append(a)
    return out


def clang_command(entry, clang):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # errors only: the build's own compiler reports the warnings
    return [clang, "-fsyntax-only", "-w"] + without(args[1:], ("-o",), lambda a: a == "-c" or a.startswith("-o"))


# Flags whose effect the preprocessed source already shows (include paths,
# headers included first, macros), left out of the cache key: their values
# name the clone's paths.
PATH_FLAGS = ("-I", "-isystem", "-iquote", "-idirafter", "-include", "-D", "-U")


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


def precompiled_include(command):
    """The header the build precompiled for this source (CMake's cmake_pch.hxx), or None."""
    for i, a in enumerate(command[:-1]):
        if a == "-include" and command[i + 1].endswith("cmake_pch.hxx"):
            return command[i + 1]
    return None


def pch_group(command, source):
    """Sources that can share one clang precompiled header: the same header,
    macros and language flags."""
    header = precompiled_include(command)
    if not header:
        return None
    flags = [a for a in command[1:] if a.startswith(("-D", "-U", "-std", "-f", "-m"))]
    return header + "\0" + "\0".join(flags)


def make_pch(entry, command, header, out):
    """Compiles `header` with the flags of `command` into a clang precompiled header."""
    args = [command[0]] + without(command[1:], ("-include",), lambda a: a in (entry["file"], "-fsyntax-only"))
    args += ["-x", "c++-header", header, "-o", out]
    return subprocess.run(args, cwd=entry["directory"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def with_pch(command, header, pch):
    """`command` reading the precompiled `pch` in place of the text of `header`."""
    out = []
    skip = False
    for i, a in enumerate(command):
        if skip:
            skip = False
            continue
        if a == "-include" and i + 1 < len(command) and command[i + 1] == header:
            out += ["-include-pch", pch]
            skip = True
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

    # The headers the build precompiled (Qt, GoogleTest, the standard
    # library) are compiled by clang once per group of sources that share
    # them, as the build does; a source the shared copy does not serve is
    # checked with the header's text instead.
    pch_dir = tempfile.TemporaryDirectory(prefix="clang-pch-")
    pchs = {}
    pch_lock = threading.Lock()
    copies = {}

    def textual(command):
        """`command` including a copy of the precompiled header's text: clang
        takes the g++ precompiled file beside the header for its own, and
        refuses it."""
        header = precompiled_include(command)
        if not header:
            return command
        with pch_lock:
            if header not in copies:
                copies[header] = os.path.join(pch_dir.name, "%d.hxx" % len(copies))
                shutil.copyfile(header, copies[header])
        return [copies[header] if a == header else a for a in command]

    def pch_for(entry, command):
        group = pch_group(command, entry["file"])
        if group is None:
            return None
        with pch_lock:
            if group not in pchs:
                pchs[group] = threading.Event(), [None]
                mine = True
            else:
                mine = False
            ready, made = pchs[group]
        if mine:
            out = os.path.join(pch_dir.name, "%d.pch" % len(pchs))
            if make_pch(entry, command, precompiled_include(command), out):
                made[0] = out
            ready.set()
        ready.wait()
        return made[0]

    def run(entry, command):
        return subprocess.run(command, cwd=entry["directory"], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace")

    def check(entry):
        command = clang_command(entry, clang)
        key = cache_key(entry, textual(command), version)
        if key and os.path.exists(os.path.join(cache, key)):
            return entry["file"], 0, "", True
        pch = pch_for(entry, command)
        r = run(entry, with_pch(command, precompiled_include(command), pch)) if pch else None
        if r is None or r.returncode != 0:
            r = run(entry, textual(command))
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
