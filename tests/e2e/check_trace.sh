#!/usr/bin/env bash
# Runs the program on a script and checks its trace against an expectation file:
# each plain line must appear, in this order; a line "!TEXT" must appear nowhere;
# "exit N" (first line) expects that exit status; "stderr TEXT" expects TEXT in the errors.
# usage: check_trace.sh PROGRAM SCRIPT EXPECT [program options...]
set -u
program=$1 script=$2 expect=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --headless --script "$script" --trace "$work/trace" --data "$work/data" "$@" \
  2>"$work/stderr"
status=$?
want_status=0
pos=0
fail() { echo "FAIL: $*"; echo "--- trace ($work/trace) ---"; cat "$work/trace"; echo "--- stderr ---"; cat "$work/stderr"; exit 1; }
mapfile -t trace <"$work/trace"
while IFS= read -r want || [ -n "$want" ]; do
  case "$want" in
    '' | '#'*) continue ;;
    'exit '*) want_status=${want#exit } ;;
    'stderr '*) grep -qF -- "${want#stderr }" "$work/stderr" || fail "stderr lacks: ${want#stderr }" ;;
    '!'*) for line in "${trace[@]}"; do [ "$line" != "${want#!}" ] || fail "unexpected line: ${want#!}"; done ;;
    *)
      found=0
      while [ "$pos" -lt "${#trace[@]}" ]; do
        line=${trace[$pos]}
        pos=$((pos + 1))
        if [ "$line" = "$want" ]; then found=1; break; fi
      done
      [ "$found" = 1 ] || fail "missing (in order): $want"
      ;;
  esac
done <"$expect"
[ "$status" = "$want_status" ] || fail "exit status $status, expected $want_status"
echo "ok: $(basename "$script")"
