# The commands people type. CMake does the real work in build/.
BUILD     ?= build
ASAN      ?= build-asan
FUZZBUILD ?= build-fuzz
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
JOBS      ?= $(shell nproc)
PREFIX    ?= /usr/local
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-fast test-asan bench fuzz install package clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "Velmor: нет графического дисплея (DISPLAY не задан) — запустите из графического сеанса."; exit 1; fi
	@$(BUILD)/app/velmor

# Every test, GUI ones on Qt's offscreen platform; then the pure libraries
# again under AddressSanitizer and UBSan.
test: build test-asan
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-fast: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DVELMOR_PURE_ONLY=ON -DVELMOR_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/install-deps --bench
	@scripts/run-bench $(BUILD)

fuzz: deps
	@scripts/run-fuzz $(FUZZBUILD) $(FUZZ_SECONDS)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@command -v dpkg-shlibdeps >/dev/null || sudo apt-get install -y -q dpkg-dev
	@cd $(BUILD) && cpack -G DEB && cp velmor_*.deb ..

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZBUILD)
