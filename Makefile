# The two commands of the README. Both install what the machine lacks first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench install clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run-shell $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Figures of the bridge's and the preview servers' speed (not a test).
bench: build
	@scripts/bench $(BUILD)
	@scripts/bench-preview $(BUILD)

# Installs for the current user (PREFIX=~/.local by default) with a desktop
# entry, so that Ostrel shows in the desktop's menus and opens documents.
PREFIX ?= $(HOME)/.local
install: build
	@scripts/install-desktop-entry $(BUILD) $(PREFIX)

clean:
	rm -rf $(BUILD)
