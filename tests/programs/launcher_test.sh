#!/usr/bin/env bash
# The Tramel program hands every command line that needs windows to Tramel-windows beside it, with the
# same arguments, and says why when that program is not there. Usage: launcher_test.sh TRAMEL_BINARY
set -u
tramel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$tramel" "$work/Tramel"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# No window program beside it: a start-up error with the reason, not a crash or a silent end.
"$work/Tramel" "$work/a.trc" /config 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "without the window program the exit status is $status, not 2"
grep -q "Tramel-windows" "$work/err" || fail "the missing window program is not named: $(cat "$work/err")"

# A stand-in window program shows what it was given: every argument, unchanged, and its exit status.
cat > "$work/Tramel-windows" <<'STAND_IN'
#!/bin/sh
printf '%s\n' "$@" > "$(dirname "$0")/given"
exit 7
STAND_IN
chmod +x "$work/Tramel-windows"
"$work/Tramel" "$work/my file.trc" /config /testmode 2>"$work/err"
status=$?
[ "$status" -eq 7 ] || fail "the window program's exit status came back as $status: $(cat "$work/err")"
printf '%s\n' "$work/my file.trc" /config /testmode > "$work/expected"
cmp -s "$work/expected" "$work/given" || fail "the window program was given: $(cat "$work/given" 2>/dev/null)"

# Help and usage errors are answered without the window program.
rm -f "$work/given"
"$work/Tramel" --help > "$work/out" || fail "--help failed"
grep -q "/import URL" "$work/out" || fail "--help does not print the command line"
"$work/Tramel" /bogus 2>/dev/null
[ $? -eq 2 ] || fail "an unknown switch does not end with status 2"
[ ! -e "$work/given" ] || fail "help or a usage error started the window program"

[ "$failures" -eq 0 ] && echo "launcher: all cases passed"
exit "$failures"
