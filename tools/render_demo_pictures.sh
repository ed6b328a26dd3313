#!/bin/sh
# Renders the demo's plot files to the PNG pictures of the README:
#   tools/render_demo_pictures.sh DEMO-FOLDER IMAGE-FOLDER
# The SN curve plot from its PostScript file (Ghostscript), the result display from its colour
# SVG file (librsvg). Run by `make pictures` after `make demo`.
set -eu
demo=${1:-build/demo}
images=${2:-docs/images}
mkdir -p "$images"
for f in "$demo/SNCURVES.PS" "$demo/RESULTS.svg"; do
    if [ ! -s "$f" ]; then
        echo "render_demo_pictures: $f is missing (run make demo first)" >&2
        exit 1
    fi
done
# The plot file keeps its header: encapsulated PostScript whose bounding box and page count come
# in the trailer ("%%BoundingBox: (atend)"). Ghostscript 10.0 stops on that header with
# "/undefined in --EPSBoundingBoxProcess--" unless it runs quietly (-q); -dEPSCrop takes the
# file as encapsulated PostScript. The page is drawn turned for landscape; Orientation 1 turns it
# back upright. docs/commands/displays-plots-vtf.md gives the same command to readers.
gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dAutoRotatePages=/None -sDEVICE=png16m -r90 -dTextAlphaBits=4 \
    -dGraphicsAlphaBits=4 -sOutputFile="$images/demo_sn_curve.png" -c "<</Orientation 1>> setpagedevice" \
    -f "$demo/SNCURVES.PS"
rsvg-convert --width 900 --background-color white -o "$images/demo_usage_factors.png" "$demo/RESULTS.svg"
echo "Wrote $images/demo_sn_curve.png and $images/demo_usage_factors.png"
