# Set-up, build, run and test on Debian. Run as root, `make run` and
# `make test` install whatever Debian packages are missing; otherwise they
# print the apt-get line to run and stop.
#
# `make test` runs the tests of the normal build, then the same tests built
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then
# each fuzz target for FUZZ_SMOKE_TIME seconds (clang, build-fuzz/).
# `make bench` measures speed and start-up; `make fuzz` fuzzes for longer.
# `make package` makes the Debian package and checks it with lintian.

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Seconds per fuzz target: `make fuzz FUZZ_TIME=3600`; `make test` uses the
# short one.
FUZZ_TIME ?= 300
FUZZ_SMOKE_TIME ?= 30
# 0 lets libFuzzer pick a random seed; `make test` fixes one, so that a run
# fails for a regression rather than for the luck of the draw.
FUZZ_SEED ?= 0
FUZZERS := read_number_fuzz calculate_fuzz picture_fuzz scenario_file_fuzz site_file_fuzz batch_csv_fuzz isc_weather_fuzz csv_weather_fuzz isd_weather_fuzz site_kernel_fuzz runstream_fuzz

XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"
# Leaks in the system libraries under Qt are suppressed; a sanitizer report
# anywhere else fails the test.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools \
	libgtest-dev libgmock-dev libjpeg62-turbo-dev \
	xvfb xauth fonts-liberation2 fonts-dejavu-core appstream desktop-file-utils \
	libbenchmark-dev clang-14 libclang-rt-14-dev valgrind time \
	libcli11-dev nlohmann-json3-dev libtomlplusplus-dev libcsv-dev \
	qt6-charts-dev qt6-svg-dev libqt6opengl6-dev help2man \
	dpkg-dev file lintian libhwy-dev poppler-utils \
	qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools

.PHONY: all deps build run test sanitize fuzz-build fuzz bench package clean \
	$(addprefix fuzz-run-,$(FUZZERS))

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" = 0 ]; then \
			apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
		else \
			echo "Missing packages. Install them with:"; \
			echo "  sudo apt-get install -y$$missing"; \
			exit 1; \
		fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/app/veltrane

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j$(JOBS)
	$(MAKE) sanitize
	$(MAKE) fuzz FUZZ_TIME=$(FUZZ_SMOKE_TIME) FUZZ_SEED=1

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELTRANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) $(XVFB) ctest --output-on-failure -j$(JOBS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_COMPILER=clang++-14 -DVELTRANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target veltrane_fuzzers

# Each target starts from its seeds and the inputs that once broke the
# program, and grows its own corpus in $(FUZZ_BUILD)/corpus. A crash stops
# the run and leaves the input in $(FUZZ_BUILD)/artifacts: add it to
# fuzz/regressions/<target>/ with the fix. A fuzzer keeps one core busy for
# its time, so they run JOBS at a time, each one's lines printed together
# when it ends.
fuzz: fuzz-build
	$(MAKE) --no-print-directory -j$(JOBS) -Otarget $(addprefix fuzz-run-,$(FUZZERS))

$(addprefix fuzz-run-,$(FUZZERS)): fuzz-run-%:
	@f=$*; \
	mkdir -p $(FUZZ_BUILD)/corpus/$$f $(FUZZ_BUILD)/artifacts; \
	inputs="fuzz/corpus/$$f"; \
	[ -d fuzz/regressions/$$f ] && inputs="$$inputs fuzz/regressions/$$f"; \
	dict=""; \
	[ -f fuzz/$$f.dict ] && dict="-dict=fuzz/$$f.dict"; \
	echo "Fuzzing $$f for $(FUZZ_TIME) s"; \
	$(FUZZ_BUILD)/fuzz/$$f -max_total_time=$(FUZZ_TIME) -seed=$(FUZZ_SEED) -timeout=10 -print_final_stats=1 \
		-artifact_prefix=$(FUZZ_BUILD)/artifacts/$$f- $$dict \
		$(FUZZ_BUILD)/corpus/$$f $$inputs 2>$(FUZZ_BUILD)/$$f.log \
		|| { tail -n 60 $(FUZZ_BUILD)/$$f.log; exit 1; }; \
	grep -E '^(stat::number_of_executed_units|Done)' $(FUZZ_BUILD)/$$f.log

bench: build
	$(BUILD)/bench/veltrane_bench
	$(BUILD)/bench/screening_figures
	$(BUILD)/bench/site_kernel_bench
	$(BUILD)/bench/site_figures
	$(BUILD)/bench/map_figures
	bench/batch.sh $(BUILD)
	bench/startup.sh $(BUILD)

# The Debian package veltrane_VERSION_ARCH.deb in $(BUILD), checked by lintian.
package: build
	rm -f $(BUILD)/veltrane_*.deb
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error,warning $(BUILD)/veltrane_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
