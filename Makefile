# The two set-up commands of the project (see README.md):
#   make run   installs what is missing, builds, installs into the program
#              directory (with the chronicle) and starts the browser
#   make test  installs what is missing, builds and passes every test, twice:
#              a plain build with warnings as errors, then with sanitizers;
#              then the fuzz targets' first burst and the clang-tidy checks
# make deb builds the Debian package into dist/.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
PREFIX  ?= $(HOME)/.local/share/kalvora
CMAKE_FLAGS ?=

.PHONY: all setup build test test-plain test-sanitize install run palvendo deb fuzz fuzz-smoke clean

all: build

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORA_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test: test-plain test-sanitize fuzz-smoke tidy

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVORA_WERROR=ON -DKALVORA_SANITIZE=ON -DKALVORA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

install: build
	scripts/install $(BUILD) $(PREFIX)

run: install
	scripts/run-browser $(PREFIX)

palvendo: install
	scripts/run-palvendo $(PREFIX)

# The Debian package dist/kalvora_VERSION_ARCH.deb of the plain build.
deb: build
	rm -rf $(BUILD)/package
	cd $(BUILD) && cpack -G DEB -B package
	mkdir -p dist
	cp $(BUILD)/package/*.deb dist/

fuzz: setup
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKALVORA_FUZZ=ON -DKALVORA_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

# Every fuzz target runs a few seconds, so that the fuzzing builds and the
# readers survive a first burst of damaged input on every test run.
fuzz-smoke: fuzz
	scripts/fuzz-smoke build-fuzz 5

# The layout of every source file as .clang-format says (format fixes it).
format-check: setup
	scripts/format-check

format: setup
	scripts/format-check --fix

# The checks of .clang-tidy over the plain build's compile commands.
tidy: build
	scripts/tidy $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN) build-fuzz
