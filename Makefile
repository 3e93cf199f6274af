# Quick start: `make run` builds and starts the editor, `make test` builds and runs every test.
# SANITIZE=1 builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer, SANITIZE=thread
# into build-tsan with ThreadSanitizer (a full build of its own, so not part of CI).
# `make install` (PREFIX, default /usr/local; DESTDIR honoured), `make uninstall`, `make deb`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON
else ifeq ($(SANITIZE),thread)
BUILD ?= build-tsan
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_TSAN=ON
else
BUILD ?= build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: deps configure build run test bench install uninstall deb clean fuzz

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tessel $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Builds the benchmarks with every reference they are measured against (OpenCV's fill too) and runs
# them, or only bench/$(BENCH)_bench when BENCH is given; BENCH_ARGS go to each.
BENCH ?= *
bench:
	@bash scripts/install-deps.sh bench
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)
	@for b in build/bench/$(BENCH)_bench; do echo "== $$b"; SDL_VIDEODRIVER=dummy $$b $(BENCH_ARGS) || exit 1; done

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last `make install` from this build tree put in place.
uninstall: configure
	@DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# A Debian package of the install under /usr, in $(BUILD)/.
deb: build
	cd $(BUILD) && cpack -G DEB

# Builds the libFuzzer targets with clang into build-fuzz and runs each (the readers', then the others')
# for FUZZ_SECONDS on a copy of its seeds (new inputs go to build-fuzz/corpus, crashes to build-fuzz/crashes).
# The program's own traces on standard output are dropped: one per rejected font would flood the terminal.
FUZZ_SECONDS ?= 60
FUZZ_READERS ?= gif png pkm pcx lbm pi1 pc1 neo c64 bmp img scx pal cel kcf sfont reduction image_header
fuzz:
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_FUZZ=ON \
		-DTESSEL_TESTS=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_READERS))
	@for r in $(FUZZ_READERS); do \
		mkdir -p build-fuzz/corpus/$$r build-fuzz/crashes/$$r; \
		SDL_VIDEODRIVER=dummy build-fuzz/fuzz/fuzz_$$r -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
			-close_fd_mask=1 -artifact_prefix=build-fuzz/crashes/$$r/ build-fuzz/corpus/$$r fuzz/seeds/$$r || exit 1; \
	done

# Every build tree: build, build-asan, and the fuzz and other trees named build-*.
clean:
	rm -rf build build-*
