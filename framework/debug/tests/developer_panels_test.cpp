// The developer panels: the frame-time overlay, the screenshot and pause keys, the default
// material check, the console's ads page through the ads service's simulated network, and its
// vibration and sound page through the haptics and the sound controller.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/file_io.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/debug/check_standard_materials.h"
#include "framework/debug/fps_manager.h"
#include "framework/debug/service_screenshots.h"
#include "framework/debug/test_ad_button_item.h"
#include "framework/debug/tests/console_fixture.h"
#include "framework/services/ads/tests/ads_fixture.h"
#include "framework/services/sound/sound_templates.h"
#include "framework/services/sound/sounds_controller.h"
#include "platform/haptics/recording_haptics.h"

namespace org::vandrel::framework::debug::testing {
namespace {

using framework::testing::LoggedLines;
using platform::haptics::Feedback;

// Shared base for the tests that build their own objects. Each scene starts with a logging
// console, whose lines LoggedLines reads back by type, and an Updater; a test then adds just the
// components it checks.
class DeveloperPanelsTest : public engine::testing::EngineFixture {
 protected:
  DeveloperPanelsTest() {
    framework::testing::StartLoggingConsole(scene.CreateObject("Console"));
    scene.CreateObject("Updater").AddComponent<Updater>();
  }
};

TEST_F(DeveloperPanelsTest, TheOverlaySettlesOnASteadyFrameTimeAndShowsMemory) {
  auto& overlay = scene.CreateObject("FPS").AddComponent<FPSManager>();
  engine::GameObject& copy = scene.CreateObject("FPS2");
  copy.AddComponent<FPSManager>();
  // 200 frames of 1/30 s are about 6.7 s of game time, which gives the displayed figure time to
  // settle. 1/30 s is 33.33 ms, hence "33.3 ms (30 fps)" below. The second overlay's object is
  // gone by the end of this loop, so `copy` must not be used after it.
  for (int i = 0; i < 200; ++i) Frame(1.0f / 30);
  EXPECT_EQ(FPSManager::Instance(), &overlay);
  EXPECT_EQ(scene.FindRoot("FPS2"), nullptr) << "a second overlay removes itself";
  // The target is 60 while the frames run at 30, so the text checked next can only come from
  // measured frame times.
  EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
  EXPECT_EQ(overlay.FrameText(), "33.3 ms (30 fps)");
  // The amounts depend on the machine running the test, so only the form of the text is checked.
  EXPECT_TRUE(std::regex_match(overlay.MemoryText(), std::regex("[0-9]+ / [0-9]+ MB"))) << overlay.MemoryText();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // rfind with position 0 can match only at the start of the string, so this fails exactly when
  // the used amount reads as a plain 0.
  EXPECT_NE(overlay.MemoryText().rfind("0 / ", 0), 0u) << "a running process holds some memory";
#endif
}

// Pairs the overlay with the screenshot tool and replaces the screen capture by a function that
// returns a small picture and notes whether the overlay was visible at that moment.
class ScreenshotsTest : public DeveloperPanelsTest {
 protected:
  ScreenshotsTest() {
    overlay = &scene.CreateObject("FPS").AddComponent<FPSManager>();
    tool = &scene.CreateObject("Screenshots").AddComponent<ServiceScreenshots>();
    // The picture is 2 by 3 pixels of 4 bytes, 24 bytes in all. Its odd size lets a test recognise
    // it in the file that was written.
    tool->SetCapture([this]() -> std::optional<engine::render::Texture> {
      shownWhenCaptured = overlay->showFPS;
      return engine::render::Texture(2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 200));
    });
    // The new components get one frame before a test presses its first key.
    Frame();
  }
  // The key is down for exactly one frame and up again on return, so two calls in a row count as
  // two presses. No frame runs after the release.
  void Press(engine::Key key) {
    engine.GetInput().SetKey(key, true);
    Frame();
    engine.GetInput().SetKey(key, false);
  }
  // The folder is named after the screen size, the same 1280 and 720 that a test passes to
  // FreePath.
  std::filesystem::path Folder() const { return dataFolder / "Screenshots" / "1280_720"; }

  FPSManager* overlay = nullptr;
  ServiceScreenshots* tool = nullptr;
  // Starts as true so that both outcomes can be told apart: false means a capture ran with the
  // overlay hidden, and true after a request means that no hidden capture ran.
  bool shownWhenCaptured = true;
};

TEST_F(ScreenshotsTest, MinusWritesTheNextFreeNumberInTheDataFolderWithoutTheOverlay) {
  // With 101 and 102 taken, the next free name is 103. The text "kept" is no picture, so an
  // overwritten file would show at once.
  ASSERT_TRUE(engine::WriteFileAtomically(Folder() / "101.png", "kept").Ok());
  ASSERT_TRUE(engine::WriteFileAtomically(Folder() / "102.png", "kept").Ok());
  engine.GetTime().SetTimeScale(0);  // the capture waits in unscaled time
  Press(engine::Key::MINUS);
  EXPECT_EQ(ServiceScreenshots::NumberScreenshot(), 101);
  // The overlay is hidden in the very frame of the key press, ahead of the capture, so that it
  // can't appear in the picture.
  EXPECT_FALSE(overlay->showFPS);
  // Twenty frames leave room for the wait, the capture and the return of the overlay.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(shownWhenCaptured);
  EXPECT_TRUE(overlay->showFPS) << "the overlay comes back";

  engine::Result<std::string> written = engine::ReadFile(Folder() / "103.png");
  ASSERT_TRUE(written.Ok());
  // Decoding the file shows that it holds a real image, and the width of 2 shows that it is the
  // one the capture function returned.
  engine::Result<engine::render::Texture> picture = engine::render::DecodeImage(*written);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture->Width(), 2);
  EXPECT_EQ(engine::ReadFile(Folder() / "101.png").Value(), "kept");
  // The tool announces a screenshot with a title and the full path of the file, which reach
  // `errors` as two separate entries.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Take screenshots"), errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), (Folder() / "103.png").string()), errors.end());
}

TEST_F(ScreenshotsTest, WithEveryNameTakenNothingIsOverwritten) {
  // Both ends are included, so no number in the allowed range stays free and FreePath has nothing
  // to return.
  for (int n = ServiceScreenshots::FIRST_NUMBER; n <= ServiceScreenshots::LAST_NUMBER; ++n)
    ASSERT_TRUE(engine::WriteFileAtomically(Folder() / (std::to_string(n) + ".png"), "kept").Ok());
  EXPECT_FALSE(ServiceScreenshots::FreePath(dataFolder, 1280, 720).has_value());
  tool->RequestScreenshot();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(shownWhenCaptured) << "no capture was taken";
  EXPECT_EQ(engine::ReadFile(Folder() / "150.png").Value(), "kept");
  // Filling the range made 99 files, so the same count afterwards rules out a new file under any
  // other name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()), 99);
}

TEST_F(ScreenshotsTest, SpacePausesAndResumes) {
  Press(engine::Key::SPACE);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  Press(engine::Key::SPACE);
  EXPECT_EQ(engine.GetTime().TimeScale(), 1);
}

// Three objects cover the cases: a child with the default material, a root object with the same
// one, and a root object with another material that must not be reported.
TEST_F(DeveloperPanelsTest, TheMaterialCheckReportsEachDefaultMaterialEveryFiveSeconds) {
  auto standard = std::make_shared<engine::render::Material>("Standard");
  engine::GameObject& parent = scene.CreateObject("Ground");
  parent.CreateChild("Tile").AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::UnitCube(), standard);
  scene.CreateObject("Rock").AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::UnitCube(), standard);
  scene.CreateObject("Water").AddComponent<engine::render::MeshRenderer>(
      engine::render::Mesh::UnitCube(), std::make_shared<engine::render::Material>("Water"));
  scene.CreateObject("Check").AddComponent<CheckStanrardMaterials>();
  // Drops whatever was logged during setup, because the lists below are compared in full.
  Log::ClearLogs();
  // 48 frames of 0.1 s make 4.8 s, short of the first check even with rounding in the summed time.
  for (int i = 0; i < 48; ++i) Frame(0.1f);
  EXPECT_TRUE(LoggedLines(Log::LogType::ERROR).empty()) << "not before 5 seconds";
  // 60 more frames bring the total to 10.8 s, past the checks at 5 and 10 seconds but before one
  // at 15, so each line is expected twice.
  for (int i = 0; i < 60; ++i) Frame(0.1f);
  const std::vector<std::string> once = {"standard material in Tile    parent = Ground ",
                                         "standard material in Rock    parent = without parent "};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR), twice);
  // Each check also logs one count line; both say 2, for Tile and Rock without Water.
  EXPECT_EQ(LoggedLines(Log::LogType::TEMP), (std::vector<std::string>(2, "count elements with bad material = 2 ")));
}

TEST_F(DeveloperPanelsTest, AnAdButtonWithoutItsPlacementReportsIt) {
  // The button is given its type but no placement, so the click has nothing to show and must end
  // in this one error.
  auto& button = scene.CreateObject("Button").AddComponent<test::TestAdButtonItem>(test::TestAdButtonItem::Type::REWARD);
  button.OnClick();
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR), std::vector<std::string>{"TestAdButtonItem.OnClick data is null"});
}

// Opens the console's ads page on top of the ads fixture, so that clicks on the page reach the
// service and its simulated network.
class AdsPageTest : public services::ads::testing::AdsFixture {
 protected:
  engine::GameObject& OpenAdsPage() {
    // The template must be registered before it can be instantiated, and the new console gets a
    // frame before its panel is moved to position 0. The page is looked up once the panel has had
    // five more frames.
    debug::RegisterDebugConsoleTemplate(engine.GetTemplates());
    console = engine.GetTemplates().Instantiate(DEBUG_CONSOLE_TEMPLATE);
    Frame(FRAME);
    console->Find(DEBUG_PANEL)->GetComponent<test::DebugView>()->ToPosition(0);
    Frames(5);
    return *console->Find("Panel/MainView/Tools/Pages/Ads");
  }
  static void Click(engine::GameObject& page, const char* button) {
    page.Find(button)->GetComponent<engine::ui::Button>()->Click();
  }
  static std::string LabelOf(engine::GameObject& page, const char* button) {
    return page.Find(button)->GetComponentInChildren<engine::ui::Text>()->GetText();
  }

  engine::GameObject* console = nullptr;
};

TEST_F(AdsPageTest, EveryPlacementGetsAButtonThatShowsItAndTheBannerControlsMoveIt) {
  using namespace services::ads::testing;
  models::AdsData data;
  data.Banner = Banner();
  data.Insterstitial = Interstitial(0, 0);
  data.Reward = Rewards({Placement("coins"), Placement("life")});
  // The service is initialised before the page opens, since the page takes its labels and its
  // number of visible buttons from the placements.
  Service().Init(data, true);
  Settle();
  engine::GameObject& page = OpenAdsPage();

  EXPECT_EQ(LabelOf(page, "Reward0"), "coins");
  EXPECT_EQ(LabelOf(page, "Reward1"), "life");
  // Two reward placements use Reward0 and Reward1, so the next prepared button is hidden; likewise
  // the single interstitial leaves Interstitial1 hidden.
  EXPECT_FALSE(page.Find("Reward2")->ActiveSelf());
  EXPECT_EQ(LabelOf(page, "Interstitial0"), "interstitial");
  EXPECT_FALSE(page.Find("Interstitial1")->ActiveSelf());

  // Reward1 stands for the second placement. The video has to be watched to its end before both
  // counters, shown and rewarded, are expected to be 1.
  Click(page, "Reward1");
  WatchToTheEnd();
  EXPECT_EQ(network->GetCounters().videosShown, 1);
  EXPECT_EQ(network->GetCounters().videosRewarded, 1);
  Click(page, "Interstitial0");
  WatchToTheEnd();
  EXPECT_EQ(network->GetCounters().interstitialsShown, 1);
  EXPECT_EQ(EventOrigins("ad_interstitial"), std::vector<std::string>{"interstitial"});

  Click(page, "BannerToTop");
  EXPECT_TRUE(Service().BannerIsTop());
  Click(page, "BannerToBottom");
  EXPECT_FALSE(Service().BannerIsTop());
  EXPECT_TRUE(Lines(Log::LogType::ERROR).empty());
}

TEST_F(AdsPageTest, WithoutTheAdsConfigurationThePageStaysAsBuilt) {
  // Init is never called here, so the buttons keep the state of the template: visible, with "-" as
  // the label.
  engine::GameObject& page = OpenAdsPage();
  EXPECT_TRUE(page.Find("Reward0")->ActiveSelf());
  EXPECT_EQ(LabelOf(page, "Reward0"), "-");
}

// The page gets one sound button for the id "shot". The recorder and the sound controller are in
// place before the console opens.
class SoundPageTest : public ConsoleFixture {
 protected:
  SoundPageTest() : ConsoleFixture({.soundIds = {"shot"}}) {
    platform::haptics::Haptics::Install(haptics);
    services::sound::RegisterSoundTemplates(engine.GetTemplates());
    scene.CreateObject("Sounds").AddComponent<services::sound::SoundsController>(services::sound::SoundsController::Def{
        .soundAssetData = std::make_shared<const services::sound::SoundAssetData>(services::sound::SoundAssetData{
            {{.Id = "shot", .Clip = engine::audio::MakeAudioClip("shot.ogg", 0.3f)}}})});
    Open();
    Part("Panel/MainView/Tools/Strip/Sound and vibration").GetComponent<engine::ui::Toggle>()->Click();
  }
  void Click(const std::string& button) {
    Part("Panel/MainView/Tools/Pages/Sound").Find(button)->GetComponent<engine::ui::Button>()->Click();
  }

  // Initialised before the constructor's body runs, so Install there receives a live recorder. The
  // test keeps its own pointer to read what was played.
  std::shared_ptr<platform::haptics::RecordingHaptics> haptics = std::make_shared<platform::haptics::RecordingHaptics>();
};

TEST_F(SoundPageTest, EachVibrationButtonPlaysItsKindAndTheSwitchSilencesThem) {
  // The names stand in the same order as the kinds below, since the recorder's list is compared in
  // order.
  const char* buttons[] = {"Warning", "Failure", "Success", "Light", "Medium", "Heavy", "Default", "Vibrate", "Selection"};
  for (const char* button : buttons) Click(button);
  const std::vector<Feedback> kinds = {Feedback::WARNING, Feedback::FAILURE, Feedback::SUCCESS,
                                       Feedback::LIGHT,   Feedback::MEDIUM,  Feedback::HEAVY,
                                       Feedback::DEFAULT, Feedback::VIBRATE, Feedback::SELECTION};
  EXPECT_EQ(haptics->Played(), kinds);

  // The list is compared after both clicks, so it also shows that switching off plays nothing
  // itself.
  Click("HapticsOnOff");
  Click("Heavy");
  EXPECT_EQ(haptics->Played(), kinds) << "switched off, nothing plays";
  Click("HapticsOnOff");
  std::vector<Feedback> after = kinds;
  after.push_back(Feedback::LIGHT);
  EXPECT_EQ(haptics->Played(), after) << "switched on again, a light haptic says so";
}

TEST_F(SoundPageTest, ASoundButtonPlaysItsSound) {
  Click("Sound_shot");
  Frame();
  std::vector<std::string> playing;
  // The voice is identified by its clip's name, "shot.ogg", rather than by the id "shot", which
  // proves that the id was resolved to its clip.
  for (const auto& [id, voice] : engine::audio::Audio::Headless()->Voices()) playing.push_back(voice.settings.clip->name);
  EXPECT_EQ(playing, std::vector<std::string>{"shot.ogg"});
}

}  // namespace
}  // namespace org::vandrel::framework::debug::testing
