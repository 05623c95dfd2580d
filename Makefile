# The two set-up commands: `make run` and `make test`. Both install what is missing first.
PRESET ?= default
BUILD  := build/$(PRESET)
# WERROR=ON turns compiler warnings into errors (CI does).
WERROR ?= OFF

.PHONY: run test build deps clean

run: build
	$(BUILD)/src/kelvora

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

build: deps
	cmake --preset $(PRESET) -DKV_WERROR=$(WERROR)
	cmake --build $(BUILD) -j$$(nproc)

deps:
	scripts/install-deps

clean:
	rm -rf build
