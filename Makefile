# Thin front end over CMake: make, make run, make test, make bench, make install, make package, make web.
# PRESET is one of CMakePresets.json (default, ci, sanitize, fuzz; web is make web's); BUILD is its folder.
PRESET ?= default
BUILD ?= $(if $(filter default,$(PRESET)),build,build-$(PRESET))
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
PACKAGES = tools/debian-packages.txt
# The build's own make prints no "Entering directory" lines either.
MAKEFLAGS += --no-print-directory
export MAKEFLAGS

# The packages of the given groups that dpkg does not know as installed, nor
# as provided by an installed package.
provided = dpkg-query -W -f='$${db:Status-Abbrev}|$${Provides}\n' 2>/dev/null | awk -F'|' '$$1 ~ /^ii/ {print $$2}' | \
           tr ',' '\n' | sed 's/(.*//; s/ //g'
missing = $(shell provided="$$($(provided))"; for p in $$(awk '$(foreach g,$(1),$$1=="$(g)"||)0 {print $$2}' $(PACKAGES)); do \
            dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || \
            echo "$$provided" | grep -qx "$$p" || echo $$p; done)
configure = cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS)
# Whether the folder's cache holds an entry; an unconfigured folder holds none.
cached = grep -qx '$(1)' $(BUILD)/CMakeCache.txt 2>/dev/null

.PHONY: all program configured configured-with-tests everything run test bench install package clean build-folder web

all: program

# A folder configured once stays as it is: the program needs nothing optional.
configured:
	@$(call need,build)
	@test -f $(BUILD)/Makefile || $(configure)

# The test target asks for the tests whatever the folder was configured with,
# so a folder configured before GoogleTest (or Google Benchmark) was installed
# is configured again: the find is repeated only for what was not found. So
# is one configured without the browser tests once group web is installed.
configured-with-tests:
	@$(call need,build test)
	@if ! $(call cached,TAX1989_WITH_TESTS:INTERNAL=ON) || $(call cached,TAX1989_NOT_FOUND:INTERNAL=.\+) || \
	    { $(call cached,TAX1989_WEB_TESTS:INTERNAL=OFF) && [ -z "$(call missing,web)" ]; }; then \
	  $(configure) -DTAX1989_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF; fi

program: configured
	@cmake --build $(BUILD) -j $(JOBS) --target tax1989
	@cmake --build $(BUILD) -j $(JOBS) --target tax1989_manual

run: program
	@$(BUILD)/tax1989

# The program, the tests and the benchmarks.
everything: configured-with-tests
	@cmake --build $(BUILD) -j $(JOBS)

# A run that finds no test fails. CTest pads every name with dots to the
# longest name of all; the padding is cut to two spaces, so that a line is
# as long as its own name needs (the status of the run is CTest's).
test: everything
	@cd $(BUILD) && bash -o pipefail -c 'ctest --output-on-failure --no-tests=error -j $(JOBS) | \
	  sed -E "/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /s/ \.{2,} */  /"'

# The Google Benchmark suite, then the Python module's throughput when the
# folder builds the module.
bench: everything
	@test -x $(BUILD)/tax1989_bench || { echo "Google Benchmark is left out of $(BUILD)" >&2; exit 1; }
	@$(BUILD)/tax1989_bench
	@if $(call cached,TAX1989_WITH_PYTHON:INTERNAL=ON); then \
	  PYTHONPATH=$(BUILD)/python /usr/bin/python3 bench/module_throughput.py; fi

# The program and its manual page under PREFIX, staged under DESTDIR if given;
# the Python module too when the folder builds it.
install: program
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@if $(call cached,TAX1989_WITH_PYTHON:INTERNAL=ON); then \
	  cmake --build $(BUILD) -j $(JOBS) --target tax1989_python && \
	  DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --component python; fi

# A Debian package of the program, its manual page, licence and changelogs, in $(BUILD).
package: program
	@$(call need,build package)
	@cmake --build $(BUILD) -j $(JOBS) --target tax1989_package_docs
	@cd $(BUILD) && cpack -G DEB

# The web page in build-web, whatever PRESET says: index.html, tax1989.js,
# tax1989.wasm and xterm.js (see cmake/Web.cmake).
web:
	@$(call need,web)
	@test -f build-web/Makefile || cmake --preset web
	@cmake --build build-web -j $(JOBS)

clean:
	rm -rf $(BUILD)

# For scripts: the build folder of PRESET.
build-folder:
	@echo $(BUILD)

# Stops with the command that installs what is missing.
need = missing="$(call missing,$(1))"; if [ -n "$$missing" ]; then \
  echo "missing packages of $(PACKAGES): $$missing; ./build.sh packages $(1) installs them" >&2; exit 1; fi
