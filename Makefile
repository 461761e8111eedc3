# Set-up, build, run and test on Debian. Run as root, `make run` and
# `make test` install whatever Debian packages are missing; otherwise they
# print the apt-get line to run and stop.

BUILD ?= build
JOBS ?= $(shell nproc)

PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools \
	libgtest-dev libgmock-dev libjpeg62-turbo-dev \
	xvfb xauth fonts-liberation2 fonts-dejavu-core

.PHONY: all deps build run test clean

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
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
