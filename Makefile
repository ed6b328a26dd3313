# Drives CMake into build/. Two trees: build/debug (tests, sanitizers) and build/release (demo).
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: all test demo pictures clean debug release bench format

all: debug

debug:
	$(CMAKE) -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DKALBRO_SANITIZE=ON -DKALBRO_SHARED_LIBS=ON
	$(CMAKE) --build build/debug -j $(JOBS)

release:
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKALBRO_TESTS=OFF
	$(CMAKE) --build build/release -j $(JOBS) --target kalbro

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 300

# The demo: two line-mode sessions in a fresh build/demo on copies of the shipped example
# (examples/PANEL.VQN, in newtons and metres) and its command files. demo.jnl makes the model
# DEMO: it opens the results file, transfers its superelement, defines the sea environment,
# checks every element (RUN FATIGUE-CHECK) and prints the usage factors into DEMO.LIS.
# demo_plots.jnl opens the model again, plots the SN curve used (PostScript and SVG) and the
# usage factors of the run (colour SVG) and writes them into a VTF file. The files are copied
# into the run folder, so the prefix stays blank and the command-file path holds no "..".
DEMO_OUTPUTS = DEMO.LIS SNCURVES.PS SNCURVES.svg RESULTS.svg DEMO.vtf

demo: release
	rm -rf build/demo && mkdir -p build/demo
	cp examples/PANEL.VQN examples/demo.jnl examples/demo_plots.jnl build/demo/
	cd build/demo && ../release/kalbro -L /NAME=DEMO /STATUS=NEW /COMMAND-FILE=demo.jnl
	cd build/demo && ../release/kalbro -L /NAME=DEMO /STATUS=OLD /COMMAND-FILE=demo_plots.jnl
	@cd build/demo && for f in $(DEMO_OUTPUTS); do test -s $$f || { echo "make demo: $$f was not written"; exit 1; }; done
	@echo "The demo wrote:"
	@echo "  list file (usage factors)   $(CURDIR)/build/demo/DEMO.LIS"
	@echo "  SN curve plot, PostScript   $(CURDIR)/build/demo/SNCURVES.PS"
	@echo "  SN curve plot, SVG          $(CURDIR)/build/demo/SNCURVES.svg"
	@echo "  result display, colour SVG  $(CURDIR)/build/demo/RESULTS.svg"
	@echo "  VTF file (usage factors)    $(CURDIR)/build/demo/DEMO.vtf"
	@echo "  model and journal           $(CURDIR)/build/demo/DEMO.MOD, DEMO.JNL"

# The pictures of the README: the demo's plots rendered to docs/images/*.png
# (tools/render_demo_pictures.sh; Ghostscript and librsvg).
pictures: demo
	tools/render_demo_pictures.sh build/demo docs/images

clean:
	rm -rf build

bench:
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKALBRO_TESTS=OFF -DKALBRO_BENCHMARKS=ON
	$(CMAKE) --build build/bench -j $(JOBS)

# Rewrites every source file in the style of .clang-format (the layout_format test checks it).
format:
	find src tests benchmarks tools \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -not -path 'tests/data/*' \
	  -print0 | xargs -0 clang-format -i
