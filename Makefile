# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
GEN := -G Ninja

.PHONY: run test deps release test-build fuzz bench tsan clean

deps:
	@scripts/install-deps.sh

release: deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DADVENTURE_TESTS=OFF -DADVENTURE_BENCH=OFF
	cmake --build build/release -j $(JOBS)

run: release
	cd build/release/game && ./adventure

# The test configuration: clang with AddressSanitizer and UndefinedBehavior-
# Sanitizer. The fuzz targets link the very libraries the tests ran on:
# nothing is built twice. make test replays every fuzz target's seeds once,
# which needs no coverage hooks in the libraries; make fuzz searches for new
# inputs within its time budget, steered by them, in a folder of its own.
SANITIZED = $(GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-Og -g1" -DCMAKE_CXX_FLAGS="-Og -g1" \
	-DADVENTURE_SANITIZE=ON -DADVENTURE_FUZZ=ON
CONFIGURE_TEST = cmake -S . -B build/test $(SANITIZED) -DADVENTURE_FUZZ_COVERAGE=OFF
BUILD_TEST = cmake --build build/test -j $(JOBS)
RUN_TESTS = scripts/run-tests.sh build/test $(JOBS)
BUILD_FUZZ = cmake --build build/test -j $(JOBS) --target fuzz_all
REPLAY_FUZZ_SEEDS = FUZZ_SEEDS_ONLY=1 FUZZ_JOBS=$(JOBS) scripts/run-fuzz.sh build/test

test-build: deps
	$(CONFIGURE_TEST)
	$(BUILD_TEST)

# Every phase of a clean test run, each one's time printed at the end.
test: deps
	@scripts/timed-phases.sh configure '$(CONFIGURE_TEST)' build '$(BUILD_TEST)' tests '$(RUN_TESTS)' \
		'fuzz build' '$(BUILD_FUZZ)' 'fuzz runs' '$(REPLAY_FUZZ_SEEDS)'

fuzz: deps
	cmake -S . -B build/fuzz $(SANITIZED) -DADVENTURE_FUZZ_COVERAGE=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	FUZZ_JOBS=$(JOBS) scripts/run-fuzz.sh build/fuzz

# The threaded video and sound tests under ThreadSanitizer.
tsan: deps
	cmake -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" -DADVENTURE_TSAN=ON -DADVENTURE_BENCH=OFF
	cmake --build build/tsan -j $(JOBS) --target framework_media_tests engine_tests
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -R '^(Video|MkvReader|Music|LoopStream|Sound(Device|Test|Controller))'

bench: deps
	cmake -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DADVENTURE_TESTS=OFF -DADVENTURE_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	scripts/run-benchmarks.sh build/bench

clean:
	rm -rf build
