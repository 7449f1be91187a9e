# Sourced by ./run and ./test: makes sure the Debian packages the build needs are present.
PB_PACKAGES="cmake g++ pkg-config clang-format libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-noto-color-emoji fonts-noto-core fonts-dejavu-core fonts-quicksand libgles-dev libegl-dev libgl1-mesa-dri libglm-dev nlohmann-json3-dev libsqlite3-dev librecast-dev googletest libgtest-dev libbenchmark-dev xvfb xauth clang-14 libclang-rt-14-dev"

pb_ensure_packages() {
  local missing=""
  for p in $PB_PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing missing packages:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update && apt-get install -y $missing || { echo "apt-get failed" >&2; exit 2; }
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 2
  fi
}

# PB_JOBS caps the parallel build (several builds sharing one machine).
pb_jobs() { echo "${PB_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Every C++ file must match .clang-format; prints the ones that do not.
pb_check_format() {
  local bad
  bad="$(git ls-files '*.h' '*.cpp' 2>/dev/null | while read -r f; do
    [ -f "$f" ] || continue
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
  done)"
  if [ -n "$bad" ]; then
    echo "Unformatted files (run clang-format -i on them):" >&2
    echo "$bad" >&2
    return 1
  fi
  echo "Formatting: every file matches .clang-format"
}

# One line per fuzz target from the last fuzz test run: how many inputs it ran.
pb_fuzz_summary() {
  local log="build/fuzz/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 }
       /^stat::number_of_executed_units:/ { runs[name] = $2 }
       END { for (n in runs) printf "Fuzz %s: %d runs\n", n, runs[n] }' "$log" | sort
}
