#!/usr/bin/env bash
# Builds the fuzz targets with clang in a fresh folder of its own, build-fuzz/,
# and runs each for 60 seconds (or the seconds given as the first argument),
# starting from its seeds in fuzz/corpus/. A crash, a sanitizer finding, one
# input running over 10 s or memory over 2 GiB ends the script with a non-zero
# status; the input that did it is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
out="$root/build-fuzz"

rm -rf "$out"
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DQUELT_FUZZ=ON -DQUELT_WERROR=ON \
  -DBUILD_TESTING=OFF
cmake --build "$out" -j"$(nproc)" --target quelt_fuzz_catalogue quelt_fuzz_menu
mkdir -p "$out/artifacts"

for target in catalogue menu; do
  # The first folder gets the inputs the run finds; the seeds stay as they are.
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  # The whole shipped catalogue is a seed too: it is the one input that loads.
  [ "$target" = catalogue ] && cp Sections.txt "$corpus/shipped"
  log="$out/$target.log"
  echo "fuzzing $target for ${seconds} s (log: $log)"
  # Absolute paths only: the menu target works in a folder of its own.
  if ! "$out/quelt_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
       "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; the input is in $out/artifacts/" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb' "$log"
done
