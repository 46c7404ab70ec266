#!/usr/bin/env bash
# Runs one compile or link step of the build. When MORVESSA_TIMING_LOG names a file (set by
# `tools/build --timing`), the step's CPU seconds (user + system of the compiler or linker and
# everything it waited for) and its peak memory (the largest resident set of any of its processes,
# in kB, where /usr/bin/time is installed) are appended there with the file it wrote, so a whole
# build can be added up per target and per unit. Otherwise the step is run as it is.
if [ -z "${MORVESSA_TIMING_LOG:-}" ]; then
    exec "$@"
fi
out=""
prev=""
for arg in "$@"; do
    [ "$prev" = "-o" ] && out="$arg"
    prev="$arg"
done
peak="-"
if [ -x /usr/bin/time ]; then
    rss="$(mktemp)"
    /usr/bin/time -f %M -o "$rss" "$@"
    status=$?
    # time writes a note of its own before the figure when the step failed: the last line holds it.
    peak="$(tail -n 1 "$rss")"
    rm -f "$rss"
else
    "$@"
    status=$?
fi
# `times` prints the shell's own user/system times, then those of its finished children; it must
# run in this shell (a command substitution would report the subshell's children: none).
record="$(mktemp)"
times >"$record"
children="$(sed -n 2p "$record")"
rm -f "$record"
seconds() { # 1m2.345s -> 62.345
    local v="$1" m="${1%%m*}" s
    s="${v#*m}"
    s="${s%s}"
    awk -v m="$m" -v s="$s" 'BEGIN { printf "%.3f", m * 60 + s }'
}
user="$(seconds "${children%% *}")"
sys="$(seconds "${children##* }")"
awk -v u="$user" -v s="$sys" -v o="$out" -v p="$peak" 'BEGIN { printf "%.3f\t%s\t%s\n", u + s, o, p }' >>"$MORVESSA_TIMING_LOG"
exit $status
