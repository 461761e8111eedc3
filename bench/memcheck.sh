#!/bin/sh
# Runs the program's start-up and exit (startup_harness) under valgrind's
# memcheck and fails on any memory error or definite leak that the
# suppressions for the system libraries do not cover. Needs an X display:
# `make test` runs ctest under Xvfb.
#   memcheck.sh <path to startup_harness>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec valgrind --quiet --error-exitcode=1 --child-silent-after-fork=no \
	--leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
	--num-callers=40 --suppressions="$here/../tests/sanitizers/valgrind.supp" \
	"$1"
