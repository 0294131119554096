#!/usr/bin/python3
"""A screenshot of KWin's virtual screen, at the screen's own pixels, as a PNG.

Usage: kwinshot.py FILE

KWin writes the raw pixels into a pipe and answers with their layout. It lets
only KDE's own tools ask, unless it was started with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1.
"""
import os
import subprocess
import sys
import threading

import dbus

# QImage::Format_RGB32, Format_ARGB32, Format_ARGB32_Premultiplied: one pixel
# in a native 32-bit word, which on a little-endian machine is B, G, R, A.
BGRA_FORMATS = {4, 5, 6}
# The one output of KWin's virtual screen.
OUTPUT = "Virtual-0"


def main(path):
    bus = dbus.SessionBus()
    shots = dbus.Interface(
        bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"), "org.kde.KWin.ScreenShot2"
    )
    read_end, write_end = os.pipe()
    chunks = []
    # A daemon, so that a KWin that keeps the pipe open cannot hold the test.
    reader = threading.Thread(
        target=lambda: chunks.extend(iter(lambda: os.read(read_end, 1 << 20), b"")), daemon=True
    )
    reader.start()
    # The message takes a copy of the pipe's end; ours closes at once, the
    # copy once sent, so that the reader sees the end of the pixels.
    sent_end = dbus.types.UnixFd(write_end)
    os.close(write_end)
    try:
        results = shots.CaptureScreen(
            OUTPUT,
            dbus.Dictionary({"include-cursor": False, "native-resolution": True}, signature="sv"), sent_end
        )
    finally:
        os.close(sent_end.take())
        reader.join(timeout=20)
    width, height = int(results["width"]), int(results["height"])
    stride, image_format = int(results["stride"]), int(results["format"])
    if image_format not in BGRA_FORMATS:
        sys.exit(f"KWin sends pixels in QImage format {image_format}")
    pixels = b"".join(chunks) if not reader.is_alive() else b""
    if len(pixels) < stride * height:
        sys.exit(f"KWin sends {len(pixels)} bytes for {width}x{height}")
    rows = b"".join(pixels[y * stride : y * stride + width * 4] for y in range(height))
    subprocess.run(
        ["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-", "-alpha", "off", path],
        input=rows,
        check=True,
    )


if __name__ == "__main__":
    main(sys.argv[1])
