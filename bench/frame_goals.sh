#!/usr/bin/env bash
# Measures every frame-pacing goal with the release game in a virtual X
# display on the software rasteriser, one run per figure (the two at-rest
# figures once per --runs, to show their spread), and prints a table.
#
#   bench/frame_goals.sh [--runs N] [--keep DIR]
#
# LP_NUM_THREADS defaults to 2 (the smallest machines); figures depend on the
# core count, which the table states. Needs xvfb-run and python3.
set -euo pipefail

runs=3
keep=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) echo "frame_goals.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "frame_goals.sh: --runs wants a positive count" >&2; exit 2; }

root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/release/pocket-bistro"
if [[ ! -x "$game" ]]; then
    echo "frame_goals.sh: build the release game first (cmake --preset release && cmake --build --preset release)" >&2
    exit 2
fi
command -v xvfb-run >/dev/null || { echo "frame_goals.sh: xvfb-run is missing" >&2; exit 2; }
command -v python3 >/dev/null || { echo "frame_goals.sh: python3 is missing" >&2; exit 2; }

export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    work="$(cd "$keep" && pwd)"
else
    work="$(mktemp -d "${TMPDIR:-/tmp}/frame-goals.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
fi

# A returning player (first-time tutorials done) on day one: the hub and the
# kitchen as most sessions see them, with no tutorial finger moving.
fresh_data() {
    rm -rf "$1" && mkdir -p "$1"
    python3 - "$1/settings.db" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT)")
db.executemany("INSERT INTO kv VALUES(?, 0, ?, NULL, NULL)",
               [("TutorialGameIndex", 8), ("TutorialStartMenuIndex", 3)])
db.commit()
EOF
}

# run NAME WxH SCRIPT [VAR=VALUE...]: one windowed run, its frame report in NAME.json.
run() {
    local name="$1" size="$2" script="$3"
    shift 3
    fresh_data "$work/$name.data"
    printf '%b' "$script" > "$work/$name.txt"
    if ! env "$@" xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --data-dir "$work/$name.data" \
        --window "$size" --dev-keys --script "$work/$name.txt" --frame-report "$work/$name.json" \
        > "$work/$name.log" 2>&1; then
        echo "frame_goals.sh: run $name failed; see $work/$name.log" >&2
        keep=1
        trap - EXIT
        exit 1
    fi
    echo "  $name done" >&2
}

echo "measuring (about $((runs * 35 + 60)) s) ..." >&2
rest_hub=() rest_kitchen=()
for i in $(seq 1 "$runs"); do
    # Sits in the hub, then in a fresh kitchen level, touching nothing; the
    # run ends in the scene measured, so its stretch holds only rest.
    run "hub-rest-$i" 540x960 'wait 15\nquit\n'
    run "kitchen-rest-$i" 540x960 'wait 3\ntap-object StartGameButton\nwait 15\nquit\n'
    rest_hub+=("$work/hub-rest-$i.json")
    rest_kitchen+=("$work/kitchen-rest-$i.json")
done
trip='wait 4\ntap-object StartGameButton\nwait 5\nkey K\nwait 2\ntap-object NoThanksButton\nwait 5\nquit\n'
run trip-540 540x960 "$trip"
run trip-1080 1080x1920 "$trip"
both='wait 6\ntap-object StartGameButton\nwait 7\nquit\n'
run uncapped-540 540x960 "$both" PB_UNCAPPED=1
run full-redraw-1080 1080x1920 "$both" PB_FULL_REDRAW=1

python3 - "$work" "$runs" <<'EOF'
import json, os, sys
work, runs = sys.argv[1], int(sys.argv[2])
HUB, KITCHEN = 1, 2

def load(name):
    with open(os.path.join(work, name + ".json")) as f:
        return json.load(f)

def stretches(report, scene):
    return [s for s in report["scenes"] if s["scene"] == scene]

def last(report, scene):
    return stretches(report, scene)[-1]

def spread(values, fmt):
    lo, hi = min(values), max(values)
    return fmt.format(lo) if len(values) == 1 else (fmt + " to " + fmt).format(lo, hi)

rows = []
def row(goal, figure, ok):
    rows.append((goal, figure, "met" if ok else "NOT met"))

hub = [load(f"hub-rest-{i}") for i in range(1, runs + 1)]
kit = [load(f"kitchen-rest-{i}") for i in range(1, runs + 1)]
hub_cores = [last(r, HUB)["coresAfterSettling"] for r in hub]
kit_cores = [last(r, KITCHEN)["coresAfterSettling"] for r in kit]
row("hub at rest 540x960 < 0.15 core", spread(hub_cores, "{:.3f}") + f" core ({runs} runs)",
    max(hub_cores) < 0.15)
row("kitchen at rest 540x960 < 0.3 core", spread(kit_cores, "{:.3f}") + f" core ({runs} runs)",
    max(kit_cores) < 0.3)

def fps(report, stretch):
    # Frames per second after the stretch's first second; a frame held back or
    # unchanged still runs the game on the clock, and drawn ones are counted apart.
    rows = report["perFrame"]["rows"][stretch["fromFrame"]:stretch["fromFrame"] + stretch["frames"]]
    rows = [r for r in rows if r[0] - rows[0][0] >= 1000.0]
    wall = (rows[-1][0] - rows[0][0]) / 1000.0 if len(rows) > 1 else 0.0
    if wall <= 0:
        return 0.0, 0.0
    return (len(rows) - 1) / wall, sum(r[3] for r in rows[1:]) / wall

unc = load("uncapped-540")
(uh, uhd), (uk, ukd) = fps(unc, last(unc, HUB)), fps(unc, last(unc, KITCHEN))
row("uncapped 540x960 >= 120 fps (hub / kitchen)",
    f"{uh:.0f} / {uk:.0f} fps (drawn {uhd:.0f} / {ukd:.0f} a second)", min(uh, uk) >= 120)

full = load("full-redraw-1080")
fh, fk = last(full, HUB), last(full, KITCHEN)
ph, pk = fh["workMs"]["p50"], fk["workMs"]["p50"]
row("full redraw 1080x1920 60 fps (hub / kitchen p50)", f"{ph:.1f} / {pk:.1f} ms ({1000/ph:.0f} / {1000/pk:.0f} fps)",
    max(ph, pk) <= 1000.0 / 60.0)

for size in ("540", "1080"):
    t = load(f"trip-{size}")
    parts = [s for s in t["scenes"] if s["scene"] in (HUB, KITCHEN)]
    firsts = [s["firstSecondWorstMs"] for s in parts]
    names = "/".join("hub" if s["scene"] == HUB else "kitchen" for s in parts)
    # Worst frame anywhere after the first change (the win panel included).
    worst = max(max(s["workMs"]["worst"], s["intervalMs"]["worst"]) for s in parts)
    row(f"worst frame, first second after each change {size} (<= 33 ms)",
        f"{names}: " + " / ".join(f"{v:.1f}" for v in firsts) + f" ms; whole trip {worst:.1f} ms",
        max(firsts) <= 33.0 and worst <= 33.0)

starts = [r["startupSeconds"] for r in hub]
row("start -> first drawn frame 540x960 <= 0.25 s", spread(starts, "{:.3f}") + " s", max(starts) <= 0.25)
rss = [r["maxRssMb"] for r in hub] + [load(f"trip-{s}")["maxRssMb"] for s in ("540", "1080")]
rows.append(("peak resident memory (540 rest runs, both trips)", spread(rss, "{:.0f}") + " MiB", "-"))

m = hub[0]["machine"]
print(f"machine: {m['cores']} cores, LP_NUM_THREADS={m['LP_NUM_THREADS']}, pacing {hub[0]['pacing']} "
      f"at {hub[0]['frameRate']} fps")
w0 = max(len(r[0]) for r in rows)
w1 = max(len(r[1]) for r in rows)
print(f"{'goal':<{w0}}  {'measured':<{w1}}  status")
for g, f, s in rows:
    print(f"{g:<{w0}}  {f:<{w1}}  {s}")
print("all goals met" if all(s in ("met", "-") for _, _, s in rows) else "some goals NOT met")
EOF
if [[ -n "$keep" ]]; then echo "reports kept in $work" >&2; fi
