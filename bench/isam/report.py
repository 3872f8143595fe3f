#!/usr/bin/env python3
"""Builds and runs isam_vs_sqlite_bench and prints one table: work x records x cache state ->
the record files' and SQLite's median times, their ratio and each side's memory peak.

  bench/isam/report.py [--build DIR] [--commit REV] [benchmark options...]

--build is the build folder (default build-bench at the top of the repository), configured
here when it has no cache yet. --commit measures that commit instead of the working tree: it
is exported into DIR/snapshot-<commit>/ and built there. Further options go to the benchmark,
for example --benchmark_filter='/1000/'.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BENCH = os.path.join("bench", "isam", "isam_vs_sqlite_bench")
LIBRARY_FOLDERS = ["catalog", "tests/isam", "bench/isam"]
WORKS = ["add", "rewrite", "walk_artist", "walk_disckey", "lookup"]
CACHES = ["new", "warm", "cold"]


def git(*args):
    return subprocess.run(["git", "-C", REPO, *args], check=True, capture_output=True,
                          text=True).stdout.strip()


def build(source, folder):
    if not os.path.exists(os.path.join(folder, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", source, "-B", folder, "-DCMAKE_BUILD_TYPE=Release",
                        "-DTUNEDEX_BUILD_BENCH=ON", "-DTUNEDEX_BUILD_TESTS=OFF"],
                       check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--build", folder, "--target", "isam_vs_sqlite_bench", "-j6"],
                   check=True, stdout=sys.stderr)
    return os.path.join(folder, BENCH)


def measured_source(args):
    """Builds what is to be measured; returns the program and a line saying what it is."""
    if args.commit:
        commit = git("rev-parse", args.commit)
        snapshot = os.path.join(args.build, "snapshot-" + commit[:12])
        source = os.path.join(snapshot, "src")
        if not os.path.isdir(source):
            os.makedirs(source)
            archive = subprocess.run(["git", "-C", REPO, "archive", commit], check=True,
                                     capture_output=True).stdout
            subprocess.run(["tar", "-x", "-C", source], input=archive, check=True)
        return build(source, os.path.join(snapshot, "build")), "commit " + commit
    commit = git("rev-parse", "HEAD")
    changed = [folder for folder in LIBRARY_FOLDERS
               if git("status", "--porcelain", "--", folder)]
    note = " plus uncommitted changes in " + ", ".join(changed) if changed else ""
    return build(REPO, args.build), "working tree at " + commit + note


def duration(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return "%.3g %s" % (seconds / scale, unit)
    return "%.3g us" % (seconds / 1e-6)


def rows_of(benchmarks):
    """{(work, side, cache, records): (median seconds, largest peak MiB, repetitions, error)}"""
    repetitions = {}
    medians = {}
    errors = {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for run in benchmarks:
        work, side, cache, records = run["run_name"].split("/")[:4]
        key = (work, side, cache, int(records))
        if run.get("error_occurred"):
            errors[key] = run.get("error_message", "failed")
        elif run["run_type"] == "iteration":
            repetitions.setdefault(key, []).append(run)
        elif run.get("aggregate_name") == "median":
            medians[key] = run["real_time"] * scale[run["time_unit"]]
    rows = {}
    for key in set(repetitions) | set(errors):
        runs = repetitions.get(key, [])
        seconds = medians.get(key)
        if seconds is None and runs:
            seconds = statistics.median(r["real_time"] * scale[r["time_unit"]] for r in runs)
        peak = max((r.get("peak_MiB", float("nan")) for r in runs), default=float("nan"))
        rows[key] = (seconds, peak, len(runs), errors.get(key))
    return rows


def print_table(rows):
    header = ("work", "records", "cache", "ours", "SQLite", "ours/SQLite", "peak ours",
              "peak SQLite", "reps")
    lines = []
    for records in sorted({key[3] for key in rows}):
        for work in WORKS:
            for cache in CACHES:
                ours = rows.get((work, "isam", cache, records))
                theirs = rows.get((work, "sqlite", cache, records))
                if ours is None and theirs is None:
                    continue

                def time_of(row):
                    if row is None:
                        return "-"
                    return "error: " + row[3] if row[3] else duration(row[0])

                def peak_of(row):
                    return "-" if row is None or row[3] else "%.1f MiB" % row[1]

                ratio = "-"
                if ours and theirs and not ours[3] and not theirs[3]:
                    ratio = "%.2f" % (ours[0] / theirs[0])
                reps = "/".join(str(row[2]) for row in (ours, theirs) if row)
                lines.append((work, "%d" % records, cache, time_of(ours), time_of(theirs), ratio,
                              peak_of(ours), peak_of(theirs), reps))
    widths = [max(len(line[i]) for line in [header] + lines) for i in range(len(header))]
    for line in [header, tuple("-" * w for w in widths)] + lines:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(line, widths)) + " |")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(REPO, "build-bench"))
    parser.add_argument("--commit")
    args, benchmark_options = parser.parse_known_args()
    args.build = os.path.abspath(args.build)
    program, what = measured_source(args)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        started = time.monotonic()
        subprocess.run([program, "--benchmark_out=" + out.name, "--benchmark_out_format=json",
                        *benchmark_options], check=True, stdout=sys.stderr)
        took = time.monotonic() - started
        result = json.load(open(out.name))
    print("Measured: " + what)
    context = result["context"]
    print("Run: %s, %s CPUs, %.0f s in all" % (context["date"], context["num_cpus"], took))
    for name in ("records", "isam", "sqlite add, rewrite", "sqlite walks", "sqlite look-up",
                 "cache states", "peak_MiB"):
        if name in context:
            print("  %s: %s" % (name, context[name]))
    print("Times are medians over the repetitions; peaks are the largest over them.\n")
    print_table(rows_of(result["benchmarks"]))


if __name__ == "__main__":
    main()
