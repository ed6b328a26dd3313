# Drives CMake into build/. Two trees: build/debug (tests, sanitizers) and build/release (demo).
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: all test demo clean debug release bench

all: debug

debug:
	$(CMAKE) -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DKALBRO_SANITIZE=ON -DKALBRO_SHARED_LIBS=ON
	$(CMAKE) --build build/debug -j $(JOBS)

release:
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKALBRO_TESTS=OFF
	$(CMAKE) --build build/release -j $(JOBS) --target kalbro

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 300

# The demo: a line-mode session on a new model in build/run: open the shipped example results
# file, transfer its superelement, print the model's superelements, exit (examples/demo.cmd).
demo: release
	rm -rf build/run && mkdir -p build/run
	cp examples/PANEL.VQN build/run/
	cd build/run && ../release/kalbro -L "/PREFIX='$(CURDIR)/build/run/'" /NAME=DEMO /STATUS=NEW < ../../examples/demo.cmd

clean:
	rm -rf build

bench:
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKALBRO_TESTS=OFF -DKALBRO_BENCHMARKS=ON
	$(CMAKE) --build build/bench -j $(JOBS)
