# The two commands of the README. Both install what the machine lacks first.
BUILD ?= build
# The same sources with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
# The tests of the threaded parts (preview servers and their command relay,
# the archive scheme's handlers, the node host, the single-instance
# listener) with ThreadSanitizer; only their programs are built there.
TSAN_BUILD ?= build-tsan
TSAN_TARGETS = ostrel_local_tests ostrel_instance_tests
JOBS ?= $(shell nproc)

.PHONY: all deps build build-sanitize run test check-sanitize bench fuzz install uninstall package clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run-shell $(BUILD)

build-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_SANITIZE=thread >/dev/null
	@cmake --build $(TSAN_BUILD) -j$(JOBS) --target $(TSAN_TARGETS)

# Every test, then the unit, services and clean-up tests and the end-to-end
# tests of the bridge and the menus once more under the address, leak and
# undefined-behaviour sanitizers, and the tests of the threaded parts under
# ThreadSanitizer. Leaks of the libraries' own (GTK, GLib, WebKit) are
# suppressed by name in tests/sanitizers/lsan.supp; any other leak, race or
# error fails the run. The build-tsan tests are those labelled "threads"
# (tests/local) and the single-instance tests, the only "unit" ones built
# there.
SANITIZERS = $(CURDIR)/tests/sanitizers
SANITIZE_TESTS = (cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(SANITIZERS)/lsan.supp:print_suppressions=0 \
	ctest --output-on-failure -j$(JOBS) -L '^(unit|services|cleanup|sanitize)$$') && \
	(cd $(TSAN_BUILD) && TSAN_OPTIONS=suppressions=$(SANITIZERS)/tsan.supp:halt_on_error=1:second_deadlock_stack=1 \
	ctest --output-on-failure -j$(JOBS) -L '^(threads|unit)$$')

test: build build-sanitize
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(SANITIZE_TESTS)

# The sanitizer half of `make test` alone.
check-sanitize: build-sanitize
	@$(SANITIZE_TESTS)

# Figures of the bridge's, the archive scheme's and the preview servers'
# speed (not a test).
bench: build
	@scripts/bench $(BUILD)
	@scripts/bench-preview $(BUILD)
	@scripts/bench-soak $(BUILD)

# Runs every fuzz target for FUZZ_SECONDS (a clang build of its own in
# build-fuzz) and prints executions and findings per target.
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DOSTREL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Installs for the current user (PREFIX=~/.local by default) with a desktop
# entry, so that Ostrel shows in the desktop's menus and opens documents.
# Builds only what it installs, not the tests.
PREFIX ?= $(HOME)/.local
install: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target ostrel_installable
	@scripts/install-desktop-entry "$(BUILD)" "$(PREFIX)"

# Removes what `make install` put under the same PREFIX.
uninstall:
	@scripts/uninstall-desktop-entry "$(PREFIX)"

# The Debian package, build/ostrel_<version>_<arch>.deb, and the screenshot
# its AppStream metadata shows, build/screenshots/main-window.png.
package: build
	@cmake --build $(BUILD) --target ostrel_screenshot
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
