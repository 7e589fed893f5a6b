/*
 * Sets up an engine for each UI test and drives it by hand, one frame at a time. A test class
 * derives from the fixture, builds its tree with the helpers, queues pointer events and then steps
 * the engine, which is when they are handled. Results are read from the components, from the
 * journal that recorders write to, or from the messages collected from the log. The base
 * constructor creates the engine, so a derived class can already build its tree in member
 * initializers.
 */
#pragma once
// A fresh engine on a fresh data folder with one scene, a 1000 x 500 pixel screen, an event
// system, and helpers to build UI trees and feed pointer input.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_root.h"

namespace engine::ui::testing {

// Two random numbers in the name keep tests that run side by side out of each other's folders. A
// folder that cannot be created throws here.
inline std::filesystem::path FreshTempFolder() {
  std::random_device device;
  auto folder = std::filesystem::temp_directory_path() /
                ("corvath-ui-test-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(folder);
  return folder;
}

using Journal = std::vector<std::string>;

// Notes every event it takes as "<tag>.<Event>".
class Recorder : public PointerHandler {
 public:
  // The journal is held by reference, so it has to outlive every event noted. Recorders may share
  // one to show the order of events between them.
  Recorder(Journal& journal, std::string tag, PointerEventMask handled = PointerEventMask::All())
      : _journal(journal), _tag(std::move(tag)), _handled(handled) {}
  PointerEventMask HandledEvents() const override { return _handled; }
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(const PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

 private:
  void Note(const char* event) { _journal.push_back(_tag + "." + event); }
  Journal& _journal;
  std::string _tag;
  PointerEventMask _handled;
};

class UiFixture : public ::testing::Test {
 protected:
  static constexpr int SCREEN_WIDTH = 1000;
  static constexpr int SCREEN_HEIGHT = 500;

  UiFixture()
      : dataFolder(FreshTempFolder()),
        owned(std::make_unique<Engine>(EngineSettings{.dataFolder = dataFolder, .seed = 7})),
        engine(*owned),
        scene(engine.Scenes().CreateScene("Test")) {
    engine.App().screenWidth = SCREEN_WIDTH;
    engine.App().screenHeight = SCREEN_HEIGHT;
    engine.Log().OnMessage().Subscribe([this](const std::string& text, const std::string&, LogType type) {
      if (type == LogType::ERROR || type == LogType::EXCEPTION) errors.push_back(text);
      if (type == LogType::WARNING) warnings.push_back(text);
    });
    eventSystem = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  ~UiFixture() override {
    // The engine goes first, while the lists its log callback writes to still exist and before its
    // data folder is deleted. Passing an error code keeps a failed delete from throwing out of the
    // destructor.
    owned.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  UiRoot& MakeRoot(const std::string& name = "Canvas", int sortOrder = 0) {
    UiRoot& root = scene.CreateObject(name).AddComponent<UiRoot>();
    root.SetSortOrder(sortOrder);
    return root;
  }

  // An element placed by its lower-left corner in the parent's lower-left corner space, with a
  // raycast-target image.
  RectTransform& Element(GameObject& parent, const std::string& name, Rect placement) {
    GameObject& object = parent.CreateChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the size itself, and with the pivot at the
    // lower-left corner the anchored position is where that corner goes.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({placement.width, placement.height});
    rect.SetAnchoredPosition({placement.x, placement.y});
    object.AddComponent<Image>();
    return rect;
  }
  RectTransform& Element(Component& parent, const std::string& name, Rect placement) {
    return Element(parent.Owner(), name, placement);
  }

  // Only queues the event; it is handled in the next Frame.
  void Pointer(PointerPhase phase, Vector2 position, int id = 0) {
    engine.GetInput().PushPointer({phase, position, id});
  }
  void Frame() { engine.Step(1.0f / 60); }
  // Down and up at one point, one frame each.
  void Tap(Vector2 position, int id = 0) {
    Pointer(PointerPhase::DOWN, position, id);
    Frame();
    Pointer(PointerPhase::UP, position, id);
    Frame();
  }
  // Down at `from`, moves in `steps` equal steps to `to` (a frame each), up at `to`.
  void Drag(Vector2 from, Vector2 to, int steps = 4, int id = 0) {
    Pointer(PointerPhase::DOWN, from, id);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      // The cast avoids an integer division, which would give 0 for each step but the last. From
      // 250 to 325 in 5 steps the pointer moves 15 pixels a frame.
      Pointer(PointerPhase::MOVE, Vector2::Lerp(from, to, static_cast<float>(i) / steps), id);
      Frame();
    }
    Pointer(PointerPhase::UP, to, id);
    Frame();
  }

  // Members are initialized in this order: the engine needs the folder, and the two references
  // need the engine.
  std::filesystem::path dataFolder;
  std::unique_ptr<Engine> owned;
  Engine& engine;
  Scene& scene;
  EventSystem* eventSystem = nullptr;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

}  // namespace engine::ui::testing
