# Thin wrapper over CMake. Every target first installs the Debian packages the
# build needs when any is missing.
PACKAGES := cmake g++ pkg-config libbullet-dev libsdl2-dev libepoxy-dev nlohmann-json3-dev \
            libstb-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev \
            libgl1-mesa-dri libegl1 libcli11-dev libcairo2-dev clang libfuzzer-14-dev python3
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

# The fuzzers: clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build of their own. Each runs FUZZ_SECONDS
# (JOBS of them at once) on its seeds (fuzz/corpus/<name>) and on what it found
# before ($(FUZZ_DIR)/corpus/<name>), its output in $(FUZZ_DIR)/fuzz_<name>.log;
# a finding stops it and is kept in $(FUZZ_DIR)/findings.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS := SaveFile DataFile InputFile

# The browser build: emscripten, and SDL2 and Bullet built from Debian's
# source packages into $(WEB_DIR)/deps once (web/build-deps.sh).
WEB_DIR ?= build-web
WEB_PACKAGES := emscripten dpkg-dev cmake python3 nlohmann-json3-dev libstb-dev fonts-dejavu-core chromium \
                fonttools brotli
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
# Emscripten's tools find Debian's node modules (acorn) here under any node.
EMENV := NODE_PATH=/usr/share/nodejs

.PHONY: all deps configure play test bench fuzz clean deps-web web test-web serve-web
all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

deps-web:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"

web: deps-web
	$(EMENV) JOBS=$(JOBS) web/build-deps.sh $(WEB_DIR)/deps
	@[ -f $(WEB_DIR)/CMakeCache.txt ] || $(EMENV) emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release \
	  -DWEB_DEPS_PREFIX=$(abspath $(WEB_DIR))/deps/prefix
	$(EMENV) cmake --build $(WEB_DIR) -j $(JOBS) --target runner_site

test-web: web
	python3 tests/web/BrowserTest.py $(WEB_DIR)/site --screenshot $(WEB_DIR)/browser-test.png

serve-web: web
	python3 web/serve.py $(WEB_DIR)/site --host $(WEB_HOST) --port $(WEB_PORT)

configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

play: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target runner
	./$(BUILD_DIR)/runner $(RUNNER_ARGS)

test: all
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# BEFORE: an older build's runner, timed side by side with this one.
BEFORE ?=
bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks runner
	@for b in $(BUILD_DIR)/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; $$b || exit 1; done
	python3 bench/targets.py $(BUILD_DIR) $(BEFORE)

fuzz: deps
	@[ -f $(FUZZ_DIR)/CMakeCache.txt ] || CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DFUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@$(MAKE) --no-print-directory -j $(JOBS) --output-sync=target $(addprefix fuzz-,$(FUZZERS))

# One fuzzer's run (a step of `fuzz`): its figures, or the end of its log on a finding.
fuzz-%:
	@mkdir -p $(FUZZ_DIR)/findings $(FUZZ_DIR)/corpus/$*
	@echo "== fuzz_$* for $(FUZZ_SECONDS) s"
	@$(FUZZ_DIR)/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_DIR)/findings/$*- $(FUZZ_DIR)/corpus/$* fuzz/corpus/$* \
	  > $(FUZZ_DIR)/fuzz_$*.log 2>&1 || { tail -n 60 $(FUZZ_DIR)/fuzz_$*.log; exit 1; }
	@grep -E '(DONE|^stat::(average_exec_per_sec|new_units_added|peak_rss_mb))' $(FUZZ_DIR)/fuzz_$*.log

clean:
	rm -rf build build-sanitize $(FUZZ_DIR) $(WEB_DIR)
