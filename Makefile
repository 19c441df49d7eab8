# Vorbelline: `make run` builds and starts the program, `make test` builds and runs every test.
# Both install what is missing first (Debian packages, through sudo when not root).

BUILD ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 30
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The browser page's tools (make web; make test builds and tests the page too).
WEB_PACKAGES := emscripten dpkg-dev cmake g++ make libstb-dev
RUN_PACKAGES := cmake g++ make pkg-config libsdl2-dev libx11-dev libxext-dev libspeexdsp-dev zlib1g-dev libstb-dev
TEST_PACKAGES := $(RUN_PACKAGES) googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev \
	xvfb xauth xdotool xautomation imagemagick x11-utils sox libxfixes-dev desktop-file-utils appstream cppcheck lintian clang-format \
	$(WEB_PACKAGES) chromium
RESOURCE_PACKAGES := espeak-ng sox vorbis-tools

WEB_BUILD ?= build-web
WEB_ADDRESS ?= 127.0.0.1
WEB_PORT ?= 8080

BENCH_SECONDS ?= 10
PACKAGE_BUILD ?= build-package

.PHONY: help run test test-sanitize bench bench-window bench-web package fuzz resources build deps test-deps clean web test-web serve-web

help:
	@echo "make run        build and start the program (installs cmake, g++ and SDL2 when missing)"
	@echo "make test       build and pass every test (installs the test tools when missing)"
	@echo "make test-sanitize  every test again under AddressSanitizer and UBSan (part of make test)"
	@echo "make bench      benchmarks, as ratios against baselines measured in the same run"
	@echo "make bench-solve   the clear check on the twelve sample levels, three times each"
	@echo "make bench-web  the browser page in headless Chromium: first picture, frames a second, the frame's own work, download"
	@echo "make bench-window  the real program under Xvfb, idle and busy: presents/s, CPU beside the X server's, memory, first picture"
	@echo "make package    a Debian package (CPack) in $(PACKAGE_BUILD)/"
	@echo "make fuzz       fuzz every reader of outside bytes (FUZZ_SECONDS=$(FUZZ_SECONDS) each)"
	@echo "make web        the browser page in $(WEB_BUILD)/ (index.html, .js, .wasm), built with emscripten"
	@echo "make test-web   build the page and test it in headless Chromium (make test builds the page and runs it too)"
	@echo "make serve-web  serve $(WEB_BUILD)/ on http://$(WEB_ADDRESS):$(WEB_PORT)/ to try the page"
	@echo "make resources  regenerate the art and sounds in resources/"
	@echo "make build      build the program and the replay tool without starting; make clean removes the build folders"

# Installs the packages given in PACKAGES that are not installed yet.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(TEST_PACKAGES))

# The program, the replay tool and what `cmake --install` takes (icons, compressed manual page).
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target vorbelline vorbelline-replay desktop_icons compressed_docs

run: build
	./$(BUILD)/vorbelline --user-levels

test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVORBELLINE_TESTS=ON -DVORBELLINE_BENCH=ON -DVORBELLINE_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)
	$(MAKE) --no-print-directory web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-sanitize

# The whole suite built and run again with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# folder of its own. Undefined behaviour halts; the one known leak outside our code is suppressed
# in tests/sanitizers/lsan.supp, by a frame that only the slow unwinder sees (libdbus has no frame
# pointers), hence fast_unwind_on_malloc=0. Left out: the page's test (the page is the same) and the
# window tests labelled full_speed, which count presents in set times at 1920 x 1080.
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORBELLINE_TESTS=ON -DVORBELLINE_WERROR=ON \
		"-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(abspath tests/sanitizers/lsan.supp):print_suppressions=0:fast_unwind_on_malloc=0 \
		ctest --output-on-failure -j $(JOBS) -E '^web_page$$' -LE full_speed

bench: test-deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORBELLINE_BENCH=ON -DVORBELLINE_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vorbelline_bench
	./$(BENCH_BUILD)/bench/vorbelline_bench

# The real program under Xvfb for BENCH_SECONDS in the idle editor and in busy play, at 1280 x 1024
# and 1920 x 1080 (SIZES=..., SCENES=..., CORES=0 for one core).
bench-window: test-deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORBELLINE_BENCH=ON -DVORBELLINE_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vorbelline
	bash bench/window_bench.sh $(BENCH_BUILD)/vorbelline $(BENCH_SECONDS)

# The clear check on the sample levels: median of three search times, each way replayed.
bench-solve: test-deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORBELLINE_BENCH=ON -DVORBELLINE_TESTS=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vorbelline vorbelline-replay run_scenario
	bash bench/solve_bench.sh $(BENCH_BUILD)/vorbelline $(BENCH_BUILD)/vorbelline-replay \
		$(BENCH_BUILD)/tests/scenarios/run_scenario .

# A Debian package of the program with its desktop files; dpkg-shlibdeps finds its dependencies.
package: deps
	$(call install_missing,dpkg-dev file)
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORBELLINE_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target vorbelline vorbelline-replay desktop_icons compressed_docs
	cd $(PACKAGE_BUILD) && cpack
	@ls $(PACKAGE_BUILD)/*.deb

# Each fuzz target runs FUZZ_SECONDS (30 in `make test`; try `make fuzz FUZZ_SECONDS=600`),
# starting from its committed seeds (tests/fuzz/seeds/NAME) plus what earlier runs found. The
# targets run side by side, each a process of its own. Any sanitizer report, undefined behaviour
# included, fails the run.
fuzz: test-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DVORBELLINE_FUZZ=ON -DVORBELLINE_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@pids=""; for f in $(FUZZ_BUILD)/tests/fuzz/fuzz_*; do \
		[ -x "$$f" ] || continue; \
		name=$$(basename $$f); corpus=$(abspath $(FUZZ_BUILD))/corpus/$$name; \
		echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
		mkdir -p $$corpus; \
		if [ -d tests/fuzz/seeds/$$name ]; then cp tests/fuzz/seeds/$$name/* $$corpus/; \
		else echo "  no seeds in tests/fuzz/seeds/$$name: starting from an empty corpus"; fi; \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=$(abspath $(FUZZ_BUILD))/$$name- $$corpus \
			> $(FUZZ_BUILD)/$$name.log 2>&1 & pids="$$pids $$!:$$name"; \
	done; \
	status=0; for p in $$pids; do \
		wait $${p%%:*} || { name=$${p#*:}; echo "$$name failed:"; tail -40 $(FUZZ_BUILD)/$$name.log; status=1; }; \
	done; exit $$status

# The browser page. SDL2, speexdsp and zlib are built for the browser from Debian's source
# packages (fetched through an apt configuration of our own under $(WEB_BUILD)/libs, leaving the
# system's sources alone) and kept there, so only the first run spends minutes on them. The
# music's decoder, stb_vorbis, is one file from libstb-dev, compiled into the page. The
# resource embedder runs at build time, so it is built natively first.
web:
	$(call install_missing,$(WEB_PACKAGES))
	tools/web/fetch_sources.sh $(WEB_BUILD)/libs libsdl2 speexdsp zlib
	JOBS=$(JOBS) tools/web/build_libraries.sh $(WEB_BUILD)/libs
	@mkdir -p $(WEB_BUILD)/native
	@if [ ! -x $(WEB_BUILD)/native/embed_resources ] || [ tools/embed/embed_resources.cpp -nt $(WEB_BUILD)/native/embed_resources ]; then \
		echo "Building the native resource embedder"; \
		c++ -std=c++20 -O2 -I. tools/embed/embed_resources.cpp -o $(WEB_BUILD)/native/embed_resources; fi
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=Release \
		-DVORBELLINE_TESTS=OFF \
		-DCMAKE_PREFIX_PATH=$(abspath $(WEB_BUILD))/libs/prefix -DCMAKE_FIND_ROOT_PATH=$(abspath $(WEB_BUILD))/libs/prefix \
		-DVORBELLINE_EMBEDDER=$(abspath $(WEB_BUILD))/native/embed_resources \
		-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(abspath $(WEB_BUILD)) >$(WEB_BUILD)/configure.log || { cat $(WEB_BUILD)/configure.log; exit 1; }
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(JOBS)
	@ls -l $(WEB_BUILD)/index.html $(WEB_BUILD)/index.js $(WEB_BUILD)/index.wasm

# The page's test in headless Chromium (Debian's), on a page built just before; its fixed-clock
# pictures are compared with the desktop replay tool's, built here too.
test-web: web deps
	$(call install_missing,chromium)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target vorbelline-replay
	REPLAY_TOOL=$(abspath $(BUILD))/vorbelline-replay bash tests/web/run_page_test.sh $(WEB_BUILD)

# The page in headless Chromium: time to the first picture, frame pace and work, download size.
bench-web: web
	$(call install_missing,chromium)
	CHROMIUM=/usr/bin/chromium NODE_PATH=$$(tests/web/test_tools.sh $(WEB_BUILD)) node bench/web_bench.js $(WEB_BUILD) 5

serve-web:
	@[ -f $(WEB_BUILD)/index.html ] || { echo "no page in $(WEB_BUILD)/: run make web first"; exit 1; }
	@echo "the page: http://$(WEB_ADDRESS):$(WEB_PORT)/ (Ctrl+C ends)"
	node tests/web/serve.js $(WEB_BUILD) $(WEB_ADDRESS) $(WEB_PORT)

resources: deps
	$(call install_missing,$(RESOURCE_PACKAGES))
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target resources

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) $(SANITIZE_BUILD) $(WEB_BUILD)
