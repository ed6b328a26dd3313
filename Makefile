# Drives CMake into build/. Two trees: build/debug (tests, sanitizers) and build/release (demo).
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: all test demo clean debug release bench format

all: debug

debug:
	$(CMAKE) -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DKALBRO_SANITIZE=ON -DKALBRO_SHARED_LIBS=ON
	$(CMAKE) --build build/debug -j $(JOBS)

release:
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKALBRO_TESTS=OFF
	$(CMAKE) --build build/release -j $(JOBS) --target kalbro

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 300

# The demo: a line-mode session on a new model in a fresh build/demo: open the shipped example
# results file, transfer its superelement, print the model's superelements and exit
# (examples/demo.jnl). The files are copied into the run folder, so the prefix stays blank and
# the command-file path holds no "..".
demo: release
	rm -rf build/demo && mkdir -p build/demo
	cp examples/PANEL.VQN examples/demo.jnl build/demo/
	cd build/demo && ../release/kalbro -L /NAME=DEMO /STATUS=NEW /COMMAND-FILE=demo.jnl

clean:
	rm -rf build

bench:
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKALBRO_TESTS=OFF -DKALBRO_BENCHMARKS=ON
	$(CMAKE) --build build/bench -j $(JOBS)

# Rewrites every source file in the style of .clang-format (the layout_format test checks it).
format:
	find src tests benchmarks tools \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -not -path 'tests/data/*' \
	  -print0 | xargs -0 clang-format -i
