# Thin wrapper over CMake so that a newcomer needs no flags.
#   make          release build of every program into build/bin/
#   make test     sanitizer build (ASan + UBSan) and every test through CTest
#   make demo     the main job on the sample data in share/round66/
#   make bench    the benchmarks in bench/
#   make install PREFIX=/usr/local

PREFIX ?= /usr/local
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE  ?= cmake

RELEASE_DIR := build/release
ASAN_DIR    := build/asan

.PHONY: all build test demo bench install clean

all: build

build:
	@$(CMAKE) -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release \
	    -DSUITE_BIN_DIR=$(CURDIR)/build/bin -DSUITE_BUILD_TESTS=OFF >/dev/null
	@$(CMAKE) --build $(RELEASE_DIR) -j $(JOBS) -- --no-print-directory

test:
	@$(CMAKE) -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON \
	    -DSUITE_BUILD_TESTS=ON >/dev/null
	@$(CMAKE) --build $(ASAN_DIR) -j $(JOBS) -- --no-print-directory
	@cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

demo: build
	@bash tools/demo.sh $(CURDIR)/build/bin $(CURDIR)/share/round66 $(CURDIR)/build/demo

bench: build
	@bash bench/run.sh $(CURDIR)/build/bin

install: build
	@$(CMAKE) --install $(RELEASE_DIR) --prefix $(PREFIX)

clean:
	rm -rf build
