#!/usr/bin/env python3
"""Turns the JSON output of the benchmark programs into a Markdown table and
SVG charts.

    report.py RESULTS_DIR OUTPUT_DIR

RESULTS_DIR holds <build>_<family>.json files (linux_utf8.json, ...,
windows_utf8.json); each benchmark's median CPU time is used.
"""

import json
import os
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

OWN = ["render", "lenient", "sse2", "portable", "exact"]
PEERS = ["icu", "iconv", "v8", "codecvt"]
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    """Median CPU time in ns by benchmark name, and the run's context."""
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        times[b["run_name"]] = b["cpu_time"] * UNIT_NS[b["time_unit"]]
    return times, data["context"]


def load_faults(folder):
    """Page faults per call by benchmark name, from one JSON file a row."""
    faults = {}
    if not os.path.isdir(folder):
        return faults
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            for b in json.load(f)["benchmarks"]:
                if "faults_per_call" in b and not b.get("error_occurred"):
                    faults[b["run_name"]] = b["faults_per_call"]
    return faults


def fmt_faults(n):
    return "%.0f" % n if n >= 10 else "%.1f" % n


def fmt_time(ns):
    if ns >= 1e6:
        return "%.2f ms" % (ns / 1e6)
    if ns >= 1e3:
        return "%.2f µs" % (ns / 1e3)
    return "%.0f ns" % ns


def fmt_size(n):
    n = int(n)
    if n >= 1 << 20:
        return "%d MiB" % (n >> 20)
    if n >= 1 << 10:
        return "%d KiB" % (n >> 10)
    return "%d B" % n


def conversion_rows(times):
    """(direction, text, size) -> {implementation: ns}."""
    rows = {}
    for name, ns in times.items():
        direction, impl, text, size = name.split("/")
        rows.setdefault((direction, text, int(size)), {})[impl] = ns
    order = {"Decode": 0, "Encode": 1}
    texts = ["ascii", "chinese", "mixed", "emoji", "json", "path"]
    return sorted(rows.items(),
                  key=lambda r: (order[r[0][0]], texts.index(r[0][1]), r[0][2]))


def conversion_table(times, peers, faults=None):
    """The conversions' table; with |faults|, the page faults per call of the
    1 MiB rows, render's and the best peer's."""
    impls = OWN + peers
    head = "| | text | size | " + " | ".join(impls)
    if peers:
        head += " | best peer | render ÷ best peer"
    head += " | lenient ÷ render | sse2 ÷ render | portable ÷ render | exact ÷ render"
    if faults:
        head += " | faults / call, render | faults / call, best peer"
    head += " |"
    lines = [head, "|" + "---|" * (head.count("|") - 1)]
    for (direction, text, size), by_impl in conversion_rows(times):
        cells = [direction, text, fmt_size(size)]
        cells += [fmt_time(by_impl[i]) if i in by_impl else "–" for i in impls]
        best = None
        if peers:
            best = min((p for p in peers if p in by_impl), key=by_impl.get)
            cells += [best, "%.2f×" % (by_impl["render"] / by_impl[best])]
        for impl in ("lenient", "sse2", "portable", "exact"):
            cells.append("%.2f×" % (by_impl[impl] / by_impl["render"])
                         if impl in by_impl else "–")
        if faults:
            for impl in ("render", best):
                name = "%s/%s/%s/%d" % (direction, impl, text, size)
                cells.append(fmt_faults(faults[name]) if name in faults else "–")
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def library_note(ctx):
    """What the benchmark library's "Library was built as DEBUG" means."""
    if ctx.get("library_build_type") != "debug":
        return []
    return ["Google Benchmark prints \"Library was built as DEBUG\": that is "
            "Debian's libbenchmark itself (packaged without `NDEBUG`), not "
            "the code measured, which is built with `-O2 -DNDEBUG` "
            "(RelWithDebInfo). The timed loop is inlined into our program; "
            "the library's own code runs between batches of iterations, "
            "alike for every row of the linux tables (the Windows build's "
            "library is a release build).", ""]


def floor_table(times, pairs):
    lines = ["| case | render | floor | render ÷ floor |", "|---|---|---|---|"]
    for label, ours, floor in pairs:
        if ours in times and floor in times:
            lines.append("| %s | %s | %s | %.2f× |" % (
                label, fmt_time(times[ours]), fmt_time(times[floor]),
                times[ours] / times[floor]))
    return lines


def conversion_chart(times, impls, title, path):
    rows = conversion_rows(times)
    fig, axes = plt.subplots(2, 1, figsize=(12, 8), sharey=True)
    for ax, direction in zip(axes, ["Decode", "Encode"]):
        picked = [r for r in rows if r[0][0] == direction]
        labels = ["%s\n%s" % (t, fmt_size(s)) for (_, t, s), _ in picked]
        width = 0.8 / len(impls)
        for k, impl in enumerate(impls):
            xs = [i + (k - (len(impls) - 1) / 2) * width for i in range(len(picked))]
            ys = [s / by[impl] for (_, _, s), by in picked if impl in by]
            ax.bar(xs[:len(ys)], ys, width, label=impl)
        ax.set_xticks(range(len(picked)))
        ax.set_xticklabels(labels, fontsize=8)
        ax.set_yscale("log")
        ax.set_ylabel("GB/s of UTF-8 (CPU time)")
        ax.set_title("%s: %s" % (title, direction))
        ax.grid(axis="y", alpha=0.3)
    axes[0].legend(ncol=len(impls), fontsize=8)
    fig.tight_layout()
    fig.savefig(path, metadata={"Date": None})
    plt.close(fig)


def floor_chart(entries, path):
    fig, ax = plt.subplots(figsize=(8, 3.5))
    labels = [e[0] for e in entries]
    ratios = [e[1] for e in entries]
    ax.barh(labels, ratios, color="#4c72b0")
    ax.axvline(1.0, color="black", linewidth=0.8)
    for i, r in enumerate(ratios):
        ax.text(r, i, " %.2f×" % r, va="center", fontsize=8)
    ax.set_xlabel("render ÷ floor (CPU time; 1 is the floor)")
    ax.invert_yaxis()
    fig.tight_layout()
    fig.savefig(path, metadata={"Date": None})
    plt.close(fig)


def main():
    results, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    md = ["# Benchmark results", "",
          "Written by `./run bench` (`bench/report.py`); median CPU time of "
          "three repetitions, each program pinned to one core.", ""]

    linux_utf8 = os.path.join(results, "linux_utf8.json")
    if os.path.exists(linux_utf8):
        times, ctx = load(linux_utf8)
        faults = load_faults(os.path.join(results, "linux_utf8_faults"))
        md += ["## Conversions, linux x86-64", "",
               "%d × %.0f MHz. `render` runs the steps this processor "
               "chooses (SSSE3), `lenient` the same steps under the lenient "
               "policy, `sse2` the steps of a processor without SSSE3, "
               "`portable` those of a processor without SSE2, "
               "`exact` the one-character-at-a-time step; the peers are "
               "called as one whole conversion of a string into a new string. No SIMD transcoder library is packaged in "
               "Debian bookworm, so the best peer here is the fastest of ICU, "
               "glibc iconv, V8 and codecvt." % (
                   ctx["num_cpus"], ctx["mhz_per_cpu"]), ""]
        if faults:
            md += ["Page faults per call (minor faults, `getrusage`) of the "
                   "1 MiB rows come from a second run of each such row alone "
                   "in a process of its own, the texts made beforehand "
                   "without freeing a large block: what glibc's malloc keeps "
                   "between calls depends on what the process freed before.",
                   ""]
        md += library_note(ctx)
        md += ["![conversions](conversions_linux.svg)", ""]
        md += conversion_table(times, PEERS, faults) + [""]
        conversion_chart(times, OWN + PEERS,
                         "linux x86-64", os.path.join(out, "conversions_linux.svg"))

    windows_utf8 = os.path.join(results, "windows_utf8.json")
    if os.path.exists(windows_utf8):
        times, _ = load(windows_utf8)
        md += ["## Conversions, windows i686 under Wine", "",
               "The 32-bit build in the same run: `render` runs the SSSE3 "
               "steps that this processor gets by CPUID, `sse2` those of a "
               "processor without SSSE3, `portable` the integer steps that "
               "a processor without SSE2 gets, `exact` "
               "the one-character-at-a-time step. Wine counts no page faults (`GetProcessMemoryInfo` "
               "reports none), so this table has none.", "",
               "![conversions](conversions_windows.svg)", ""]
        md += conversion_table(times, []) + [""]
        conversion_chart(times, OWN, "windows i686 (Wine)",
                         os.path.join(out, "conversions_windows.svg"))

    entries = []
    lookup = os.path.join(results, "linux_lookup.json")
    if os.path.exists(lookup):
        times, _ = load(lookup)
        pairs = []
        for size in (200, 65536, 4194304):
            pairs.append(("lookup, %s file" % fmt_size(size),
                          "BM_Lookup_render/%d" % size, "BM_Lookup_floor/%d" % size))
            pairs.append(("earlier stdio read, %s file" % fmt_size(size),
                          "BM_Lookup_stdio/%d" % size, "BM_Lookup_floor/%d" % size))
        md += ["## Lookups, linux", "",
               "`CefDataCache::Get(\"token\")` against open + fstat + read + "
               "close + the same jsoncpp parse; the earlier stdio read (fopen, "
               "stat by path, fread, fclose) for comparison.", ""]
        md += floor_table(times, pairs) + [""]
        entries += [(label, times[a] / times[b]) for label, a, b in pairs
                    if a in times and b in times]
    bridge = os.path.join(results, "linux_bridge.json")
    if os.path.exists(bridge):
        times, _ = load(bridge)
        pairs = [("getToken() from page script", "BM_GetToken_render",
                  "BM_GetToken_floor"),
                 ("empty native call", "BM_EmptyNativeCall", "BM_GetToken_floor")]
        md += ["## The bridge call, linux (real V8)", "",
               "1000 calls of `WinNativeBridge.getToken()` in one script "
               "against a bare V8 native function that does the lookup's "
               "system calls and parse and returns a new string; the empty "
               "native call shows what a call costs by itself.", ""]
        md += floor_table(times, pairs[:1]) + [
            "", "empty native call: %s per 1000 calls" % fmt_time(times["BM_EmptyNativeCall"])
            if "BM_EmptyNativeCall" in times else "", ""]
        entries += [(pairs[0][0], times[pairs[0][1]] / times[pairs[0][2]])
                    ] if pairs[0][1] in times and pairs[0][2] in times else []
        checks = [("relay, allowed frame", "BM_Relay_allowed", "BM_Relay_unscoped"),
                  ("relay, refused frame", "BM_Relay_refused", "BM_Relay_unscoped"),
                  ("getToken, allowed frame", "BM_Lookup_allowed", "BM_Lookup_unscoped"),
                  ("getToken, refused frame", "BM_Lookup_refused", "BM_Lookup_unscoped")]
        if all(a in times and b in times for _, a, b in checks):
            md += ["## The origin check of --bridge-origins, linux", "",
                   "The handler called directly in a frame of an allowed origin "
                   "(one of three listed) or of another one, against the same "
                   "call on a handler without origins.", "",
                   "| call | with the check | without | difference |",
                   "|---|---|---|---|"]
            md += ["| %s | %s | %s | %s |" % (label, fmt_time(times[a]),
                                              fmt_time(times[b]),
                                              fmt_time(times[a] - times[b]))
                   for label, a, b in checks] + [""]
    if entries:
        floor_chart(entries, os.path.join(out, "floors_linux.svg"))
        md += ["![floors](floors_linux.svg)", ""]

    with open(os.path.join(out, "README.md"), "w") as f:
        f.write("\n".join(md))


if __name__ == "__main__":
    main()
