# make run   - build the configurator and start it from its program folder (./program)
# make test  - install what the build needs, build, and run every test
# make bench - build and run the benchmarks
# make fuzz  - build the fuzzers with clang and run them
# make golden - add a new setting's lines to the golden job files (tests/data/jobfiles), and nothing else
# make package - the Debian packages varnel and varnel-cli in ./dist (with Qt for Windows at hand,
#                the Windows zip and MSI too)
# make package-clean-root - the Debian packages built in a fresh Debian 12 root that holds only what
#                debian/control's Build-Depends names (needs root; about 10 minutes)
# make windows - cross-build for Windows into ./program-win, packed into ./dist as a zip and an MSI
#                (Qt for Windows: see README; SIGN_PFX=cert.pfx SIGN_PASSWORD_FILE=file signs them)

BUILD       ?= build
WIN_BUILD   ?= $(BUILD)-win
PROGRAM_DIR ?= $(CURDIR)/program
DIST_DIR    ?= $(CURDIR)/dist
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# make's "Entering directory" and "Leaving directory" lines, two for each of the build's own makes,
# say nothing here: every make started below (CMake's, debhelper's) leaves them out.
MAKEFLAGS += --no-print-directory
# Every build compiles through ccache where it is installed, with paths taken relative to this
# folder, so a clean clone on a machine that has built the program before compiles only what changed.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
COMPILER_CACHE = $$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

.PHONY: all deps configure build install run test bench fuzz package package-clean-root windows windows-toolkit clean

all: build

deps:
	@./scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(COMPILER_CACHE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds only what the program folder holds and the stand-in engine, not the tests.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target program_folder
	@cmake --install $(BUILD) --prefix $(PROGRAM_DIR) >/dev/null
	@if [ ! -e $(PROGRAM_DIR)/Varnel.exe ] && [ -x $(BUILD)/tests/engine/varnel-standin-engine ]; then \
	  cp $(BUILD)/tests/engine/varnel-standin-engine $(PROGRAM_DIR)/Varnel.exe; \
	  echo "Placed the stand-in engine (for trying the program out, not the documentation engine) as $(PROGRAM_DIR)/Varnel.exe"; \
	fi

run: deps install
	@cd $(PROGRAM_DIR) && ./varnel

# Every test: those of the Windows build under wine (skipped with a note where Qt for Windows is
# absent), every test of the normal build (unit, Windows compile check, a Windows engine through
# wine, end-to-end under Xvfb), then the unit tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer; at the end, every test skipped in any of them, by name. The Windows
# tests run beside the rest (scripts/test.sh says in which order).
test: deps build
	@./scripts/test.sh $(BUILD) $(WIN_BUILD) $(JOBS) $(COMPILER_CACHE) $(CMAKE_FLAGS)

# After a new setting's rows: its lines in the golden job files, from what the program writes; any other
# difference fails and changes no file (scripts/golden.sh).
.PHONY: golden
golden: configure
	@./scripts/golden.sh $(BUILD) $(JOBS)

# The benchmarks and what they run, and no test program; the tests' support library is built for them.
bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DVARNEL_BUILD_BENCH=ON $(COMPILER_CACHE) >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@cd $(BUILD)-bench && ./bench/run-benchmarks.sh

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_FUZZ=ON $(COMPILER_CACHE) \
	  -DVARNEL_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_jobfilereader fuzz_logsummary fuzz_logdocument
	@./fuzz/run-fuzzers.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# The configurator for Windows with Qt's DLLs, the engine stand-in and the user guide: a folder a
# Windows user can copy and start; then the same folder as a zip, and the installer without the
# engine. Signed where SIGN_PFX (and SIGN_PASSWORD_FILE, SIGN_TIMESTAMP_URL) are given.
windows: deps
	@SIGN_PFX="$(SIGN_PFX)" SIGN_PASSWORD_FILE="$(SIGN_PASSWORD_FILE)" SIGN_TIMESTAMP_URL="$(SIGN_TIMESTAMP_URL)" \
	  ./scripts/windows.sh program $(WIN_BUILD) $(CURDIR)/program-win $(DIST_DIR) $(JOBS)

# The Debian packages, built the Debian way on a copy of the checkout in $(BUILD)/package and checked
# with lintian (scripts/debian-package.sh); where Qt for Windows is at hand, also what make windows makes.
package: deps
	@./scripts/debian-package.sh $(BUILD)/package $(DIST_DIR)
	@if ./scripts/windows.sh toolkit-at-hand; then \
	  $(MAKE) --no-print-directory windows; \
	else \
	  echo "No Qt for Windows here (see README): the Windows zip and MSI are left out."; \
	fi

# Shows that debian/control's Build-Depends are complete (scripts/package-clean-root.sh).
package-clean-root: deps
	@./scripts/package-clean-root.sh $(BUILD)/package-clean-root

# Builds Qt for Windows from Debian's sources (about 45 minutes); make windows finds it afterwards.
windows-toolkit: deps
	@./scripts/windows.sh toolkit

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-fuzz $(WIN_BUILD) program-win $(DIST_DIR)
