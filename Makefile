# make run   - install what is missing, build, start the editor in ./pictures
# make test  - install what is missing, build, run every test
BUILD   ?= build
JOBS    ?= $(shell nproc)
WERROR  ?= $(if $(CI),ON,OFF)
ARGS    ?=

.PHONY: all deps configure build run test bench fuzz docs clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DVELDOR_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p pictures
	@cd pictures && ../$(BUILD)/veldor $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz

# Bounded fuzz runs of the parsers (clang with libFuzzer, separate build tree): all targets
# side by side, FUZZ_SECONDS (default 30) each.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@bash fuzz/run.sh build-fuzz $(or $(FUZZ_SECONDS),30)

# The README's screenshot and printed page, made by the program and TeX (docs/make_docs.sh).
docs: build
	@bash docs/make_docs.sh $(BUILD)/veldor

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-fuzz
