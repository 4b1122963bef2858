# Thin front end over CMake: make, make run, make test, make bench.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
DEPS_MISSING = $(shell test -f /usr/include/term.h -a -f /usr/include/gtest/gtest.h -a -f /usr/include/benchmark/benchmark.h || echo yes)

.PHONY: all run test bench clean deps

all: deps $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

deps:
ifeq ($(DEPS_MISSING),yes)
	@echo "missing build dependencies: apt-get install cmake g++ libncurses-dev libgtest-dev libbenchmark-dev tmux" >&2; exit 1
endif

$(BUILD)/Makefile:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

run: all
	@./$(BUILD)/tax1989

test: all
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: all
	@./$(BUILD)/tax1989_bench

clean:
	rm -rf $(BUILD)
