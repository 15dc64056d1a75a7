#!/usr/bin/env bash
# The WebAssembly headless host under node plays every scenario: each expectation must hold, and
# each trace must equal the native host's byte for byte (same seed, script, pack and fresh store).
# Usage: sim_traces.sh NATIVE_SIM WASM_SIM_JS ASSETS SCENARIO_DIR
set -euo pipefail
native=$1 wasm=$2 assets=$3 scenarios=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
for script in "$scenarios"/*.sim; do
  name=$(basename "$script" .sim)
  expect=()
  [ -f "$scenarios/$name.expect" ] && expect=(--expect "$scenarios/$name.expect")
  mkdir -p "$work/$name/native" "$work/$name/wasm"
  ok=1
  "$native" --data "$work/$name/native/data" --assets "$assets" --screens "$work/$name/native/screens" \
    --trace "$work/$name/native.jsonl" "$script" >"$work/$name/native.out" 2>&1 ||
    { echo "FAIL $name: the native host exited $?"; ok=0; }
  node --no-experimental-fetch "$wasm" --data "$work/$name/wasm/data" --assets "$assets" \
    --screens "$work/$name/wasm/screens" --trace "$work/$name/wasm.jsonl" "${expect[@]}" "$script" \
    >"$work/$name/wasm.out" 2>&1 ||
    { echo "FAIL $name: the WebAssembly host exited $?"; tail -5 "$work/$name/wasm.out"; ok=0; }
  if [ $ok = 1 ] && ! cmp -s "$work/$name/native.jsonl" "$work/$name/wasm.jsonl"; then
    echo "FAIL $name: the traces differ"
    diff "$work/$name/native.jsonl" "$work/$name/wasm.jsonl" | head -6 || true
    ok=0
  fi
  if [ $ok = 1 ]; then
    echo "ok   $name ($(wc -l <"$work/$name/wasm.jsonl") trace lines, equal)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
