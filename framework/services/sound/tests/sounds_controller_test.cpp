// The mixer sound controller: the group levels its switches and state group give, stored switches,
// reuse of idle players, 3-D players that follow and leave with their node, a running track that
// is not replaced, the reported faults, and the click item.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/services/sound/service_settings.h"
#include "framework/services/sound/sound_templates.h"
#include "framework/services/sound/sound_ui_click_item.h"
#include "framework/services/sound/sounds_controller.h"
#include "platform/haptics/recording_haptics.h"

namespace org::vandrel::framework::services::sound {
namespace {

using testing::LoggedLines;

// Leaves the controller to each test, which calls Create once the store is prepared, since Start
// reads the saved switches only once.
class SoundsControllerTest : public engine::testing::EngineFixture {
 protected:
  SoundsControllerTest() {
    testing::StartLoggingConsole(scene.CreateObject("Console"));
    RegisterSoundTemplates(engine.GetTemplates());
  }

  // The single frame lets Start run; until then no sound is registered and no level is set. `data`
  // may be null to test that case.
  SoundsController& Create(std::shared_ptr<const SoundAssetData> data) {
    auto& controller = scene.CreateObject("Sounds").AddComponent<SoundsController>(SoundsController::Def{.soundAssetData = data});
    engine.RunFrames(1, 0.02f);
    return controller;
  }
  SoundsController& Create() { return Create(assets); }
  // "musicVolume", "uiVolume", "gameVolume" in dB.
  std::vector<float> Levels() const {
    std::vector<float> levels;
    for (const char* name : {"musicVolume", "uiVolume", "gameVolume"}) {
      // The controller sets 0 or -80 only, so a failed read leaves a 1 that matches no expected
      // level.
      float decibels = 1;
      EXPECT_TRUE(engine::audio::Audio::Mixer().GetFloat(name, decibels)) << name;
      levels.push_back(decibels);
    }
    return levels;
  }
  std::vector<std::string> PlayingClips() const {
    std::vector<std::string> clips;
    // Asks the headless output and not the players, so the tests see what is really being voiced.
    for (const auto& [id, voice] : engine::audio::Audio::Headless()->Voices()) clips.push_back(voice.settings.clip->name);
    return clips;
  }

  // The 0.3 s shot frees its player after a few frames, while "a" and "b" loop and hold theirs.
  // The shot's volume of 0.5 differs from the default 1, so a lost volume would show.
  std::shared_ptr<const SoundAssetData> assets = std::make_shared<const SoundAssetData>(SoundAssetData{{
      {.Id = "shot", .Clip = engine::audio::MakeAudioClip("shot.ogg", 0.3f), .Volume = 0.5f},
      {.Id = "a", .Clip = engine::audio::MakeAudioClip("a.ogg", 10), .Loop = true},
      {.Id = "b", .Clip = engine::audio::MakeAudioClip("b.ogg", 10), .Loop = true},
  }});
};

TEST_F(SoundsControllerTest, SwitchesAndStateGroupSetTheGroupLevels) {
  SoundsController& sounds = Create();
  // With both switches on and no state group chosen, UI and game are audible together.
  EXPECT_EQ(Levels(), (std::vector<float>{0, 0, 0}));

  // Each step, and the levels after it: music, UI, game.
  struct Step {
    // The steps share one controller and run in order, so each builds on the levels and the group
    // left by those before it.
    std::function<void()> act;
    std::vector<float> levels;
  };
  // Counting from 0, step 5 shows the memory at work: SetSoundEnabled raises UI and game to 0,
  // then applies the GAME group chosen in step 3 while sound was off, which puts UI back to -80.
  // Music stays at -80 until its own switch in step 6.
  const std::vector<Step> steps{
      {[&] { sounds.ChangeSoundsState(AudioGroup::GAME); }, {0, -80, 0}},
      {[&] { sounds.ChangeSoundsState(AudioGroup::UI); }, {0, 0, -80}},
      {[&] { sounds.SetSoundEnabled(false, true); }, {0, -80, -80}},
      {[&] { sounds.ChangeSoundsState(AudioGroup::GAME); }, {0, -80, -80}},  // remembered only
      {[&] { sounds.SetMusicEnabled(false, true); }, {-80, -80, -80}},
      {[&] { sounds.SetSoundEnabled(true, false); }, {-80, -80, 0}},
      {[&] { sounds.SetMusicEnabled(true, false); }, {0, -80, 0}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].act();
    EXPECT_EQ(Levels(), steps[i].levels) << "step " << i;
  }
  // Saved only when asked: the switches were turned back on without saving.
  EXPECT_EQ(engine.Store().GetInt(SoundsController::SOUND_SAVE_KEY, -1), 0);
  EXPECT_EQ(engine.Store().GetInt(SoundsController::MUSIC_SAVE_KEY, -1), 0);
  // A valid state group was set before sound came back on, so the unsupported-group error of the
  // next test does not appear.
  EXPECT_TRUE(LoggedLines(Log::LogType::ERROR).empty());
}

TEST_F(SoundsControllerTest, SoundOnBeforeAnyStateGroupLeavesBothAudibleAndReports) {
  // Written before Create, because a value stored later would not be read.
  engine.Store().SetInt(SoundsController::SOUND_SAVE_KEY, 0);
  SoundsController& sounds = Create();
  EXPECT_FALSE(sounds.IsSoundEnabled());
  // The saved sound switch mutes UI and game; music has its own key, which is absent and so counts
  // as on.
  EXPECT_EQ(Levels(), (std::vector<float>{0, -80, -80}));
  sounds.SetSoundEnabled(false, true);  // no change: nothing logged, nothing stored anew
  sounds.SetSoundEnabled(true, true);
  // Both groups rise to 0 and nothing lowers either, since the state group is still the initial
  // MUSIC, which ChangeSoundsState reports and does not apply.
  EXPECT_EQ(Levels(), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(engine.Store().GetInt(SoundsController::SOUND_SAVE_KEY, -1), 1);
  // The space at the end appears because the message was logged as a title without text.
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR), (std::vector<std::string>{"Unsuported change sounds state group "}));
}

TEST_F(SoundsControllerTest, IdlePlayersAreReusedInCreationOrder) {
  SoundsController& sounds = Create();
  sounds.PlaySound2D("shot", AudioGroup::GAME);
  // No frame has passed, so the first shot still plays and a second player has to be made.
  sounds.PlaySound2D("shot", AudioGroup::UI);
  EXPECT_EQ(sounds.Sound2DCount(), 2u);
  const auto& last = engine::audio::Audio::Headless()->LastStarted();
  EXPECT_EQ(last.outputGroup, "UI");
  // The record's volume reaches the output through the player.
  EXPECT_FLOAT_EQ(last.volume, 0.5f);

  // 20 frames of 0.05 s make 1 s, so both 0.3 s shots are over and their players idle.
  engine.RunFrames(20, 0.05f);
  EXPECT_TRUE(PlayingClips().empty());
  // The looping "a" takes the first player and the shot the second, with no new one made. The next
  // shot finds both busy and needs a third.
  sounds.PlaySound2D("a", AudioGroup::GAME);
  sounds.PlaySound2D("shot", AudioGroup::GAME);
  EXPECT_EQ(sounds.Sound2DCount(), 2u);
  sounds.PlaySound2D("shot", AudioGroup::GAME);
  EXPECT_EQ(sounds.Sound2DCount(), 3u);
  // The first player took the looping "a".
  EXPECT_EQ(sounds.Owner().Child(0).GetComponent<engine::audio::AudioSource>()->Clip()->name, "a.ogg");
}

TEST_F(SoundsControllerTest, A3DPlayerFollowsItsNodeAndLeavesWithIt) {
  SoundsController& sounds = Create();
  engine::GameObject& unit = scene.CreateObject("Unit");
  unit.GetTransform().SetPosition({3, 0, 4});
  sounds.PlaySound3D("shot", AudioGroup::GAME, unit);
  // The player hangs under the unit, not under the controller, which is why it shares the unit's
  // fate below.
  ASSERT_EQ(unit.ChildCount(), 1u);
  // The player sits exactly on its node, with no offset left from where it was made.
  EXPECT_EQ(unit.Child(0).GetTransform().Position(), (engine::Vector3{3, 0, 4}));
  EXPECT_EQ(sounds.Playing3DCount(), 1u);

  unit.Destroy();
  // The frame lets the destruction finish. Sound3DCount is the plain size of the list and no play
  // has swept it since, so 0 means the player's entry was removed as it went.
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(sounds.Sound3DCount(), 0u);
  // With the list empty, this makes a fresh player for the other node.
  sounds.PlaySound3D("shot", AudioGroup::GAME, scene.CreateObject("Other"));
  EXPECT_EQ(sounds.Sound3DCount(), 1u);
}

TEST_F(SoundsControllerTest, ARunningTrackIsNotReplaced) {
  SoundsController& sounds = Create();
  sounds.PlayMusic("a");
  // PlayMusic finds the track's player busy and returns, so "b" neither replaces "a" nor plays
  // beside it.
  sounds.PlayMusic("b");
  EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"a.ogg"}));
  EXPECT_EQ(engine::audio::Audio::Headless()->LastStarted().outputGroup, "Music");
}

TEST_F(SoundsControllerTest, FaultsAreReportedByTheirTitles) {
  // The second "a" is the duplicate that Start reports, ahead of all the faults below.
  SoundsController& sounds = Create(std::make_shared<const SoundAssetData>(
      SoundAssetData{{{.Id = "a", .Clip = engine::audio::MakeAudioClip("a.ogg", 1)}, {.Id = "a"}}}));
  engine::GameObject& unit = scene.CreateObject("Unit");
  sounds.PlaySound2D("", AudioGroup::UI);
  sounds.PlaySound2D("x", AudioGroup::UI);
  sounds.PlaySound3D("", AudioGroup::GAME, unit);
  sounds.PlaySound3D("x", AudioGroup::GAME, unit);
  sounds.PlayMusic("x");
  // Sound is on by default, so the call gets past the switch check and reaches the error; with
  // sound off it would be silent.
  sounds.ChangeSoundsState(AudioGroup::MUSIC);
  // Compared whole and in order, so an extra or missing report fails as well.
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR),
            (std::vector<std::string>{"Duplicate sound with id -> a ", "Fail play sound 2d -> id is null or empty ",
                                      "Fail play sound 2d for id 'x' ", "Fail play sound 3d -> id is null or empty ",
                                      "Fail play sound 3d for id 'x' ", "Fail play music with id -> x ",
                                      "Unsuported change sounds state group "}));
  // None of the faulty calls may start a voice.
  EXPECT_EQ(engine::audio::Audio::Headless()->StartedCount(), 0);

  // A second controller goes with its object; the first stays.
  engine::GameObject& copy = scene.CreateObject("Copy");
  // The handle turns empty when the object is destroyed, whereas the reference `copy` must not be
  // used after that.
  const engine::Handle<engine::GameObject> copyHandle(&copy);
  copy.AddComponent<SoundsController>();
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(SoundsController::Instance(), &sounds);
  EXPECT_FALSE(copyHandle);

  // The first controller still lives, so this one goes in Awake and its null data is never
  // reported: the count stays at 7. The reference that Create returns is left unused.
  Create(nullptr);  // no copy reports; only a live controller without data does
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR).size(), 7u);
}

TEST_F(SoundsControllerTest, AClickPlaysItsSoundOnTheUIGroupAndAsksForALightVibration) {
  auto haptics = std::make_shared<platform::haptics::RecordingHaptics>();
  platform::haptics::Haptics::Install(haptics);
  SoundsController& sounds = Create(std::make_shared<const SoundAssetData>(
      SoundAssetData{{{.Id = "ui_click", .Clip = engine::audio::MakeAudioClip("click.ogg", 1)}}}));
  engine::GameObject& button = scene.CreateObject("Button");
  // Uses the default id "ui_click", which the data above registers; its neighbour on the same
  // button has an empty id.
  auto& click = button.AddComponent<SoundUIClickItem>();
  auto& silent = button.AddComponent<SoundUIClickItem>("");
  click.OnPointerClick({});
  silent.OnPointerClick({});
  // Two clicks but one player, as the item without an id plays nothing.
  EXPECT_EQ(sounds.Sound2DCount(), 1u);
  EXPECT_EQ(engine::audio::Audio::Headless()->LastStarted().outputGroup, "UI");
  using platform::haptics::Feedback;
  // Both items ask for the vibration, with or without a sound.
  EXPECT_EQ(haptics->Played(), (std::vector<Feedback>{Feedback::LIGHT, Feedback::LIGHT}));

  ServiceSettings::Instance().SetVibration(false);
  click.OnPointerClick({});
  // The third click adds no feedback while vibration is off, so the record keeps its two entries.
  EXPECT_EQ(haptics->Played().size(), 2u);
}

}  // namespace
}  // namespace org::vandrel::framework::services::sound
