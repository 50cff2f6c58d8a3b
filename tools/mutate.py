#!/usr/bin/env python3
"""Mutation testing: applies one one-line change at a time to the sources, builds, runs the
suite and reports which changes no test catches.

  tools/mutate.py --list tools/mutations/planted.tsv          # the listed changes
  tools/mutate.py --random 40 --seed 3 game engine/core       # operator and call-removal changes

A list has one change a line, tab-separated: file, text as it stands, replacement, label;
\n in the texts stands for a line break. The text must occur exactly once in the file; an
empty replacement removes it. Lines that start with # are comments. Every file is restored after its run, whatever happens.

Run it in a work tree of your own: it edits the sources in place while it runs.
"""
import argparse
import pathlib
import random
import re
import signal
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

OPERATORS = [
    (" > ", " >= "), (" >= ", " > "), (" < ", " <= "), (" <= ", " < "),
    (" == ", " != "), (" != ", " == "), (" && ", " || "), (" || ", " && "),
    (" + ", " - "), (" - ", " + "), (" * ", " / "), ("true", "false"), ("false", "true"),
]
# A statement that is only a call: `Name(...);`, `a.b->C(...);`.
CALL_STATEMENT = re.compile(r"^\s+(?:[A-Za-z_][\w]*(?:\.|->|::))*[A-Za-z_]\w*\(.*\);\s*$")
SKIPPED_LINE = re.compile(r"^\s*(#|//|\*|/\*)|static_assert|\bconstexpr\b.*=|\breturn\b.*\bco_")


class Mutation:
    def __init__(self, path, line, before, after, label, whole_file=False):
        self.path, self.line, self.before, self.after, self.label = path, line, before, after, label
        self.whole_file = whole_file  # a listed text, unique in its file; else a change to one line

    def describe(self):
        where = f"{self.path}:{self.line}" if self.line else str(self.path)
        return f"{self.label} ({where})"


def read_list(list_file):
    mutations = []
    for number, raw in enumerate(pathlib.Path(list_file).read_text().splitlines(), 1):
        if not raw.strip() or raw.startswith("#"):
            continue
        fields = raw.split("\t")
        if len(fields) != 4:
            sys.exit(f"{list_file}:{number}: want 4 tab-separated fields, found {len(fields)}")
        path, before, after, label = (field.replace("\\n", "\n") for field in fields)
        text = (ROOT / path).read_text()
        count = text.count(before)
        if count != 1:
            sys.exit(f"{list_file}:{number}: '{before}' occurs {count} times in {path}, want exactly once")
        line = text[: text.index(before)].count("\n") + 1
        mutations.append(Mutation(path, line, before, after, label, whole_file=True))
    return mutations


def generate(paths, count, seed):
    candidates = []
    for top in paths:
        for source in sorted((ROOT / top).rglob("*")):
            if source.suffix not in (".cpp", ".h"):
                continue
            relative = source.relative_to(ROOT)
            for number, line in enumerate(source.read_text().splitlines(), 1):
                if SKIPPED_LINE.search(line):
                    continue
                for before, after in OPERATORS:
                    if before in line:
                        candidates.append((relative, number, line, line.replace(before, after, 1),
                                           f"'{before.strip()}' to '{after.strip()}'"))
                if CALL_STATEMENT.match(line):
                    candidates.append((relative, number, line, "", "call removed"))
    rng = random.Random(seed)
    chosen = rng.sample(candidates, min(count, len(candidates)))
    return [Mutation(p, n, before, after, f"{label}: {before.strip()}") for p, n, before, after, label in chosen]


def apply(mutation):
    path = ROOT / mutation.path
    original = path.read_text()
    if mutation.whole_file:
        path.write_text(original.replace(mutation.before, mutation.after, 1))
        return original
    lines = original.splitlines(keepends=True)
    index = mutation.line - 1
    if mutation.before not in lines[index]:
        raise RuntimeError(f"{mutation.describe()}: the line changed under us")
    lines[index] = lines[index].replace(mutation.before, mutation.after, 1)
    path.write_text("".join(lines))
    return original


def run(command, timeout):
    return subprocess.run(command, cwd=ROOT, capture_output=True, text=True, timeout=timeout)


def failed_tests(output):
    names = re.findall(r"^\s*\d+ - (\S+) \(", output, re.MULTILINE)
    return names or ["(the run failed)"]


def exit_on_signal(signum, _frame):
    # Turns a kill into an exception, so the finally below puts the mutated file back.
    raise SystemExit(128 + signum)


def main():
    for stop in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(stop, exit_on_signal)
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("paths", nargs="*", default=["game", "engine/core"], help="folders for --random")
    parser.add_argument("--list", help="file of listed changes")
    parser.add_argument("--random", type=int, default=0, help="number of generated changes")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--preset", default="release")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--ctest-args", default="", help="extra ctest arguments, e.g. '-R GameFlow'")
    args = parser.parse_args()

    mutations = read_list(args.list) if args.list else []
    if args.random:
        mutations += generate(args.paths, args.random, args.seed)
    if not mutations:
        parser.error("nothing to do: give --list or --random")

    build = ["cmake", "--build", "--preset", args.preset, "-j", str(args.jobs)]
    test = ["ctest", "--preset", args.preset, "-j", str(args.jobs), "--stop-on-failure", "--timeout", "180"]
    test += args.ctest_args.split()
    if run(build, 3600).returncode != 0 or run(test, 3600).returncode != 0:
        sys.exit("the unchanged tree does not build or pass its tests; fix that first")

    caught, survived, unbuilt = [], [], []
    for index, mutation in enumerate(mutations, 1):
        started = time.monotonic()
        original = apply(mutation)
        try:
            if run(build, 3600).returncode != 0:
                unbuilt.append(mutation)
                verdict = "does not build"
            else:
                result = run(test, 3600)
                if result.returncode == 0:
                    survived.append(mutation)
                    verdict = "SURVIVED"
                else:
                    names = failed_tests(result.stdout)
                    caught.append((mutation, names))
                    verdict = "caught by " + ", ".join(names)
        finally:
            (ROOT / mutation.path).write_text(original)
        print(f"[{index}/{len(mutations)}] {mutation.describe()}: {verdict} ({time.monotonic() - started:.0f} s)",
              flush=True)
    run(build, 3600)

    built = len(caught) + len(survived)
    print(f"\n{len(mutations)} changes: {len(caught)} caught, {len(survived)} survived, {len(unbuilt)} did not build")
    if built:
        print(f"caught {100.0 * len(caught) / built:.0f}% of the changes that built")
    for mutation in survived:
        print(f"  survived: {mutation.describe()}")
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
