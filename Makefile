# Thin wrapper over CMake. Every target first installs the Debian packages the
# build needs when any is missing.
PACKAGES := cmake g++ pkg-config libbullet-dev libsdl2-dev libepoxy-dev nlohmann-json3-dev \
            libstb-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev \
            libgl1-mesa-dri libegl1 libcli11-dev libcairo2-dev
JOBS ?= $(shell nproc)
SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS := -DSANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_FLAGS :=
endif
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
RUNNER_ARGS ?=

.PHONY: all deps configure play test bench clean
all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

play: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target runner
	./$(BUILD_DIR)/runner $(RUNNER_ARGS)

test: all
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf build build-sanitize
