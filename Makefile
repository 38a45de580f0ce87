# make run    build and start the editor
# make test   build and run every test
# make bench  build and run the benchmarks
# make fuzz   build the fuzz targets and run each for a while

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

BUILD_PKGS := cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools \
              qt6-translations-l10n libsimpleini-dev fonts-ipafont-gothic \
              libgtest-dev libgmock-dev
TEST_PKGS  := wine64 git
BENCH_PKGS := libbenchmark-dev valgrind bc
FUZZ_PKGS  := clang libclang-rt-14-dev

.PHONY: all deps build run test bench fuzz clean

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

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
