#!/usr/bin/env python3
"""Ratios of medians from one run of conversion_bench.

Run the benchmark with repetitions and JSON output, then this script on the file:

  conversion_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \\
      --benchmark_out=conversion.json --benchmark_out_format=json
  python3 bench/ratios.py conversion.json

Given the JSON output of definition_bench instead, it prints each definition check over
the conversion of the same value, against its target.

It prints, per case and direction, the median times and allocation counts of the
converter ("ours"), the direct conversion ("direct", the floor of the data model) and
nlohmann::json ("json"), the ratios ours/direct and ours/json, the allocations that the
converter makes beyond the floor, and the growth of the time per map entry with the map
size. Each ratio is checked against its target; the exit status is 1 when one is missed.
"""

import json
import re
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
NAME = re.compile(r"^(to_value|from_value)/([a-z_0-9]+)/(ours|direct|json)(/.*)?$")
MAP_SIZES = [100, 1000, 10000, 100000]

# Ours over direct: sending, every case; receiving, the cases listed.
SENDING_VS_DIRECT = 1.15
RECEIVING_VS_DIRECT = 1.3
RECEIVING_CASES = ("task_info", "tasks_map_100", "filter_spec")
# Ours over json: every case; the task info and the maps tighter.
TIME_VS_JSON = 1.0
TIGHT_VS_JSON = 0.75
ALLOCS_OVER_DIRECT = 1  # per conversion
GROWTH_VS_DIRECT = 1.15  # (per entry at 100,000 / per entry at 100), ours over direct
GROWTH_10K_1K = 1.3  # per entry at 10,000 / per entry at 1,000, ours


def direct_limit(direction, case):
    if direction == "to_value":
        return SENDING_VS_DIRECT
    return RECEIVING_VS_DIRECT if case in RECEIVING_CASES else None


def json_limit(case):
    return TIGHT_VS_JSON if case == "task_info" or case.startswith("tasks_map_") else TIME_VS_JSON


def load(path):
    with open(path) as f:
        report = json.load(f)
    medians = {}
    for run in report["benchmarks"]:
        if run.get("run_type") != "aggregate" or run.get("aggregate_name") != "median":
            continue
        match = NAME.match(run["run_name"])
        if not match:
            continue
        direction, case, kind = match.group(1), match.group(2), match.group(3)
        medians[(direction, case, kind)] = {
            "ns": run["real_time"] * UNIT_NS[run["time_unit"]],
            "allocs": run.get("allocs", float("nan")),
            "entries": run.get("entries", 1.0),
        }
    return medians


CHECK_VS_CONVERSION = 0.3
CHECK_NAME = re.compile(r"^(check|convert)/([a-z_0-9]+(?:/[0-9]+)?)(/.*)?$")


def definition_checks(path):
    """The check over the conversion of the same value, from a definition_bench run."""
    with open(path) as f:
        report = json.load(f)
    medians = {}
    for run in report["benchmarks"]:
        if run.get("run_type") != "aggregate" or run.get("aggregate_name") != "median":
            continue
        match = CHECK_NAME.match(run["run_name"])
        if match:
            medians[(match.group(1), match.group(2))] = (
                run["real_time"] * UNIT_NS[run["time_unit"]], run.get("allocs", float("nan")))
    cases = sorted({case for (_, case) in medians})
    if not cases:
        return None
    missed = False
    print("Definition check against the conversion of the same value (median)")
    print(f"{'case':<20}{'check us':>12}{'convert us':>12}{'ratio':>8}"
          f"{'check allocs':>14}{'convert allocs':>16}")
    for case in cases:
        check, convert = medians.get(("check", case)), medians.get(("convert", case))
        if not check or not convert:
            continue
        ratio = check[0] / convert[0]
        missed |= ratio > CHECK_VS_CONVERSION
        print(f"{case:<20}{check[0] / 1e3:12.2f}{convert[0] / 1e3:12.2f}{ratio:8.3f} "
              f"{verdict(ratio, CHECK_VS_CONVERSION):<6}{check[1]:8.0f}{convert[1]:16.0f}")
    print(f"target: check <= {CHECK_VS_CONVERSION} x the conversion")
    return 1 if missed else 0


def verdict(value, limit):
    return "ok" if value <= limit else "MISSED"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    checks = definition_checks(sys.argv[1])
    if checks is not None:
        return checks
    medians = load(sys.argv[1])
    if not medians:
        sys.exit("no median aggregates found: run with --benchmark_repetitions > 1")
    missed = False
    cases = sorted({case for (_, case, _) in medians},
                   key=lambda c: (c != "task_info", c == "filter_spec",
                                  int(c.rsplit("_", 1)[1]) if c.startswith("tasks_map_") else 0))

    print("Time (median, microseconds) and ratios")
    print(f"{'case':<18}{'direction':<12}{'ours':>12}{'direct':>12}{'json':>12}"
          f"{'ours/direct':>16}{'ours/json':>11}")
    for case in cases:
        for direction in ("to_value", "from_value"):
            row = {k: medians.get((direction, case, k)) for k in ("ours", "direct", "json")}
            if not all(row.values()):
                continue
            vs_direct = row["ours"]["ns"] / row["direct"]["ns"]
            vs_json = row["ours"]["ns"] / row["json"]["ns"]
            d_limit = direct_limit(direction, case)
            j_limit = json_limit(case)
            d_verdict = "-" if d_limit is None else verdict(vs_direct, d_limit)
            missed |= d_verdict == "MISSED" or vs_json > j_limit
            print(f"{case:<18}{direction:<12}"
                  + "".join(f"{row[k]['ns'] / 1e3:12.2f}" for k in ("ours", "direct", "json"))
                  + f"{vs_direct:9.3f} {d_verdict:<6}"
                  + f"{vs_json:7.3f} {verdict(vs_json, j_limit)}")

    print()
    print("Allocations per conversion (median) and the converter's excess over the floor")
    print(f"{'case':<18}{'direction':<12}{'ours':>12}{'direct':>12}{'json':>12}"
          f"{'ours-direct':>13}{'per entry':>11}")
    for case in cases:
        for direction in ("to_value", "from_value"):
            row = {k: medians.get((direction, case, k)) for k in ("ours", "direct", "json")}
            if not all(row.values()):
                continue
            excess = row["ours"]["allocs"] - row["direct"]["allocs"]
            missed |= excess > ALLOCS_OVER_DIRECT
            print(f"{case:<18}{direction:<12}"
                  + "".join(f"{row[k]['allocs']:12.0f}" for k in ("ours", "direct", "json"))
                  + f"{excess:13.0f}{excess / row['ours']['entries']:11.2f} "
                  + verdict(excess, ALLOCS_OVER_DIRECT))

    print()
    print("Growth of the time per map entry")
    print(f"{'direction':<12}{'kind':<8}"
          + "".join(f"{'ns/entry ' + str(n):>17}" for n in MAP_SIZES)
          + f"{'100k/100':>10}{'10k/1k':>9}")
    for direction in ("to_value", "from_value"):
        growth = {}
        for kind in ("ours", "direct", "json"):
            runs = [medians.get((direction, f"tasks_map_{n}", kind)) for n in MAP_SIZES]
            if not all(runs):
                continue
            per_entry = [run["ns"] / run["entries"] for run in runs]
            growth[kind] = (per_entry[3] / per_entry[0], per_entry[2] / per_entry[1])
            print(f"{direction:<12}{kind:<8}" + "".join(f"{p:17.1f}" for p in per_entry)
                  + f"{growth[kind][0]:10.3f}{growth[kind][1]:9.3f}")
        if "ours" in growth and "direct" in growth:
            relative = growth["ours"][0] / growth["direct"][0]
            missed |= relative > GROWTH_VS_DIRECT or growth["ours"][1] > GROWTH_10K_1K
            print(f"{direction:<12}ours 100k/100 over direct's: {relative:.3f} "
                  f"{verdict(relative, GROWTH_VS_DIRECT)} (target {GROWTH_VS_DIRECT}); "
                  f"ours 10k/1k: {growth['ours'][1]:.3f} "
                  f"{verdict(growth['ours'][1], GROWTH_10K_1K)} (target {GROWTH_10K_1K})")

    print()
    print(f"targets: ours/direct <= {SENDING_VS_DIRECT} sending, <= {RECEIVING_VS_DIRECT} "
          f"receiving ({', '.join(RECEIVING_CASES)}); ours/json <= {TIME_VS_JSON}, "
          f"<= {TIGHT_VS_JSON} for the task info and the maps; allocations <= direct's + "
          f"{ALLOCS_OVER_DIRECT}; growth 100k/100 <= {GROWTH_VS_DIRECT} x direct's, "
          f"growth 10k/1k <= {GROWTH_10K_1K}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
