#!/usr/bin/python3
"""The web build's figures in headless Chromium on SwiftShader: the time from
the page's load to the main menu's first frame, and mission 8's frames per
second at 1280x720 while it runs; beside them, in the same run, the desktop
build's mission 8 offscreen on llvmpipe (MissionFrameBench, two threads).

    bench/web_frame_rate.py [BUILD_WEB_FOLDER] [NATIVE_MISSION_FRAME_BENCH]
"""

import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

MEASURED_SECONDS = 10


def first_frame_ms(page, url):
    page.open(url)
    return page.wait_for("window.sniperFirstFrame", 120, "the main menu's first frame")


def mission_fps(page, url):
    page.open(url + "?scene=GamePlay&level=8&seed=7")
    page.wait_for("window.sniperFirstFrame", 120, "mission 8's first frame")
    deadline = time.time() + 60
    while page.control_centre("OKButton") is None:
        if time.time() > deadline:
            raise AssertionError("mission 8's briefing never showed OK")
        time.sleep(0.25)
    time.sleep(2)  # the briefing's text types itself first
    page.tap("OKButton")
    time.sleep(3)
    # The game runs one frame in each of the browser's animation frames.
    return page.evaluate("""new Promise(done => {
        let frames = 0; const start = performance.now();
        function count(now) {
          frames++;
          if (now - start < %d) requestAnimationFrame(count); else done(frames * 1000 / (now - start));
        }
        requestAnimationFrame(count);
    })""" % (MEASURED_SECONDS * 1000))


def native_fps(bench):
    env = dict(os.environ, LP_NUM_THREADS="2", SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
    out = subprocess.run([bench, "--benchmark_filter=BM_MissionFrame/mission:8/waited:0",
                          "--benchmark_format=json"], env=env, capture_output=True, text=True, check=True).stdout
    runs = json.loads(out)["benchmarks"]
    ms = min(r["real_time"] for r in runs if r.get("run_type") == "iteration")
    return 1000.0 / ms


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    bench = sys.argv[2] if len(sys.argv) > 2 else "build/rel/bench/MissionFrameBench"
    server = chromium.Server(folder)
    browser = chromium.Browser()
    try:
        page = browser.page()
        page.desktop(1280, 720)
        ms = first_frame_ms(page, server.url + "index.html")
        print("web: page load to the main menu's first frame: %.0f ms" % ms)
        print("web: mission 8 at 1280x720, SwiftShader: %.1f frames a second" % mission_fps(page, server.url + "index.html"))
        page.close()
    finally:
        browser.close()
        server.close()
    if os.path.exists(bench):
        print("native: mission 8 at 1280x720, llvmpipe (2 threads): %.1f frames a second" % native_fps(bench))
    else:
        print("native: no %s; build it with ninja -C build/rel MissionFrameBench" % bench)


if __name__ == "__main__":
    main()
