# Thin front end over CMake: make, make run, make test, make bench, make install, make package.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
PACKAGES = tools/debian-packages.txt
# The packages of the given groups that dpkg does not know as installed.
missing = $(shell for p in $$(awk '$(foreach g,$(1),$$1=="$(g)"||)0 {print $$2}' $(PACKAGES)); do \
            dpkg -s $$p >/dev/null 2>&1 || echo $$p; done)

.PHONY: all program everything run test bench install package clean

all: program

program:
	@$(call need,build)
	@test -f $(BUILD)/Makefile || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	@cmake --build $(BUILD) -j $(JOBS) --target tax1989
	@cmake --build $(BUILD) -j $(JOBS) --target tax1989_manual

run: program
	@./$(BUILD)/tax1989

# The program, the tests and the benchmarks.
everything:
	@$(call need,build test)
	@test -f $(BUILD)/Makefile || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	@cmake --build $(BUILD) -j $(JOBS)

test: everything
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: everything
	@./$(BUILD)/tax1989_bench

# The program and its manual page under PREFIX, staged under DESTDIR if given.
install: program
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the program and its manual page, in $(BUILD).
package: program
	@$(call need,build package)
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)

# Stops with the one apt-get line that installs what is missing.
need = missing="$(call missing,$(1))"; if [ -n "$$missing" ]; then \
  echo "missing build dependencies (see $(PACKAGES)): sudo apt-get install $$missing" >&2; exit 1; fi
