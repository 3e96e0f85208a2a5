#!/usr/bin/env python3
"""The web build in headless Chromium, played with touches only, in a
landscape phone's viewport: the main menu is drawn, PLAY reaches the level
selection, a mission starts with OK and answers ZOOM and FIRE, and cash won
by a touch survives a reload of the page; and a damaged store is set aside.

    tests/web/smoke.py [BUILD_WEB_FOLDER] [--screenshots DIR]
"""

import argparse
import json
import os
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402

PHONE = (844, 390, 2)


def distinct_pixels(png):
    """How many distinct byte values the picture's rows hold: a flat colour gives a handful."""
    data, at = b"", 8
    while at < len(png):
        length = int.from_bytes(png[at:at + 4], "big")
        kind = png[at + 4:at + 8]
        if kind == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    return len(set(zlib.decompress(data)))


def until(page, test, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            state = page.state()
        except RuntimeError:
            state = None  # the page is between two documents
        if state and test(state):
            return state
        time.sleep(0.25)
    raise AssertionError("timed out after %d s waiting for %s; console:\n%s" % (seconds, what,
                                                                             "\n".join(page.console[-20:])))


def start(page, url):
    page.open(url)
    page.wait_for("window.sniperFirstFrame", 120, "the main menu's first frame")
    # The splash covers the menu's controls for its first seconds.
    until(page, lambda s: s["activeScene"] == "MainMenu" and "PlayButton" in names(s), 30, "the main menu")
    time.sleep(3.5)


def names(state):
    return [c["name"] for c in state.get("controls", [])]


def check_menu_and_mission(page, url, screenshots):
    start(page, url)
    png = page.screenshot(os.path.join(screenshots, "web-menu.png") if screenshots else None)
    assert distinct_pixels(png) > 32, "the main menu is one flat colour"

    page.tap("PlayButton")
    until(page, lambda s: s["activeScene"] == "LevelSelection", 30, "the level selection after PLAY")
    page.tap("PlayButton")
    state = until(page, lambda s: s["activeScene"] == "GamePlay" and "OKButton" in names(s), 60,
                  "mission 1's briefing")
    page.tap("OKButton")
    state = until(page, lambda s: "OKButton" not in names(s), 20, "the briefing to close after OK")
    bullets = state["player"]["gun"]["bulletsLeft"]

    zoom = page.control_centre("ZoomButton")
    page.touch(zoom[0], zoom[1], "touchStart")
    until(page, lambda s: s["player"]["zoomed"], 20, "the view to zoom while ZOOM is held")
    page.touch(zoom[0], zoom[1], "touchEnd")
    until(page, lambda s: not s["player"]["zoomed"], 20, "the zoom to end as ZOOM is let go")

    page.tap("FireButton")
    until(page, lambda s: s["player"]["gun"]["bulletsLeft"] < bullets, 20, "FIRE to fire a bullet")
    if screenshots:
        page.screenshot(os.path.join(screenshots, "web-mission.png"))


def check_cash_survives_reload(page, url):
    start(page, url)
    page.tap("DriveButton")
    until(page, lambda s: s["activeScene"] == "DrivingSelection", 30, "the driving list after DRIVE")
    before = page.state()["settings"].get("cash", 0)
    page.tap("VideoButton")
    won = until(page, lambda s: s["settings"].get("cash", 0) > before, 30, "the video's cash")["settings"]["cash"]
    page.reload()
    page.wait_for("window.sniperFirstFrame", 120, "the main menu's first frame after the reload")
    state = until(page, lambda s: s["activeScene"] == "MainMenu", 30, "the main menu after the reload")
    assert state["settings"].get("cash") == won, "cash %s before the reload, %s after" % (
        won, state["settings"].get("cash"))


def check_damaged_store_is_salvaged(page, url):
    """A store the game cannot read is set aside under its own name, and the
    game starts anyway from the backup, as on the desktop."""
    page.evaluate("localStorage.setItem('sniper-save:/save/settings.json', '{\"cash\": 12, broken')")
    page.reload()
    page.wait_for("window.sniperFirstFrame", 120, "the main menu's first frame after a damaged store")
    until(page, lambda s: s["activeScene"] == "MainMenu", 30, "the main menu after a damaged store")
    keys = page.evaluate("Object.keys(localStorage)")
    aside = [k for k in keys if k.startswith("sniper-save:/save/settings.json.damaged-")]
    assert aside, "the damaged store was not set aside: %s" % keys
    assert page.evaluate("localStorage.getItem(%s)" % json.dumps(aside[0])).endswith("broken"), \
        "the damaged store set aside is not the one the game found"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build/web")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    server = chromium.Server(args.folder)
    browser = chromium.Browser()
    passed = failed = 0
    try:
        page = browser.page()
        page.phone(*PHONE)
        for check in (check_menu_and_mission, check_cash_survives_reload, check_damaged_store_is_salvaged):
            began = time.time()
            try:
                if check is check_menu_and_mission:
                    check(page, server.url + "index.html", args.screenshots)
                else:
                    check(page, server.url + "index.html")
                passed += 1
                print("ok   %s (%.1f s)" % (check.__name__, time.time() - began))
            except AssertionError as e:
                failed += 1
                print("FAIL %s: %s" % (check.__name__, e))
        page.close()
    finally:
        browser.close()
        server.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
