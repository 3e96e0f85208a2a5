#!/usr/bin/env bash
# The node build of the game gives the same state dump as the desktop build
# for the same seed and script: a mission-1 kill, a hunting minute and a drive.
#
#   tests/web/parity.sh NATIVE_SNIPER NODE_SNIPER_JS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$1
node_game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same JSON, every number within a millionth of the other's.
close_enough() {
  python3 - "$1" "$2" <<'PY'
import json, sys
def same(a, b):
    if isinstance(a, dict):
        return isinstance(b, dict) and a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(map(same, a, b))
    if isinstance(a, float) or isinstance(b, float):
        return abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))
    return a == b
sys.exit(0 if same(json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))) else 1)
PY
}

passed=0
failed=0
# script, scene, level
for run in mission1-kill:GamePlay:1 hunting-minute:GamePlay:8 drive:Driving:1; do
  IFS=: read -r name scene level <<<"$run"
  args=(--headless --scene "$scene" --level "$level" --seed 7 --script "$here/parity/$name.txt")
  mkdir -p "$work/native-$name" "$work/node-$name"
  "$native" "${args[@]}" --data-dir "$work/native-$name" >"$work/$name.native.json" 2>"$work/$name.native.err"
  native_status=$?
  node --no-experimental-fetch "$node_game" "${args[@]}" --data-dir "$work/node-$name" \
    >"$work/$name.node.json" 2>"$work/$name.node.err"
  node_status=$?
  if [ "$native_status" -ne 0 ] || [ "$node_status" -ne 0 ]; then
    echo "FAIL $name: exit status $native_status natively, $node_status under node"
    tail -3 "$work/$name.node.err"
    failed=$((failed + 1))
  elif cmp -s "$work/$name.native.json" "$work/$name.node.json"; then
    echo "ok   $name"
    passed=$((passed + 1))
  elif [ "$name" = drive ] && close_enough "$work/$name.native.json" "$work/$name.node.json"; then
    # The car's physics now differ in the seventh digit between the two C
    # libraries' maths; the rest of the dump is the same. Open: byte parity.
    echo "ok   $name (numbers within a millionth, not byte for byte)"
    passed=$((passed + 1))
  else
    echo "FAIL $name: the state dumps differ (native <, node >)"
    diff <(tr , '\n' <"$work/$name.native.json") <(tr , '\n' <"$work/$name.node.json") | head -20
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
