// The simple audio service and the settings switches: stored switches on a fresh install and after
// a change, one player per id with the rising repeat pitch, switched-off sounds, the reported
// faults, and vibrations through the installed haptics.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/services/sound/service_audio.h"
#include "framework/services/sound/service_settings.h"
#include "framework/services/sound/sound_item.h"
#include "framework/services/sound/sound_templates.h"
#include "platform/haptics/recording_haptics.h"

namespace org::vandrel::framework::services {
namespace {

using testing::LoggedLines;

// Prepares the console, the player templates and recording haptics for each test. Sound data is
// left to Registered(), so the tests of switches and faults can start without any.
class ServiceAudioTest : public engine::testing::EngineFixture {
 protected:
  ServiceAudioTest() {
    testing::StartLoggingConsole(scene.CreateObject("Console"));
    sound::RegisterSoundTemplates(engine.GetTemplates());
    platform::haptics::Haptics::Install(haptics);
  }

  // Players are made under `container`, so the tests count them as its children.
  ServiceAudio& Registered() {
    ServiceAudio& audio = ServiceAudio::Instance();
    audio.InitSoundsData(&data, &container);
    return audio;
  }
  engine::audio::AudioSource* SourceOf(const std::string& clip) {
    // Inactive objects are searched as well, because a stopped or switched-off player has been
    // deactivated.
    for (auto* source : engine.FindObjectsOfType<engine::audio::AudioSource>(true))
      if (source->Clip() && source->Clip()->name == clip) return source;
    return nullptr;
  }

  // The click lasts 0.2 s, so a few frames end it, while the looping theme keeps playing until
  // something stops it.
  SoundsData data{{{.Id = "click", .Clip = engine::audio::MakeAudioClip("click.ogg", 0.2f)},
                   {.Id = "theme", .Clip = engine::audio::MakeAudioClip("theme.ogg", 5), .Loop = true, .IsMusic = true}},
                  SOUND_ITEM_TEMPLATE};
  engine::GameObject& container = scene.CreateObject("Sounds");
  std::shared_ptr<platform::haptics::RecordingHaptics> haptics = std::make_shared<platform::haptics::RecordingHaptics>();
};

TEST_F(ServiceAudioTest, AFreshInstallHasEverySwitchOnAndChangesAreStored) {
  ServiceSettings& settings = ServiceSettings::Instance();
  EXPECT_TRUE(settings.IsSound() && settings.IsMusic() && settings.IsVibration());
  ServiceAudio& audio = ServiceAudio::Instance();
  EXPECT_TRUE(audio.IsSound() && audio.IsMusic());
  // The exact match also shows that ServiceSettings adds no debug line when its switches are read.
  EXPECT_EQ(LoggedLines(Log::LogType::DEBUG),
            (std::vector<std::string>{"ServiceAudio IsSound = True", "ServiceAudio IsMusic = True"}));

  // Goes off, on and off again, so the stored 0 must come from the last write.
  settings.SetVibration(false);
  settings.SetVibration(true);
  settings.SetVibration(false);
  audio.SetMusic(false);
  EXPECT_EQ(engine.Store().GetInt(ServiceSettings::VIBRATION_KEY, -1), 0);
  // Sound was never changed here, and a missing key would read as -1: the 1 shows that the service
  // stores its default by itself.
  EXPECT_EQ(engine.Store().GetInt(ServiceAudio::SOUND_KEY, -1), 1);
  EXPECT_EQ(engine.Store().GetInt(ServiceAudio::MUSIC_KEY, -1), 0);
  EXPECT_EQ(LoggedLines(Log::LogType::SUCCESS).back(), "ServiceSettings.SetVibration value = False");
  // The keys of the two services are their own.
  EXPECT_FALSE(engine.Store().HasKey(ServiceSettings::MUSIC_KEY));
}

// Pitch depends on whether the player is still busy, so the test plays first within one frame and
// then again after the sound has ended.
TEST_F(ServiceAudioTest, RepeatsWhilePlayingRiseInPitchOnTheOnePlayerOfTheirId) {
  ServiceAudio& audio = Registered();
  audio.PlaySound("click", 1);
  audio.PlaySound("click", 1);
  audio.PlaySound("click", 1.5f);  // ignored while the sound still plays
  // Three plays of one id share a single player.
  ASSERT_EQ(container.ChildCount(), 1u);
  engine::audio::AudioSource* source = SourceOf("click.ogg");
  ASSERT_NE(source, nullptr);
  // The second and third play each add 0.003 to the pitch before them: 1, 1.003, 1.006. The 1.5
  // asked for leaves no trace.
  EXPECT_FLOAT_EQ(source->Pitch(), 1.006f);

  // 30 frames of 0.05 s make 1.5 s, well past the 0.2 s clip.
  engine.RunFrames(30, 0.05f);  // the click is over
  ASSERT_FALSE(source->IsPlaying());
  // On an idle player the requested pitch counts again, even one below the last.
  audio.PlaySound("click", 0.8f);
  EXPECT_FLOAT_EQ(source->Pitch(), 0.8f);
  EXPECT_TRUE(source->IsPlaying());

  // Another id gets a player of its own, although the click's player exists already.
  audio.PlaySound("theme", 1);
  EXPECT_EQ(container.ChildCount(), 2u);
}

TEST_F(ServiceAudioTest, ASwitchedOffKindIsNotHeardAndSwitchingAppliesToItsPlayers) {
  ServiceAudio& audio = Registered();
  audio.PlaySound("theme", 1);
  audio.SetSound(false);
  // The player is made even though sound is off, and is left inactive; that gives SetSound(true)
  // at the end something to reactivate.
  audio.PlaySound("click", 1);
  engine::audio::AudioSource* click = SourceOf("click.ogg");
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->Owner().ActiveSelf());
  EXPECT_FALSE(click->IsPlaying());
  // The theme's record is marked as music, so the sound switch passes it by.
  EXPECT_TRUE(SourceOf("theme.ogg")->IsPlaying());

  audio.SetMusic(false);
  EXPECT_FALSE(SourceOf("theme.ogg")->Owner().ActiveSelf());
  EXPECT_FALSE(click->Owner().ActiveSelf());  // music's switch leaves sounds alone
  // Only the object's activity is checked after switching on, not whether the click is heard
  // again.
  audio.SetSound(true);
  EXPECT_TRUE(click->Owner().ActiveSelf());
}

TEST_F(ServiceAudioTest, FaultsAreReportedAndStopOfAnUnplayedIdIsSilent) {
  ServiceAudio& audio = ServiceAudio::Instance();
  // Null data registers nothing and is reported. In the next set the record with the empty id is
  // skipped, but the "click" after it is still registered, as the later play shows.
  audio.InitSoundsData(nullptr, &container);
  SoundsData withoutId{{{.Id = ""}, {.Id = "click", .Clip = engine::audio::MakeAudioClip("click.ogg", 1)}}, SOUND_ITEM_TEMPLATE};
  audio.InitSoundsData(&withoutId, &container);
  audio.PlaySound("boom", 1);
  // Has no line in the list below, which is compared as a whole and in order.
  audio.StopSound("never");
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR),
            (std::vector<std::string>{"ServiceAudio.InitSoundsData Fail registr sounds data -> data is null",
                                      "ServiceAudio.InitSoundsData Fail registr sounds data -> id is null or empty",
                                      "ServiceAudio.PlaySound Fail play sounds boom -> sound not find in soundData"}));

  audio.PlaySound("click", 1);
  // The player exists by now, so stopping it both silences the source and deactivates its object.
  audio.StopSound("click");
  engine::audio::AudioSource* click = SourceOf("click.ogg");
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_FALSE(click->Owner().ActiveSelf());

  // A player without a source reports and is still switched by its kind.
  engine.GetTemplates().Register("Mute", [](engine::GameObject& root) { root.AddComponent<SoundItem>(); });
  // The record has no clip either, but SoundItem.Play checks the source first, so that is the one
  // fault reported.
  SoundsData mute{{{.Id = "mute"}}, "Mute"};
  ServiceAudio::Instance().InitSoundsData(&mute, &container);
  audio.SetSound(false);
  audio.PlaySound("mute", 1);
  EXPECT_EQ(LoggedLines(Log::LogType::ERROR).back(), "SoundItem.Play Audio source is null");
  // The click's player from the earlier registration is still the first child, so the mute one is
  // at index 1.
  ASSERT_EQ(container.ChildCount(), 2u);
  // Play returned before it could set IsMusic, which keeps its default of false. The player
  // therefore falls under the sound switch, which is off.
  EXPECT_FALSE(container.Child(1).ActiveSelf());
}

TEST_F(ServiceAudioTest, VibrationsMapToTheirFeedbackOnlyWhileVibrationIsOn) {
  using platform::haptics::Feedback;
  const std::vector<std::pair<VibrationType, Feedback>> cases{
      {VibrationType::WARNING, Feedback::WARNING}, {VibrationType::FAILURE, Feedback::FAILURE},
      {VibrationType::SUCCESS, Feedback::SUCCESS}, {VibrationType::LIGHT, Feedback::LIGHT},
      {VibrationType::MEDIUM, Feedback::MEDIUM},   {VibrationType::HEAVY, Feedback::HEAVY},
      {VibrationType::DEFAULT, Feedback::DEFAULT}, {VibrationType::VIBRATE, Feedback::VIBRATE},
      {VibrationType::SELECTION, Feedback::SELECTION}};
  // The haptics record is never cleared, so each pass looks at the last entry and the total grows
  // to nine.
  for (const auto& [type, feedback] : cases) {
    ServiceAudio::Instance().Vibration(type);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(haptics->Played().empty());
    EXPECT_EQ(haptics->Played().back(), feedback) << ToString(type);
  }
  EXPECT_EQ(LoggedLines(Log::LogType::SUCCESS).back(), "ServiceAudio.Vibration SELECTION");
  // 42 is not among the types above; it must produce no feedback, so the total stays at nine.
  ServiceAudio::Instance().Vibration(static_cast<VibrationType>(42));
  EXPECT_EQ(haptics->Played().size(), cases.size());

  ServiceSettings::Instance().SetVibration(false);
  // SetVibration logs a line itself, so the log is emptied after it; what follows shows that a
  // suppressed vibration logs nothing.
  Log::ClearLogs();
  ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
  EXPECT_EQ(haptics->Played().size(), cases.size());
  EXPECT_TRUE(Log::Logs().empty());
}

}  // namespace
}  // namespace org::vandrel::framework::services
