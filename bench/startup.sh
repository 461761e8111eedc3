#!/bin/bash
# Start-up time and peak memory of the program (startup_harness: the four
# windows, up to the first paint of the main window) beside one empty Qt
# window (minimal_window) and beside one window with a label (text_window),
# run in turn several times each. Prints the medians, the program's ratios to
# the empty window against the goals (time at most 1.2 x, memory at most
# 1.15 x) and to the text window (what text alone costs), and whether start-up
# decodes either picture, which it should leave to the first showing of its
# window. Then veltrane-cli's start-up beside a program linked to Qt Core
# alone that prints a number (core_number): the goal is that a command that
# draws nothing (`veltrane-cli point`) starts within 1.3 x of it.
#   startup.sh <build dir> [runs, default 15]
# Needs GNU time (/usr/bin/time); without a display it starts Xvfb itself.
# With valgrind it also counts the instructions of each start-up.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${2:-15}
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
	exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

harness=$build/bench/startup_harness
minimal=$build/bench/minimal_window
text=$build/bench/text_window
core=$build/bench/core_number
cli=$build/cli/veltrane-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: appends the wall time in ms and the peak RSS in KiB to $2.
measure() {
	local start end
	start=$EPOCHREALTIME
	/usr/bin/time -f %M -o "$work/rss" "$1" 2>/dev/null
	end=$EPOCHREALTIME
	awk -v s="$start" -v e="$end" -v rss="$(cat "$work/rss")" 'BEGIN { print (e - s) * 1000, rss }' >>"$2"
}

median() {
	sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Warm the page cache and the font cache first.
"$minimal" 2>/dev/null
"$text" 2>/dev/null
"$harness" 2>/dev/null
for ((i = 0; i < runs; i++)); do
	measure "$minimal" "$work/minimal"
	measure "$text" "$work/text"
	measure "$harness" "$work/harness"
done

minimal_ms=$(cut -d' ' -f1 "$work/minimal" | median)
harness_ms=$(cut -d' ' -f1 "$work/harness" | median)
minimal_kb=$(cut -d' ' -f2 "$work/minimal" | median)
harness_kb=$(cut -d' ' -f2 "$work/harness" | median)
text_ms=$(cut -d' ' -f1 "$work/text" | median)
text_kb=$(cut -d' ' -f2 "$work/text" | median)
calc() { awk "BEGIN { print $1 }"; }
time_ratio=$(calc "$harness_ms / $minimal_ms")
rss_ratio=$(calc "$harness_kb / $minimal_kb")
verdict() { [ "$(calc "$1 <= $2")" = 1 ] && echo met || echo MISSED; }

printf 'start-up, median of %d runs   wall time   peak RSS\n' "$runs"
printf '  empty window               %7.1f ms  %7.1f MiB\n' "$minimal_ms" "$(calc "$minimal_kb / 1024")"
printf '  window with a label        %7.1f ms  %7.1f MiB\n' "$text_ms" "$(calc "$text_kb / 1024")"
printf '  program                    %7.1f ms  %7.1f MiB\n' "$harness_ms" "$(calc "$harness_kb / 1024")"
printf '  program / empty window     %7.3f     %7.3f\n' "$time_ratio" "$rss_ratio"
printf '  program / window w. label  %7.3f     %7.3f\n' "$(calc "$harness_ms / $text_ms")" "$(calc "$harness_kb / $text_kb")"
printf '  goal <= 1.2 / <= 1.15      %7s     %7s\n' "$(verdict "$time_ratio" 1.2)" "$(verdict "$rss_ratio" 1.15)"

# The symbols that the dynamic linker binds for the program on their first
# call show whether start-up reached the JPEG decoder or the loading of the
# bitmap (Qt itself loads other pixmaps for its style).
LD_DEBUG=bindings "$harness" 2>"$work/bindings" >/dev/null
called() { grep -q "binding file $harness \[0\].*symbol \`$1'" "$work/bindings"; }
report() { if called "$2"; then echo "  start-up decodes $1: too early"; else echo "  start-up does not decode $1"; fi; }
report "the JPEG table (jpeg_read_header)" jpeg_read_header
report "the bitmap (QPixmap(QString))" _ZN7QPixmapC1ERK7QStringPKc6QFlagsIN2Qt19ImageConversionFlagEE

# veltrane-cli: a point of the reference stack, which prints one number as
# core_number does, and the same run drawing its picture (the module with Qt
# Widgets, Charts and SVG loaded). Wall times are medians of runs taken in
# turn; the counts beside them do not depend on how busy the machine is: the
# instructions of the whole process, from the dynamic linker's first to the
# exit (callgrind), and the shared libraries the dynamic linker loaded.
point=("$cli" point --emission 100 --stack-height 50 --stack-diameter 1 --exit-velocity 10
	--gas-temperature 150 --wind-speed 5 --class D --air-temperature 20 --downwind 1000)
plot=("$cli" profile --emission 100 --stack-height 50 --stack-diameter 1 --exit-velocity 10
	--gas-temperature 150 --wind-speed 5 --class D --air-temperature 20 --plot "$work/profile.svg")
wall() {
	local start end
	start=$EPOCHREALTIME
	"$@" >/dev/null 2>&1
	end=$EPOCHREALTIME
	awk -v s="$start" -v e="$end" 'BEGIN { print (e - s) * 1000 }'
}
# "n/a" when valgrind is missing or cannot run the program to its end
# (valgrind 3.19 stops at the RDTSCP that libhwy's start-up executes).
instructions() {
	if command -v valgrind >/dev/null &&
		valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" "$@" >/dev/null 2>&1; then
		awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind"
	else
		echo n/a
	fi
}
libraries() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'generating link map'; }

"$core" >/dev/null
"${point[@]}" >/dev/null
cli_runs=$((runs * 4))
for ((i = 0; i < cli_runs; i++)); do
	wall "$core" >>"$work/core"
	wall "${point[@]}" >>"$work/point"
	wall "${plot[@]}" >>"$work/plot"
done
core_ms=$(median <"$work/core")
point_ms=$(median <"$work/point")
plot_ms=$(median <"$work/plot")
core_ir=$(instructions "$core")
point_ir=$(instructions "${point[@]}")
plot_ir=$(instructions "${plot[@]}")
cli_ratio=$(calc "$point_ms / $core_ms")

printf '\nveltrane-cli, median of %d runs   wall time   instructions   libraries\n' "$cli_runs"
printf '  Qt Core program (a number)   %7.1f ms  %12s  %10d\n' "$core_ms" "$core_ir" "$(libraries "$core")"
printf '  point                        %7.1f ms  %12s  %10d\n' "$point_ms" "$point_ir" "$(libraries "${point[@]}")"
printf '  profile --plot (SVG)         %7.1f ms  %12s  %10d\n' "$plot_ms" "$plot_ir" "$(libraries "${plot[@]}")"
ir_ratio=n/a
[ "$core_ir" != n/a ] && [ "$point_ir" != n/a ] && ir_ratio=$(calc "$point_ir / $core_ir")
printf '  point / Qt Core program      %7.3f     %12s\n' "$cli_ratio" "$ir_ratio"
printf '  goal <= 1.3                  %7s\n' "$(verdict "$cli_ratio" 1.3)"
