# make run   - install what is missing, build, start the editor in ./pictures
# make test  - install what is missing, build, run every test
BUILD   ?= build
JOBS    ?= $(shell nproc)
WERROR  ?= $(if $(CI),ON,OFF)
ARGS    ?=

.PHONY: all deps configure build run test bench fuzz clean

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

# Bounded fuzz runs of the parsers (clang with libFuzzer, separate build tree).
fuzz: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/corpus
	@build-fuzz/formula_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) -timeout=10 -max_len=4096 \
		-artifact_prefix=build-fuzz/ build-fuzz/corpus fuzz/seeds 2>build-fuzz/formula_fuzz.log \
		&& grep '^Done' build-fuzz/formula_fuzz.log \
		|| { tail -n 40 build-fuzz/formula_fuzz.log; echo 'formula_fuzz found a fault (input saved in build-fuzz/)'; exit 1; }

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-fuzz
