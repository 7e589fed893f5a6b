#!/usr/bin/python3
"""The game's page in headless Chromium on a phone-sized screen (412 x 915 CSS pixels at twice
that, touch), drawn by SwiftShader: it loads and reaches stage 1, the canvas shows the voxel object
and the interface, coins come in, a touch on the scene fires, a click buys an upgrade, a reload
brings back the stage, the coins and the upgrade from IndexedDB, a lost WebGL context pauses the
drawing while the game plays on and its return draws the same picture, the settings panel's export
downloads the saves and its import of that file brings them back, and a broken file is refused,
changing nothing and saying why.

    scripts/web_browser_test.py URL      (scripts/web_browser_test.sh builds, serves and runs it)

It prints the page's time to the first frame and its frames per second on a stage. With
CORVATH_SCREENSHOT=FILE it also saves the page as a PNG, once the stage shows, and the open settings
panel beside it (FILE with "-settings" before its extension).

The steps share one page and run in order, each from where the one before left the game.
"""

import base64
import json
import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

URL = sys.argv.pop(1) if len(sys.argv) > 1 else "http://127.0.0.1:8080/"
PHONE = {"width": 412, "height": 915, "pixelRatio": 2.0, "touch": True}
# Software-drawn frames at a phone's resolution come a few a second; loading takes a while.
LOAD_SECONDS = 180
STEP_SECONDS = 60

# Colour classes of the picture, by channel bounds.
PICTURE_SCRIPT = """
const canvas = document.getElementById("canvas");
const copy = document.createElement("canvas");
copy.width = canvas.width; copy.height = canvas.height;
const context = copy.getContext("2d");
context.drawImage(canvas, 0, 0);
const data = context.getImageData(0, 0, copy.width, copy.height).data;
// Share of the pixels in [x0, x1) x [y0, y1) (top-left origin) that `test` takes.
function share(x0, y0, x1, y1, test) {
  let hits = 0, all = 0;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(copy.height, y1); ++y)
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(copy.width, x1); ++x) {
      const i = 4 * (y * copy.width + x);
      hits += test(data[i], data[i + 1], data[i + 2]) ? 1 : 0; ++all;
    }
  return all ? hits / all : 0;
}
const orange = (r, g, b) => r > 170 && g > 60 && g < 170 && b < 100;
const green = (r, g, b) => g > 150 && r < 150 && b < 150;
const white = (r, g, b) => r > 215 && g > 215 && b > 215;
const [bx, by, bw, bh] = arguments[0];
const top = copy.height - by - bh;
return {
  width: copy.width, height: copy.height,
  voxels: share(copy.width / 4, copy.height * 0.2, copy.width * 3 / 4, copy.height * 0.5, orange),
  buttonGreen: share(bx, top, bx + bw, top + bh, green),
  buttonText: share(bx, top, bx + bw, top + bh, white),
};
"""


# Frames the page shows in `arguments[0]` milliseconds, counted with requestAnimationFrame.
FRAME_RATE_SCRIPT = """
const done = arguments[arguments.length - 1], span = arguments[0];
let frames = 0;
const start = performance.now();
function count(now) {
  if (now - start < span) { ++frames; requestAnimationFrame(count); }
  else done(1000 * frames / (now - start));
}
requestAnimationFrame(count);
"""


def wait_for(what, condition, seconds):
    """The condition's first truthy value, polled; fails the step naming `what` when time runs out."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            value = condition()
        except KeyError:  # a field the status lacks while a scene loads: not yet
            value = None
        if value:
            return value
        time.sleep(0.25)
    raise AssertionError(f"timed out after {seconds} s waiting for {what}")


class BrowserPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="corvath-browser-")
        cls.downloads = os.path.join(cls.profile, "downloads")
        os.mkdir(cls.downloads)
        options = Options()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
                         "--disable-dev-shm-usage", f"--user-data-dir={cls.profile}", "--window-size=412,915"):
            options.add_argument(argument)
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                      options=options)
        cls.driver.set_script_timeout(60)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads})
        # The file picker's dialog is not shown; the steps hand the file to its input.
        cls.driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": True})
        # Without ads, whose interstitials would cover the screen the steps tap on.
        cls.driver.get(URL + ("&" if "?" in URL else "?") + "readable&ads=off")

    @classmethod
    def tearDownClass(cls):
        try:
            for entry in cls.driver.get_log("browser"):
                if entry["level"] == "SEVERE" and "favicon" not in entry["message"]:
                    print("browser:", entry["message"][:400], file=sys.stderr)
        finally:
            cls.driver.quit()
            shutil.rmtree(cls.profile, ignore_errors=True)

    def status(self):
        return self.driver.execute_script("return window.corvathGame && window.corvathGame.corvathStatus || null")

    def reloaded_status(self):
        """The status of a page loaded since import_file: the page before may show a little longer."""
        return self.driver.execute_script(
            "return window.beforeImport ? null : window.corvathGame && window.corvathGame.corvathStatus || null")

    def wait_status(self, what, test, seconds=STEP_SECONDS, status=None):
        status = status or self.status
        return wait_for(what, lambda: (lambda s: s if s and test(s) else None)(status()), seconds)

    def page_error(self):
        return self.driver.execute_script("return document.getElementById('message').textContent")

    def css_point(self, status, x, y):
        """A drawing-buffer point (pixels, lower-left origin) in the page's CSS pixels."""
        width, height = status["screen"]
        rect = self.driver.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect(); return [r.width, r.height];")
        return x * rect[0] / width, (height - y) * rect[1] / height

    def touch(self, x, y):
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            time.sleep(0.6)  # a few frames between, as a finger takes

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                        {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
            time.sleep(0.6)

    def test_1_the_page_loads_and_reaches_stage_one(self):
        def playing():
            if self.page_error():
                raise AssertionError("the page shows: " + self.page_error())
            s = self.status()
            return s if s and s["scene"] == "Main" and "damageButton" in s else None
        s = wait_for("the stage", playing, LOAD_SECONDS)
        self.assertEqual(s["stage"], 1)
        self.assertFalse(self.driver.execute_script("return document.getElementById('loading').offsetParent !== null"),
                         "the loading cover is gone")
        # The drawing buffer follows the layout times the pixel ratio; the UI lays out on it.
        size = self.driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height];")
        self.assertEqual(size, [PHONE["width"] * 2, PHONE["height"] * 2])
        self.assertEqual(s["screen"], size)

    def test_2_the_canvas_shows_the_voxel_object_and_the_interface(self):
        s = self.status()
        # Read until the scene's loading cover has faded, from the object and from the button's
        # text (white only once the cover is gone; a slow page shows the fade over many frames).
        def picture():
            p = self.driver.execute_script(PICTURE_SCRIPT, s["damageButton"])
            return p if p["voxels"] > 0.05 and p["buttonText"] > 0.005 else None
        p = wait_for("the voxel object and the button's text in the picture", picture, STEP_SECONDS)
        self.assertEqual([p["width"], p["height"]], s["screen"])
        self.assertGreater(p["buttonGreen"], 0.3, p)
        if os.environ.get("CORVATH_SCREENSHOT"):
            self.driver.save_screenshot(os.environ["CORVATH_SCREENSHOT"])

    def test_3_coins_come_in(self):
        before = self.status()
        self.wait_status("more coins", lambda s: s["coins"] > before["coins"])
        fps = self.driver.execute_async_script(FRAME_RATE_SCRIPT, 5000)
        print(f"\nfigures: first frame {before['firstFrameMs']:.0f} ms after navigation, {fps:.1f} frames/s on stage "
              f"{before['stage']}", file=sys.stderr)

    def test_4_a_touch_on_the_scene_fires(self):
        before = self.status()
        width, height = before["screen"]
        # The scene takes taps once its loading cover has faded: tap again until one shows, as a
        # player would.
        def tapped():
            self.touch(*self.css_point(before, width / 2, height * 0.6))
            return self.status()["taps"] > before["taps"]
        wait_for("the tap's marker", tapped, STEP_SECONDS)

    def test_4b_a_lost_context_pauses_the_drawing_and_its_return_draws_again(self):
        self.driver.execute_script(
            "window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');"
            "window.loseContext.loseContext();")
        lost = self.wait_status("the context lost", lambda s: s["contextLost"])
        # The game plays on: frames are stepped and coins come in, though none is drawn.
        self.wait_status("frames while lost", lambda s: s["frames"] > lost["frames"] + 5 and s["coins"] > lost["coins"])
        self.assertEqual(self.status()["drawn"], lost["drawn"])
        self.driver.execute_script("window.loseContext.restoreContext()")
        back = self.wait_status("the context back and a frame drawn", lambda s: not s["contextLost"] and s["drawn"] > lost["drawn"])
        # Drawn from remade programs, buffers and the font atlas: the object and the button's text.
        def picture():
            p = self.driver.execute_script(PICTURE_SCRIPT, back["damageButton"])
            return p if p["voxels"] > 0.05 and p["buttonText"] > 0.005 and p["buttonGreen"] > 0.3 else None
        wait_for("the voxel object and the interface after the return", picture, STEP_SECONDS)
        self.assertEqual(self.page_error(), "")

    def test_5_a_click_buys_the_damage_upgrade(self):
        s = self.wait_status("coins for the upgrade", lambda s: s["coins"] >= 160)
        self.assertEqual(s["damageLevelText"], "lvl.1")
        x, y, w, h = s["damageButton"]
        self.click(*self.css_point(s, x + w / 2, y + h / 2))
        bought = self.wait_status("the upgrade", lambda t: t["damageLevelText"] == "lvl.2")
        self.assertLess(bought["coins"], s["coins"] - 100, "its price was paid")

    def test_6_a_reload_keeps_the_stage_the_coins_and_the_upgrade(self):
        kept = self.status()
        # Written back to IndexedDB after this moment: what a reload finds has at least these coins.
        self.wait_status("the data written back", lambda s: s["syncs"] > kept["syncs"])
        self.driver.refresh()
        s = self.wait_status("the stage after the reload",
                             lambda s: s["scene"] == "Main" and "damageLevelText" in s, LOAD_SECONDS)
        self.assertEqual(s["stage"], kept["stage"])
        self.assertEqual(s["damageLevelText"], "lvl.2")
        self.assertGreaterEqual(s["coins"], kept["coins"])

    def test_9_sound_waits_for_a_tap_then_plays(self):
        # A fresh page (the reload above) has had no gesture: the browser would refuse sound yet.
        s = self.wait_status("the game after the reload", lambda s: "audio" in s)
        self.assertEqual(s["audio"], "suspended")
        width, height = s["screen"]
        self.touch(*self.css_point(s, width / 2, height * 0.6))
        self.wait_status("sound after the tap", lambda t: t["audio"] == "running")
        # The frame loop keeps the callback fed: it plays mixed frames, not only silence.
        wait_for("mixed frames played", lambda: self.driver.execute_script(
            "return window.corvathGame.corvathAudio.played") > 4800, STEP_SECONDS)


    def tap_element(self, rect):
        x, y, w, h = rect
        self.click(*self.css_point(self.status(), x + w / 2, y + h / 2))

    def dismiss_menus(self):
        """Takes away a win or lose menu that came up as the game played on; true if there was one."""
        s = self.status()
        if s["settings"]["button"] or not s.get("menuButton"):
            return False
        self.tap_element(s["menuButton"])
        time.sleep(1)
        return True

    def open_settings(self):
        # Taps reach the menus once a freshly loaded scene's cover has faded: tap again until the
        # panel opens, as a player would.
        def opened():
            if self.dismiss_menus():
                return None
            s = self.status()
            if not s["settings"]["open"] and s["settings"]["button"]:
                self.tap_element(s["settings"]["button"])
                time.sleep(1)
                s = self.status()
            return s if s["settings"]["open"] and s["settings"]["export"] else None
        s = wait_for("the settings panel", opened, STEP_SECONDS)
        time.sleep(1)  # its fade far enough on that a tap reaches its buttons
        return s

    def close_settings(self):
        self.dismiss_menus()
        s = self.status()
        if s["settings"]["open"] and s["settings"]["close"]:
            self.tap_element(s["settings"]["close"])
        self.wait_status("the settings panel closed", lambda t: not t["settings"]["open"])
        time.sleep(1)

    def saves_message(self):
        return self.status()["settings"]["savesMessage"]

    def import_file(self, path):
        """Taps the panel's import and picks `path` in the chooser it opens."""
        self.driver.execute_script("window.beforeImport = true")
        opened = self.driver.execute_script("return window.corvathGame.corvathSaves.chooserOpened")
        count = lambda: self.driver.execute_script("return window.corvathGame.corvathSaves.chooserOpened")
        def chooser():
            # A browser that no longer counts the game's tap as the player's asks on the page first.
            if self.driver.execute_script("return document.getElementById('filePrompt').classList.contains('shown')"):
                self.driver.execute_script("window.askedForFile = true")
                self.driver.find_element("id", "filePromptChoose").click()
            if count() > opened:
                return True
            # Tapped (again, if a menu that came up took the last tap).
            self.tap_element(self.open_settings()["settings"]["import"])
            time.sleep(1)
            return count() > opened
        wait_for("the file chooser", chooser, STEP_SECONDS)
        self.driver.find_element("id", "corvathSavesFile").send_keys(path)

    def test_7_an_imported_export_brings_the_game_back(self):
        s = self.open_settings()
        if os.environ.get("CORVATH_SCREENSHOT"):
            stem, extension = os.path.splitext(os.environ["CORVATH_SCREENSHOT"])
            self.driver.save_screenshot(stem + "-settings" + extension)
        kept = self.status()
        self.tap_element(s["settings"]["export"])
        exported = wait_for("the downloaded export", lambda: [f for f in os.listdir(self.downloads)
                                                                if f.endswith(".json")], STEP_SECONDS)
        self.__class__.export_file = os.path.join(self.downloads, exported[0])
        with open(self.export_file) as f:
            self.assertEqual(json.load(f)["format"], "corvath-saves")
        self.assertEqual(self.wait_status("the panel's answer", lambda t: t["settings"]["savesMessage"])
                         ["settings"]["savesMessage"], "Exported: " + exported[0])
        self.close_settings()
        self.assertEqual(kept["damageLevelText"], "lvl.2")
        # Play on and buy the next level, then go back to the file.
        def bought():
            if self.dismiss_menus():
                return False
            now = self.status()
            # A won stage loads the next scene: its buttons come back with it.
            if "damageButton" not in now or "damageLevelText" not in now:
                return False
            x, y, w, h = now["damageButton"]
            self.click(*self.css_point(kept, x + w / 2, y + h / 2))
            return self.status().get("damageLevelText") == "lvl.3"
        wait_for("the next upgrade", bought, 3 * STEP_SECONDS)
        self.import_file(self.export_file)
        s = self.wait_status("the game after the import", lambda s: s["scene"] == "Main" and "damageLevelText" in s,
                             LOAD_SECONDS, self.reloaded_status)
        self.assertEqual(s["damageLevelText"], "lvl.2")
        self.assertEqual(s["stage"], kept["stage"])

    def test_8_a_broken_file_is_refused_and_changes_nothing(self):
        with open(self.export_file) as f:
            text = f.read()
        document = json.loads(text)
        document["files"] = {name: base64.b64encode(b"not a save").decode() for name in document["files"]}
        # The huge file is sparse: it takes no room on the disk, and the page refuses it unread.
        cases = {"truncated.json": text[: len(text) // 2], "not-saves.json": json.dumps(document),
                 "huge.json": (64 << 20) + 1}
        self.wait_status("the game after the import", lambda s: s["scene"] == "Main" and "settings" in s, LOAD_SECONDS)
        for name, content in cases.items():
            with self.subTest(name):
                path = os.path.join(self.profile, name)
                with open(path, "w") as f:
                    if isinstance(content, int):
                        f.truncate(content)
                    else:
                        f.write(content)
                # The first as a browser would take a tap that came too late to count as the
                # player's: the chooser waits for the page's own button, which import_file taps.
                late = name == "truncated.json"
                if late:
                    self.driver.execute_script(
                        "Object.defineProperty(navigator, 'userActivation', {value: {isActive: false}, configurable: true})")
                self.import_file(path)
                if late:
                    self.assertTrue(self.driver.execute_script("return window.askedForFile === true"), "the page asked")
                    self.driver.execute_script("delete navigator.userActivation")
                message = wait_for("the refusal", self.saves_message, STEP_SECONDS)
                self.assertTrue(message.startswith("Not imported: "), message)
                self.assertIn("nothing changed", message)
                self.assertTrue(self.driver.execute_script("return window.beforeImport === true"), "no reload")
        self.close_settings()
        # The game played on, and what IndexedDB keeps is still the game's.
        kept = self.status()
        frames = kept["frames"]
        self.wait_status("more frames", lambda s: s["frames"] > frames)
        self.wait_status("the data written back", lambda s: s["syncs"] > kept["syncs"])
        self.driver.refresh()
        s = self.wait_status("the stage after the reload",
                             lambda s: s["scene"] == "Main" and "damageLevelText" in s, LOAD_SECONDS)
        self.assertEqual(s["damageLevelText"], kept["damageLevelText"])
        self.assertEqual(s["stage"], kept["stage"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
