#!/bin/sh
# Rows per second and peak memory of veltrane-cli batch for a tenth of a
# million rows and for a million: the memory must not grow with the rows.
# Usage: bench/batch.sh BUILD_DIR
set -eu
build=${1:-build}
cli="$build/cli/veltrane-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rows cycle through the classes, distances and stack heights.
make_rows() {
    awk -v n="$1" 'BEGIN {
        print "emission,stack-height,stack-diameter,exit-velocity,gas-temperature,wind-speed,class,air-temperature,downwind,crosswind"
        split("A B C D E F", classes, " ")
        for (i = 0; i < n; i++)
            printf "100,%d,1,10,150,%.1f,%s,20,%d,%d\n", 20 + i % 181, 1 + (i % 9) * 0.5, classes[i % 6 + 1], 100 + (i * 37) % 20000, (i % 21) * 10 - 100
    }' > "$2"
}

printf '| Rows | Time | Rows per second | Peak RSS |\n|---|---|---|---|\n'
for rows in 100000 1000000; do
    make_rows "$rows" "$work/rows.csv"
    /usr/bin/time -f '%e %M' -o "$work/time" "$cli" batch "$work/rows.csv" --format csv -o "$work/out.csv"
    read -r seconds kib < "$work/time"
    awk -v r="$rows" -v s="$seconds" -v k="$kib" \
        'BEGIN { printf "| %d | %.1f s | %.0f | %.1f MiB |\n", r, s, r / s, k / 1024 }'
done
