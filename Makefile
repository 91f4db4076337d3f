# make build | make test | make run | make bench — see README.md.
JOBS ?= $(shell nproc)

.PHONY: all deps build asan test run bench clean format

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@scripts/build-optimised.sh $(JOBS)

asan: deps
	@cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORB_SANITIZE=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)

test: asan
	@cd build/asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest -j $(JOBS) --output-on-failure

run: build
	@scripts/run-uosat2.sh build/bin

bench: build
	@scripts/bench.sh build

clean:
	rm -rf build

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
