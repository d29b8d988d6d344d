# make run  — install missing packages, build, create the demo database when missing, start the program
# make test — install missing packages, build, run the whole test suite through CTest

PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgl-dev \
            libsqlcipher-dev libsodium-dev libsimpleini-dev libbenchmark-dev \
            fonts-noto-cjk xdg-utils poppler-utils
BUILD    := build
JOBS     := $(shell nproc)

.PHONY: deps configure build run test bench clean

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

bench: build
	$(BUILD)/bench/quintara-bench

clean:
	rm -rf $(BUILD)
