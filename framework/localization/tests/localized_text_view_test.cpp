// The text view: shows its key's text with the parameter and in upper case when asked, follows
// every language change and every activation, lets an authored key win at refresh, shows keys
// without text as themselves, and reports a missing text widget.

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/localization/localized_text_view.h"
#include "framework/localization/tests/localization_fixture.h"

namespace org::vandrel::framework::items {
namespace {

using models::LanguageId;

class LocalizedTextViewTest : public testing::LocalizationFixture {
 protected:
  LocalizedTextViewTest() { Service().Init(ThreeLanguages()); }

  engine::ui::Text& Label(LocalizedTextView::Def def = {}) {
    engine::GameObject& object = scene.CreateObject("Label");
    // The text widget goes on the same object as the view, which writes its text there; the last
    // test leaves it out on purpose.
    auto& text = object.AddComponent<engine::ui::Text>();
    object.AddComponent<LocalizedTextView>(std::move(def));
    return text;
  }
};

TEST_F(LocalizedTextViewTest, FollowsEveryLanguageChangeAndEveryActivation) {
  engine::ui::Text& text = Label({.localKey = "collect"});
  Frame();
  EXPECT_EQ(text.GetText(), "Collect");
  Service().ChangeLanguage(LanguageId::German);
  EXPECT_EQ(text.GetText(), "Einsammeln");

  // Without this overwrite the label would still hold the German text, and the check after
  // reactivation would pass even if nothing were refreshed.
  text.SetText("overwritten");
  text.Owner().SetActive(false);
  text.Owner().SetActive(true);
  EXPECT_EQ(text.GetText(), "Einsammeln");
}

TEST_F(LocalizedTextViewTest, TheParameterAndUpperCaseStayThroughAChangeAndAnAuthoredKeyWins) {
  // This label has no authored key, so the key and parameter given to SetText survive the language
  // change: "Этап {0}" becomes "Этап 7" and then "ЭТАП 7".
  engine::ui::Text& stage = Label({.toUpper = true});
  engine::ui::Text& authored = Label({.localKey = "collect"});
  Frame();
  LocalizedTextView::On(stage).SetText("stage", "7");
  LocalizedTextView::On(authored).SetText("stage", "7");
  EXPECT_EQ(stage.GetText(), "STAGE 7");
  EXPECT_EQ(authored.GetText(), "Stage 7");  // a caller's key shows until the next refresh
  // The change refreshes both labels, and the authored one returns to "collect", dropping "stage"
  // and its parameter.
  Service().ChangeLanguage(LanguageId::Russian);
  EXPECT_EQ(stage.GetText(), "ЭТАП 7");
  EXPECT_EQ(authored.GetText(), "Забрать");
}

TEST_F(LocalizedTextViewTest, KeysWithoutTextOrNotToLocalizeShowAsThemselves) {
  engine::ui::Text& text = Label({.toUpper = true});
  Frame();
  LocalizedTextView& view = LocalizedTextView::On(text);
  // The lookup hands back the key itself, which has no placeholder for "3" and is still put in
  // upper case.
  view.SetText("no_such_key", "3");
  EXPECT_EQ(text.GetText(), "NO_SUCH_KEY");
  // With false the string is taken literally: no lookup, hence no second error below, and no
  // parameter, so "{0}" stays. Upper case still applies.
  view.SetText("Plain {0}", "3", false);
  EXPECT_EQ(text.GetText(), "PLAIN {0}");
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "ServiceLocalization.GetStrById not find str for id 'no_such_key' for language 'English'"});
}

TEST_F(LocalizedTextViewTest, AViewWithoutATextWidgetSaysWhereAndGoesOn) {
  engine::GameObject& parent = scene.CreateObject("Panel");
  parent.CreateChild("Title").AddComponent<LocalizedTextView>(LocalizedTextView::Def{.localKey = "collect"});
  Frame();
  Service().ChangeLanguage(LanguageId::German);
  // The same error is expected twice, once from the first frame and once from the language change,
  // which shows that the view keeps following changes after the first failure.
  const std::string error = "LocalizedTextView.SetText not text component in 'Title, parent = Panel' for key 'collect'";
  EXPECT_EQ(Errors(), (std::vector<std::string>{error, error}));
}

}  // namespace
}  // namespace org::vandrel::framework::items
