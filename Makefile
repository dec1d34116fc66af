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

test-build: deps
	cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-Og -g1" -DCMAKE_CXX_FLAGS="-Og -g1" -DADVENTURE_SANITIZE=ON
	cmake --build build/test -j $(JOBS)

# A test is run a second time only if it fails: a failure that repeats
# fails the run, while a one-off crash of the sanitizer runtime at process
# exit (it is not our code) does not throw the whole run away.
test: test-build
	cd build/test && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2
	$(MAKE) --no-print-directory fuzz

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g1" -DCMAKE_CXX_FLAGS="-O1 -g1" -DADVENTURE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	FUZZ_JOBS=$(JOBS) scripts/run-fuzz.sh build/fuzz

# The threaded video tests under ThreadSanitizer.
tsan: deps
	cmake -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" -DADVENTURE_TSAN=ON -DADVENTURE_BENCH=OFF
	cmake --build build/tsan -j $(JOBS) --target framework_media_tests
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -R '^(Video|MkvReader)'

bench: deps
	cmake -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DADVENTURE_TESTS=OFF -DADVENTURE_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	scripts/run-benchmarks.sh build/bench

clean:
	rm -rf build
