# make run  — install missing packages, build, create the demo database when missing, start the program
# make test — install missing packages, build, run the whole test suite through CTest
# make sanitize — the same suite built apart in build-sanitize with AddressSanitizer and
#                 UndefinedBehaviorSanitizer; any finding fails its test

PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgl-dev \
            libsqlcipher-dev libsodium-dev libsimpleini-dev libbenchmark-dev \
            fonts-noto-cjk fonts-hanazono xdg-utils poppler-utils
BUILD    := build
SANITIZE_BUILD := build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
JOBS     := $(shell nproc)

.PHONY: deps configure build run test bench sanitize clean

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@[ -f $(BUILD)/app/keldemo.mdb ] || $(BUILD)/app/quintara-initdb --demo $(BUILD)/app
	$(BUILD)/app/quintara

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The sanitizer flags go into this build folder's cache only, so build/ and make test stay as
# they are. A sanitized test runs several times slower, hence the longer per-test limit (CTest's
# and Qt Test's own per-function one).
# Leak checking stays on: what Qt and fontconfig keep to the end of the process is still
# reachable at exit and so not reported, and the suite runs without a single leak report; a
# block of ours that nothing points to any more fails its test like any other finding.
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
	  -DQUINTARA_TEST_TIMEOUT=3600 >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=3600000 \
	  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/quintara-bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
