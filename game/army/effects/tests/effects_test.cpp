/*
 * Steps the small visual and sound effects frame by frame and checks their timing and arithmetic.
 * Each test builds its objects in the fixture's scene, runs frames of chosen lengths and reads the
 * components back. Those lengths matter: the health bar and the falling coin end up elsewhere when
 * the same time is cut into different frames. Handles tell whether an object has removed itself,
 * since a plain reference could not be asked once its object is gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/updater.h"
#include "game/army/effects/drop_coin.h"
#include "game/army/effects/effect_labels.h"
#include "game/army/effects/health_bar.h"
#include "game/army/effects/rotate_obj.h"
#include "game/army/effects/sound_distance.h"

namespace {

using engine::GameObject;
using engine::Handle;

class EffectsTest : public engine::testing::EngineFixture {
 protected:
  // Frames of `frame` seconds for `seconds`.
  void RunFor(float seconds, float frame = 0.01f) {
    // The added half rounds to the nearest count, so a quotient that lands just below a whole
    // number does not lose a frame: 0.7 s in frames of 0.1 s is 7 frames.
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) Frame(frame);
  }
};

TEST_F(EffectsTest, LabelsAndEmptiedBarsRemoveThemselvesOnTime) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> make;  // called on a fresh object, before its first frame
    float lifetime;                         // from the first frame
  };
  const Case cases[] = {
      {"coins label", [](GameObject& o) { o.AddComponent<PlusCoinsInGame>(); }, 1.5f},
      {"emptied bar",
       [](GameObject& o) {
         HealthBar& bar = o.AddComponent<HealthBar>();
         bar.imageHealth = &o.AddComponent<engine::ui::Image>();
         // Refreshing to zero is what makes this bar due for removal.
         bar.RefreshHealthBar(0);
       },
       0.5f},
  };
  for (const Case& c : cases) {
    GameObject& object = scene.CreateObject(c.what);
    c.make(object);
    Handle<GameObject> handle(&object);
    Frame(0.01f);
    // The two checks straddle the lifetime by 0.05 s: after the first frame, the coins label must
    // still be there at 1.45 s and be gone at 1.55 s.
    RunFor(c.lifetime - 0.05f);
    EXPECT_TRUE(handle) << c.what << " gone too early";
    RunFor(0.1f);
    EXPECT_FALSE(handle) << c.what << " still there";
  }

  GameObject& headshot = scene.CreateObject("Headshot");
  HeadshotText& text = headshot.AddComponent<HeadshotText>();
  text.textDamage = &headshot.AddComponent<engine::ui::Text>();
  text.SetText("HEADSHOT");
  EXPECT_EQ(text.textDamage->GetText(), "HEADSHOT");
  Handle<GameObject> headshotHandle(&headshot);
  // Unlike the timed cases above, this leaves no delay: the object is gone after a single frame.
  text.Deactivate();
  Frame();
  EXPECT_FALSE(headshotHandle);
}

TEST_F(EffectsTest, CoinsLabelShowsAPlusAndTheValue) {
  GameObject& object = scene.CreateObject("Coins");
  PlusCoinsInGame& label = object.AddComponent<PlusCoinsInGame>();
  label.textCoins = &object.AddComponent<engine::ui::Text>();
  label.SetVaue(25);
  // No frame has run, so the text is written by the call itself.
  EXPECT_EQ(label.textCoins->GetText(), "+25");
}

TEST_F(EffectsTest, HealthBarEasesTowardsItsValueByTenTimesTheFrameTime) {
  GameObject& object = scene.CreateObject("Bar");
  HealthBar& bar = object.AddComponent<HealthBar>();
  engine::ui::Image& image = object.AddComponent<engine::ui::Image>();
  // Any value but 1 would do: it shows that the bar overwrites the image's fill when it starts.
  image.SetFillAmount(0.3f);
  bar.imageHealth = &image;
  Frame(0.01f);  // starts full
  EXPECT_EQ(image.FillAmount(), 1);
  bar.RefreshHealthBar(0.5f);
  Frame(0.05f);
  // Each frame covers 10 · 0.05 = 0.5 of the distance left: from 1 to 0.75, then from 0.75 to
  // 0.625.
  EXPECT_NEAR(image.FillAmount(), 0.75f, 1e-5f);
  Frame(0.05f);
  EXPECT_NEAR(image.FillAmount(), 0.625f, 1e-5f);
  Frame(0.2f);  // a step of twice the distance overshoots to 0.375
  // The factor is 10 · 0.2 = 2: 0.625 + 2 · (0.5 − 0.625) = 0.375.
  EXPECT_NEAR(image.FillAmount(), 0.375f, 1e-5f);
  bar.RefreshHealthBar(1);
  Frame(0.5f);  // far past the target: held at full
  // The factor of 5 would give 0.375 + 5 · 0.625 = 3.5 without the limit.
  EXPECT_EQ(image.FillAmount(), 1);
}

TEST_F(EffectsTest, DropCoinFallsSpinningFasterEachFrameUntilFarBelow) {
  GameObject& object = scene.CreateObject("Coin");
  engine::ui::RectTransform& rt = object.AddComponent<engine::ui::RectTransform>();
  DropCoin& coin = object.AddComponent<DropCoin>();
  // A frame of no length starts the coin without moving it, so its speeds are seen before any
  // fall.
  Frame(0.0f);
  EXPECT_GE(coin.speed, DropCoin::MIN_SPEED);
  EXPECT_LE(coin.speed, DropCoin::MAX_SPEED);
  EXPECT_GE(coin.rotateSpeed, DropCoin::MIN_ROTATE_SPEED);
  EXPECT_LE(coin.rotateSpeed, DropCoin::MAX_ROTATE_SPEED);

  // One second at two frame rates: the faster one gains speed more often, so falls further.
  struct Case {
    int frames;
    float fall;  // 1000 + 10 · (frames − 1) / 2
  };
  // A frame moves the coin first and then adds 10 to its speed, so frame i falls (1000 + 10 · i) /
  // frames. For 30 frames the gain averages 10 · 29 / 2 = 145, for 60 frames 295.
  for (const Case& c : {Case{30, 1145}, Case{60, 1295}}) {
    rt.SetAnchoredPosition({0, 0});
    coin.speed = 1000;
    coin.rotateSpeed = 100;
    object.GetTransform().SetLocalEulerAngles({});
    for (int i = 0; i < c.frames; ++i) Frame(1.0f / c.frames);
    EXPECT_NEAR(rt.AnchoredPosition().y, -c.fall, 0.05f) << c.frames << " frames";
    // The turn does not gain speed: 100 degrees a second for one second is 100 at either rate.
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 100, 0.05f);
  }
  Handle<GameObject> handle(&object);
  // The two frames bracket the removal height: the first falls 5, to -1995, and the coin stays;
  // the second falls 1010 · 0.01 = 10.1, to -2005.1, and it goes.
  rt.SetAnchoredPosition({0, -1990});
  coin.speed = 1000;
  Frame(0.005f);
  EXPECT_TRUE(handle);
  Frame(0.01f);
  EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, RotateObjTurnsAboutZFromItsAnglesWhileEnabled) {
  scene.CreateObject("Dispatcher").AddComponent<org::vandrel::framework::Updater>();
  GameObject& object = scene.CreateObject("Spinner");
  object.GetTransform().SetLocalEulerAngles({20, 0, 10});
  RotateObj& rotate = object.AddComponent<RotateObj>(45.0f);
  RunFor(1, 0.05f);
  const engine::Vector3 turned = object.GetTransform().LocalEulerAngles();
  EXPECT_NEAR(turned.x, 20, 0.01f);
  // 20 frames of 0.05 s make one second at 45 degrees a second, added to the starting 10.
  EXPECT_NEAR(turned.z, 10 + 45, 0.05f);
  rotate.SetEnabled(false);
  RunFor(0.5f, 0.05f);
  EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, turned.z, 0.01f);
}

TEST_F(EffectsTest, SoundDistanceFadesToSilenceAtTwentyUnits) {
  struct Case {
    float distance;
    float koefVolume;
    float volume;  // 0: silent
  };
  const auto clip = engine::audio::MakeAudioClip("hit", 0.5f);
  // The volume is koefVolume · (1 − distance / 20): 5 units give 0.75, halved to 0.375 by a factor
  // of 0.5. From 20 units on, nothing is played.
  for (const Case& c : {Case{0, 1, 1}, Case{5, 1, 0.75f}, Case{5, 0.5f, 0.375f}, Case{20, 1, 0}, Case{35, 1, 0}}) {
    GameObject& object = scene.CreateObject("Hit");
    // Only y differs from the target position, so c.distance is the whole distance.
    object.GetTransform().SetPosition({3, c.distance, 4});
    engine::audio::AudioSource& source = object.AddComponent<engine::audio::AudioSource>();
    SoundDistance& sound = object.AddComponent<SoundDistance>();
    sound.clip = clip;
    sound.targetPosition = {3, 0, 4};
    sound.koefVolume = c.koefVolume;
    sound.Play();
    EXPECT_EQ(source.IsPlaying(), c.volume > 0) << "at " << c.distance;
    EXPECT_EQ(sound.IsFree(), c.volume <= 0);
    if (c.volume > 0) {
      EXPECT_NEAR(source.Volume(), c.volume, 1e-5f);
      EXPECT_GE(source.Pitch(), 0.9f);
      EXPECT_LE(source.Pitch(), 1.099f);
      // The clip of 0.5 s takes about 0.56 s at the lowest pitch, 0.9, so 0.7 s outlasts it at
      // every pitch allowed above.
      RunFor(0.7f, 0.1f);
      EXPECT_TRUE(sound.IsFree()) << "the clip is over";
    }
    object.Destroy();
  }
}

}  // namespace
