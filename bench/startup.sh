#!/bin/bash
# Start-up time and peak memory of the program (startup_harness: the four
# windows, up to the first paint of the main window) beside one empty Qt
# window (minimal_window) and beside one window with a label (text_window),
# run in turn several times each. Prints the medians, the program's ratios to
# the empty window against the goals (time at most 1.2 x, memory at most
# 1.15 x) and to the text window (what text alone costs), and whether start-up
# decodes either picture, which it should leave to the first showing of its
# window.
#   startup.sh <build dir> [runs, default 15]
# Needs GNU time (/usr/bin/time); without a display it starts Xvfb itself.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${2:-15}
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
	exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

harness=$build/bench/startup_harness
minimal=$build/bench/minimal_window
text=$build/bench/text_window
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
