#!/usr/bin/env bash
# Makes the lesson clips of the sample content: one short H.264/MP4 clip per chapter, drawn by
# GStreamer's test source so that no camera footage is needed. 320x180, 15 fps, 5 s, each far
# below 1 MB. Needs gstreamer1.0-tools, -plugins-base/-good (textoverlay, mp4mux) and
# -plugins-bad (openh264enc, h264parse).
#
# Usage: make_videos.sh [OUT_DIR]   (default: the videos folder next to this script's folder)
#
# openh264 prints "cmInitParaError" once per run while it probes its settings; the clip is
# complete all the same (every frame decodes), so that line is filtered out below.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../videos}"
mkdir -p "$out"

width=320
height=180
fps=15
seconds=5
frames=$((fps * seconds))
limit=$((1024 * 1024))

# clip NAME LABEL SOURCE-PROPERTIES...
clip() {
    local name="$1" label="$2"
    shift 2
    local file="$out/$name.mp4"
    gst-launch-1.0 -q -e \
        videotestsrc num-buffers="$frames" "$@" \
        ! "video/x-raw,width=$width,height=$height,framerate=$fps/1" \
        ! textoverlay text="$label" font-desc="Sans Bold 13" valignment=top halignment=left \
            shaded-background=true \
        ! timeoverlay font-desc="Sans 11" valignment=bottom halignment=right shaded-background=true \
        ! videoconvert ! "video/x-raw,format=I420" \
        ! openh264enc bitrate=250000 gop-size=15 \
        ! h264parse ! mp4mux faststart=true \
        ! filesink location="$file" 2> >(grep -v "cmInitParaError" >&2)
    local size
    size=$(stat -c %s "$file")
    if [ "$size" -ge "$limit" ]; then
        echo "make_videos: $file is $size bytes, over the 1 MB limit" >&2
        exit 1
    fi
    echo "$name.mp4 $size bytes"
}

# subject 2: reverse parking
clip reverse-parking-1 "Reverse parking 1/3" pattern=ball motion=sweep \
    background-color=0xff5b5f66 foreground-color=0xff0163ff
clip reverse-parking-2 "Reverse parking 2/3" pattern=ball motion=hsweep \
    background-color=0xff5b5f66 foreground-color=0xfff5c400
clip reverse-parking-3 "Reverse parking 3/3" pattern=ball motion=wavy \
    background-color=0xff5b5f66 foreground-color=0xffffffff

# subject 2: stopping and starting on a slope
clip hill-start-1 "Hill start 1/3" pattern=bar foreground-color=0xff0163ff \
    background-color=0xffe8f1ff horizontal-speed=3
clip hill-start-2 "Hill start 2/3" pattern=spokes foreground-color=0xff0163ff \
    background-color=0xffe8f1ff
clip hill-start-3 "Hill start 3/3" pattern=gradient foreground-color=0xff0163ff \
    background-color=0xff1f2633 horizontal-speed=2

# subject 3: changing lanes
clip lane-change-1 "Lane change 1/3" pattern=checkers-8 horizontal-speed=2
clip lane-change-2 "Lane change 2/3" pattern=smpte horizontal-speed=4
clip lane-change-3 "Lane change 3/3" pattern=pinwheel foreground-color=0xffffffff \
    background-color=0xff0163ff

# subject 3: pulling over
clip pull-over-1 "Pulling over 1/3" pattern=colors horizontal-speed=2
clip pull-over-2 "Pulling over 2/3" pattern=zone-plate kt2=2 kx2=4 ky2=4
clip pull-over-3 "Pulling over 3/3" pattern=circular foreground-color=0xfff5c400 \
    background-color=0xff5b5f66
