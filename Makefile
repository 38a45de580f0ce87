# make run    build and start the editor
# make test   build and run every test
# make bench  build and run the benchmarks
# make fuzz   build the fuzz targets and run them, about three minutes in all;
#             FUZZ_SECONDS=N runs each for N seconds; the corpus kept between
#             runs grows in build-fuzz/corpus
# make sanitize  build and run every test with ASan and UBSan
# make package  build the Debian packages velquin_<version>_<arch>.deb and
#               velquin-plugin_<version>_all.deb here

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

BUILD_PKGS := cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools \
              qt6-l10n-tools qt6-translations-l10n libsimpleini-dev fonts-ipafont-gothic fonts-liberation \
              libgtest-dev libgmock-dev g++-mingw-w64-i686 g++-mingw-w64-x86-64
# The plug-in's tests run its DLLs under 32-bit and 64-bit Wine in a private X server.
TEST_PKGS  := wine64 wine32:i386 xvfb git gcc locales
# The registry benchmark: python3 writes the files, GNU time measures peak memory.
BENCH_PKGS := libbenchmark-dev valgrind bc python3 time
FUZZ_PKGS  := clang libclang-rt-14-dev
# Building the package, and what its test runs on the installed files.
PACKAGE_PKGS := dpkg-dev debhelper binutils g++-mingw-w64-i686 g++-mingw-w64-x86-64 lintian \
                desktop-file-utils appstream shared-mime-info file xdg-utils libfile-mimeinfo-perl man-db bash-completion xvfb x11-utils xdotool

# Seconds per fuzz target; empty: about three minutes in all (as in CI).
FUZZ_SECONDS ?=

.PHONY: all deps build run test bench fuzz sanitize package clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PKGS)

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tardo $(ARGS)

test: deps
	@scripts/install-deps.sh --with-recommends $(TEST_PKGS)
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELQUIN_BUILD_TESTS=ON -DVELQUIN_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/install-deps.sh $(BENCH_PKGS)
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=OFF -DVELQUIN_BUILD_BENCH=ON -DVELQUIN_WERROR=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/bin/velquin-bench
	$(BUILD)-bench/bin/velquin-window-bench
	bench/registry-vs-cp.py $(BUILD)-bench/bin/tardo-macro
	bench/wine-save-vs-import.py $(BUILD)-bench/bin/tardo-macro

fuzz: deps
	@scripts/install-deps.sh $(FUZZ_PKGS)
	BUILD=$(BUILD)-fuzz JOBS=$(JOBS) scripts/ci-fuzz.sh $(FUZZ_SECONDS)

sanitize: deps
	@scripts/install-deps.sh --with-recommends $(TEST_PKGS)
	BUILD=$(BUILD)-sanitize JOBS=$(JOBS) scripts/ci-sanitize.sh

# A second build of its own from a copy of the tree, with debhelper: Debian's
# flags and hardening, stripped programs (their symbols in velquin-dbgsym),
# no tests. The change log is made from the release notes in NEWS.
PACKAGE_SRC = $(BUILD)-package/velquin
VERSION     = $(shell grep '^project' CMakeLists.txt | grep -o 'VERSION [0-9.]*' | cut -d' ' -f2)
MAINTAINER  = $(shell sed -n 's/^Maintainer: //p' debian/control)

package: deps
	@scripts/install-deps.sh $(PACKAGE_PKGS)
	rm -rf $(BUILD)-package && mkdir -p $(PACKAGE_SRC)
	tar -cf - --exclude='./build*' --exclude=./.git --exclude=./.cache --exclude='./velquin*.deb' . | tar -xf - -C $(PACKAGE_SRC)
	scripts/release-notes.sh changelog NEWS "$(MAINTAINER)" > $(PACKAGE_SRC)/debian/changelog
	cd $(PACKAGE_SRC) && dpkg-buildpackage -b -us -uc -j$(JOBS)
	rm -f velquin_*.deb velquin-dbgsym_*.deb velquin-plugin_*.deb
	cp $(BUILD)-package/velquin_$(VERSION)_*.deb $(BUILD)-package/velquin-dbgsym_$(VERSION)_*.deb \
	   $(BUILD)-package/velquin-plugin_$(VERSION)_all.deb .
	@ls -1 velquin_*.deb velquin-dbgsym_*.deb velquin-plugin_*.deb

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-sanitize $(BUILD)-package
