"""The folder-rule checker on a small tree that breaks each rule once and keeps each allowance once
(a backend's SDL, the shared GL device's GL headers, a test folder counted as its parent, an
include in a comment)."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "check_layers.py")
sys.path.insert(0, os.path.dirname(CHECKER))
import check_layers  # noqa: E402

# Where each broken rule is reported, and a piece of the rule it names.
EXPECTED = [
    ("engine/core/scene.h:6", "engine/ must not use app/"),
    ("platform/ads/ads.cpp:2", "platform/ must not use framework/"),
    ("framework/core/log.h:2", "framework/ must not use game/"),
    ("framework/core/CMakeLists.txt:1", "links game_model: framework/ must not use game/"),
    ("game/model/user.h:2", "must not reach game/stage, game/army, game/screens (game/model -> game/rules -> game/stage)"),
    ("engine/render/mesh.cpp:2", "only engine/physics2d may include Box2D"),
    ("engine/ui/draw.cpp:1", "only engine/desktop, engine/gl, engine/web may include SDL, OpenGL or Emscripten"),
    ("platform/notifications/fuzz/reminder_fuzz.cpp:1", "only platform/desktop_notifications may include libnotify"),
    ("engine/render/CMakeLists.txt:4", "links box2d::box2d: only engine/physics2d may link Box2D"),
    ("game/army/unit.h:2", "cycle: game/army -> game/screens -> game/army (game/screens/tests/menu_test.cpp:2)"),
]


class CheckLayersTest(unittest.TestCase):
    def test_reports_each_broken_rule_once_where_it_is_broken(self):
        problems = check_layers.check(os.path.join(HERE, "layers_fixture"))
        found = sorted(problem.split(": ", 1) for problem in problems)
        self.assertEqual([where for where, _ in found], sorted(where for where, _ in EXPECTED))
        for where, rule in EXPECTED:
            self.assertIn(rule, dict(found)[where], where)

    def test_exit_status_says_whether_a_rule_broke(self):
        with tempfile.TemporaryDirectory() as clean:
            os.makedirs(os.path.join(clean, "engine", "desktop"))
            with open(os.path.join(clean, "engine", "desktop", "window.cpp"), "w") as file:
                file.write('#include <SDL2/SDL.h>\n#include "engine/core/scene.h"\n')
            for root, status in [(clean, 0), (os.path.join(HERE, "layers_fixture"), 1)]:
                run = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                self.assertEqual(run.stdout == "", status == 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
