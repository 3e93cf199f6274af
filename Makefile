# Quick start: `make run` builds and starts the editor, `make test` builds and runs every test.
# SANITIZE=1 builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
# `make install` (PREFIX, default /usr/local; DESTDIR honoured), `make uninstall`, `make deb`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON
else
BUILD ?= build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: deps configure build run test install uninstall deb clean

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

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last `make install` from this build tree put in place.
uninstall: configure
	@DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# A Debian package of the install under /usr, in $(BUILD)/.
deb: build
	cd $(BUILD) && cpack -G DEB

# Every build tree: build, build-asan, and the fuzz and other trees named build-*.
clean:
	rm -rf build build-*
