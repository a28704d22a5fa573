#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UBSan into build-fuzz/, then runs each one for the given number of seconds,
# seeded from the shipped corpus and the saved-state fixture. Inputs that
# reach new code are kept in build-fuzz/corpus/ for the next run; an input
# that fails is written to build-fuzz/findings/ and fails the script.
#   tools/fuzz.sh                   15 s per target (the test run's pass)
#   tools/fuzz.sh 600               ten minutes per target
#   tools/fuzz.sh 600 cloud_values  only the targets named
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(content_loader reference_document saved_state cloud_values)

out=build-fuzz
# UBSan's function check is left out: clang 14 cannot emit it in coroutines.
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if ! grep -qs -- "CMAKE_CXX_FLAGS:STRING=$flags\$" "$out/CMakeCache.txt"; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
    -DTALVORIN_BUILD_TESTS=OFF -DTALVORIN_BUILD_BENCHMARKS=OFF -DTALVORIN_BUILD_FUZZERS=ON >/dev/null
fi
find "$out" -path '*_autogen/timestamp' -delete
cmake --build "$out" --target "${targets[@]/%/_fuzzer}"

# Seeds: each asset behind the byte that picks it, reference bodies behind
# their account number, the saved-state fixture, and that state in the forms
# of the document store and of the callable functions.
rm -rf "$out/seeds"
python3 - "$out/seeds" <<'PY'
import json, pathlib, re, sys
seeds = pathlib.Path(sys.argv[1])
for target in ("content_loader", "reference_document", "saved_state", "cloud_values"):
    (seeds / target).mkdir(parents=True)
assets = ["content_items.jsonl", "exercises_starter.json", "financial_statements_starter.json",
          "practice_items.jsonl", "sections.jsonl", "test_items.jsonl", "text_items.jsonl"]
for folder in ("assets/content", "tests/content/fixtures/valid", "tests/content/fixtures/missing_asset"):
    for index, name in enumerate(assets):
        path = pathlib.Path(folder) / name
        if path.exists():
            (seeds / "content_loader" / f"{folder.replace('/', '_')}_{name}").write_bytes(bytes([index]) + path.read_bytes())
count = 0
for name in ("content_items.jsonl", "text_items.jsonl"):
    for line in pathlib.Path("assets/content", name).read_text(encoding="utf-8").splitlines():
        record = json.loads(line)
        if isinstance(record.get("body"), str):
            count += 1
            text = (record.get("reference") or "") + "\n" + record["body"]
            (seeds / "reference_document" / f"{count}").write_text(text, encoding="utf-8")
header = pathlib.Path("tests/state/state_fixtures.h").read_text(encoding="utf-8")
declaration = re.search(r"fullStateText\s*=(.*?);", header, re.S).group(1)
state_text = "".join(re.findall(r'R"\((.*?)\)"', declaration, re.S))
(seeds / "saved_state" / "full_state").write_text(state_text, encoding="utf-8")
state = json.loads(state_text)
def typed(value):
    if value is None: return {"nullValue": None}
    if isinstance(value, bool): return {"booleanValue": value}
    if isinstance(value, int): return {"integerValue": str(value)}
    if isinstance(value, float): return {"doubleValue": value}
    if isinstance(value, str): return {"stringValue": value}
    if isinstance(value, list): return {"arrayValue": {"values": [typed(v) for v in value]}}
    return {"mapValue": {"fields": {k: typed(v) for k, v in value.items()}}}
(seeds / "cloud_values" / "document").write_text(json.dumps(typed(state)["mapValue"]["fields"]), encoding="utf-8")
(seeds / "cloud_values" / "callable").write_text(json.dumps({"result": state, "count": {
    "@type": "type.googleapis.com/google.protobuf.Int64Value", "value": "9007199254740993"}}), encoding="utf-8")
PY

status=0
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus" "$out/findings"
  log="$out/$target.log"
  if ! "$out/bin/${target}_fuzzer" "$corpus" "$out/seeds/$target" -max_total_time="$seconds" -max_len=65536 \
      -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$out/findings/$target-" >"$log" 2>&1; then
    echo "fuzz: $target failed, see $log and $out/findings/" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || echo '?')
  echo "fuzz: $target: ${seconds} s, $runs runs, $coverage"
done
exit "$status"
