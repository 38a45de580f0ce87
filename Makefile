# make run    build and start the editor
# make test   build and run every test
# make bench  build and run the benchmarks
# make fuzz   build the fuzz targets and run each for a while
# make package  build the Debian package velquin_<version>_<arch>.deb here

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

BUILD_PKGS := cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools \
              qt6-translations-l10n libsimpleini-dev fonts-ipafont-gothic \
              libgtest-dev libgmock-dev
TEST_PKGS  := wine64
BENCH_PKGS := libbenchmark-dev
FUZZ_PKGS  := clang libclang-rt-14-dev
# Building the package, and what its test runs on the installed files.
PACKAGE_PKGS := dpkg-dev file gzip lintian desktop-file-utils appstream shared-mime-info \
                xdg-utils libfile-mimeinfo-perl man-db xvfb x11-utils xdotool

.PHONY: all deps build run test bench fuzz package clean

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
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELQUIN_BUILD_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/install-deps.sh $(BENCH_PKGS)
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=OFF -DVELQUIN_BUILD_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/bin/velquin-bench
	$(BUILD)-bench/bin/velquin-window-bench

fuzz: deps
	@scripts/install-deps.sh $(FUZZ_PKGS)
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	      -DVELQUIN_BUILD_TESTS=OFF -DVELQUIN_BUILD_FUZZ=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	for f in $(BUILD)-fuzz/bin/fuzz-*; do $$f -max_total_time=60 || exit 1; done

# A second build of its own: Release with debug symbols (split off into the
# -dbgsym package), Debian's hardening flags, no tests, installed under /usr.
package: deps
	@scripts/install-deps.sh $(PACKAGE_PKGS)
	cmake -S . -B $(BUILD)-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DVELQUIN_BUILD_TESTS=OFF -DVELQUIN_PACKAGE=ON \
	      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib \
	      -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	      -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	      -DCMAKE_SHARED_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	      -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(BUILD)-package -j $(JOBS)
	rm -f $(BUILD)-package/velquin*.deb $(BUILD)-package/velquin*.ddeb
	cd $(BUILD)-package && cpack -G DEB
	cp $(BUILD)-package/velquin_*.deb $(BUILD)-package/velquin-dbgsym_*.ddeb .
	@ls -1 velquin_*.deb velquin-dbgsym_*.ddeb

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-package
