/*
 * Checks sound, music, vibration and the analytics journal against the settings and game events of
 * a running scene. Some tests tap real buttons and others raise the events directly, then read the
 * audio sources, the recording device or the journal. Playback time tells a restarted sound from
 * one that kept going, so a frame has to pass before that comparison means anything. Scenes keep
 * their saves in the fixture's folder, which lets a test write settings before the game starts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameScene.h"

namespace {

using game::test::GameScene;

class GameSoundTest : public testing::Test {
 protected:
  engine::testing::TempFolder data;
};

TEST_F(GameSoundTest, SettingsStopTheClockAndEachToggleNotifiesChangeThenButtonAndSaves) {
  GameScene game(data.Path());
  RivoMainUI& hub = game.Hub();
  VelkGames::UI::SettingUI& settings = *hub.settingUI;
  std::vector<std::string> seen;
  hub.OnSettingsDataChanged.Subscribe([&] { seen.push_back("changed"); });
  hub.OnButtonClicked.Subscribe([&] { seen.push_back("button"); });
  game.Tap(*hub.settingBtn);
  EXPECT_EQ(game.world.GetTime().timeScale, 0.0f);
  double frozen = game.world.GetTime().time;
  // Sixty frames are stepped, yet game time must not move while the scale is zero.
  game.Seconds(1.0f);
  EXPECT_EQ(game.world.GetTime().time, frozen);
  // Drops what opening the settings recorded, so each toggle is compared with its own events
  // alone.
  seen.clear();

  struct Case {
    VelkGames::UI::SettingsToggleUI* toggle;
    // A pointer to member lets one loop body read the matching switch from both the live settings
    // and the saved ones.
    bool VelkGames::SettingsData::*field;
  };
  const Case cases[] = {{settings.soundToggle.Get(), &VelkGames::SettingsData::soundIsOn},
                        {settings.vibrationToggle.Get(), &VelkGames::SettingsData::vibrationIsOn},
                        {settings.musicToggle.Get(), &VelkGames::SettingsData::musicIsOn}};
  for (const Case& c : cases) {
    bool before = game.Settings().*c.field;
    game.Tap(*c.toggle->button);
    // The order matters: the settings change is announced before the button click, so a click
    // sound already obeys the new setting.
    EXPECT_EQ(seen, (std::vector<std::string>{"changed", "button"}));
    EXPECT_EQ(game.Settings().*c.field, !before);
    EXPECT_EQ(game.Container().GetDataManager()->GetSettingsData().*c.field, !before);
    seen.clear();
  }
  game.Tap(*settings.closeButton);
  EXPECT_EQ(game.world.GetTime().timeScale, 1.0f);
}

TEST_F(GameSoundTest, MusicStartsOnceSurvivesTheReloadAndFollowsItsSwitch) {
  GameScene game(data.Path());
  ASSERT_TRUE(game.Settings().musicIsOn);
  engine::AudioSource* music = game.Container().GetAudioManager()->GetBackMusic();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->GetLoop());
  game.Seconds(2.0f);
  // Taken before the reload, as the later position must be greater than this if the music played
  // on.
  double played = music->GetPlaybackTime();
  game.world.LoadScene(GameManager::kGameScene);
  game.AfterReload();
  // The same pointer is expected, so the source itself outlives the scene and is not replaced by a
  // new one.
  EXPECT_EQ(game.Container().GetAudioManager()->GetBackMusic(), music);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GT(music->GetPlaybackTime(), played);  // not restarted

  RivoMainUI& hub = game.Hub();
  game.Tap(*hub.settingBtn);
  game.Tap(*hub.settingUI->musicToggle->button);
  EXPECT_FALSE(music->IsPlaying());
  game.Tap(*hub.settingUI->musicToggle->button);
  EXPECT_TRUE(music->IsPlaying());
  // The tap steps only two frames, about 0.03 seconds, so a fresh start is well below 0.5, while
  // resuming after the two seconds played earlier would not be.
  EXPECT_LT(music->GetPlaybackTime(), 0.5);  // from the beginning
}

TEST_F(GameSoundTest, MusicSavedOffStaysSilentUntilSwitchedOn) {
  {
    // The inner block closes this store before the game opens its own on the same folder.
    auto saved = engine::KeyValueStore::Open(data.Path());
    saved->SetString(RivoDataManager::SettingsKey, R"({"vibrationIsOn":true,"soundIsOn":true,"musicIsOn":false})");
    ASSERT_TRUE(saved->Save());
  }
  GameScene game(data.Path());
  engine::AudioSource* music = game.Container().GetAudioManager()->GetBackMusic();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->IsPlaying());
  // The loop flag is set even though nothing plays, so switching the music on later needs no
  // further setup.
  EXPECT_TRUE(music->GetLoop());
  game.Tap(*game.Hub().settingBtn);
  game.Tap(*game.Hub().settingUI->musicToggle->button);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(GameSoundTest, SoundOffSilencesEffectsWhileSoundOnPlaysThem) {
  GameScene game(data.Path());
  RivoAudioManager& audio = *game.Container().GetAudioManager();
  RivoMainUI& hub = game.Hub();
  game.Tap(*hub.settingBtn);
  EXPECT_TRUE(audio.GetUIButton()->IsPlaying());
  game.Tap(*hub.settingUI->soundToggle->button);  // off: its own click is already silent
  // Twelve frames pass, so the click sound begun by opening the settings must also be over by the
  // check.
  game.Seconds(0.2f);
  EXPECT_FALSE(audio.GetUIButton()->IsPlaying());
  game.Tap(*hub.settingUI->closeButton);
  EXPECT_FALSE(audio.GetUIButton()->IsPlaying());
  game.GamePlay().OnEnemyTakeDamage.Raise();
  game.GamePlay().OnTakeDamage.Raise();
  EXPECT_FALSE(audio.GetEnemyTakeDamage()->IsPlaying());
  EXPECT_FALSE(audio.GetTakeDamage()->IsPlaying());
  // Two events were raised but one vibration is expected: the hero's hit vibrates, the enemy's
  // does not.
  EXPECT_EQ(game.device->GetVibrations().size(), 1u);  // vibration has its own switch
  EXPECT_TRUE(audio.GetBackMusic()->IsPlaying());
}

TEST_F(GameSoundTest, VibrationOffKeepsTheHeroHitFromVibrating) {
  GameScene game(data.Path());
  // The first hit proves that vibration works while switched on; without it, the unchanged count
  // at the end would prove nothing.
  game.GamePlay().OnTakeDamage.Raise();
  ASSERT_EQ(game.device->GetVibrations().size(), 1u);
  EXPECT_EQ(game.device->GetVibrations()[0], game.Container().GetConfig()->VibrateConfig().defaultClicks);
  game.Tap(*game.Hub().settingBtn);
  game.Tap(*game.Hub().settingUI->vibrationToggle->button);
  game.GamePlay().OnTakeDamage.Raise();
  EXPECT_EQ(game.device->GetVibrations().size(), 1u);
}

TEST_F(GameSoundTest, HitSoundsDoNotRestartWhilePlaying) {
  GameScene game(data.Path());
  RivoAudioManager& audio = *game.Container().GetAudioManager();
  game.GamePlay().OnEnemyTakeDamage.Raise();
  // Moves playback past zero, so a restart by the second event would show as a smaller position.
  game.world.Step(GameScene::kFrame);
  double first = audio.GetEnemyTakeDamage()->GetPlaybackTime();
  game.GamePlay().OnEnemyTakeDamage.Raise();
  EXPECT_GE(audio.GetEnemyTakeDamage()->GetPlaybackTime(), first);
  EXPECT_GT(first, 0.0);
}

TEST_F(GameSoundTest, WinLoseAndButtonSoundsStartOverWhenAlreadyPlaying) {
  GameScene game(data.Path());
  RivoAudioManager& audio = *game.Container().GetAudioManager();
  RivoMainUI& hub = game.Hub();
  struct Case {
    const char* name;
    engine::AudioSource* source;
    engine::Event<>* event;
  };
  const Case cases[] = {{"win", audio.GetWin(), &hub.OnWin},
                        {"lose", audio.GetLose(), &hub.OnLose},
                        {"button", audio.GetUIButton(), &hub.OnButtonClicked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.source, nullptr);
    // Started directly rather than by its event, so the event raised below meets a sound already
    // under way and must take it back to an earlier position.
    c.source->Play();
    game.world.Step(GameScene::kFrame);
    ASSERT_TRUE(c.source->IsPlaying());
    double played = c.source->GetPlaybackTime();
    ASSERT_GT(played, 0.0);
    c.event->Raise();
    EXPECT_LT(c.source->GetPlaybackTime(), played);
  }
}

TEST_F(GameSoundTest, LeavingTheLoseScreenPlaysNoButtonSound) {
  GameScene game(data.Path());
  // Held as a reference that can be tested after the reload, where a raw pointer could not tell
  // whether the source still exists.
  engine::Ref<engine::AudioSource> button = game.Container().GetAudioManager()->GetUIButton();
  game.Tap(*game.Hub().GetStartUI()->playButton);
  game.GamePlay().OnLevelLosed.Raise(game.GamePlay().GetLevelResult());
  game.Seconds(1.1f);
  // Silences any earlier button sound, so one playing after the next tap could only come from
  // leaving the lose screen.
  button->Stop();
  game.Tap(*game.Hub().GetLoseUI()->continueButton);
  ASSERT_TRUE(button);  // the sounds outlive the reload
  EXPECT_FALSE(button->IsPlaying());
}

// The win is reported with level number 2 because the saved number has already moved on from 1,
// and with the coins held before the reward. The loss afterwards keeps number 2 and shows the
// balance 55 higher.
TEST_F(GameSoundTest, AnalyticsOfAWonAndALostLevelCarryTheLevelNumbersAndCoins) {
  GameScene game(data.Path());
  int coins = game.Player().coins;
  VelkGames::LevelResult won{.win = true, .killedEnemies = 3, .allEnemy = 4};
  game.GamePlay().OnLevelPassed.Raise(won);
  std::string finish = game.journal->GetLines().back();
  EXPECT_NE(finish.find("\"level_number\":2"), std::string::npos) << finish;
  EXPECT_NE(finish.find("\"user_coins\":" + std::to_string(coins)), std::string::npos) << finish;
  // Waits 396 frames, as the win screen needs time before its continue button can be tapped.
  game.Seconds(6.6f);
  game.Tap(*game.Hub().GetWinUI()->continueButton);
  game.AfterReload();
  VelkGames::LevelResult lost{.killedEnemies = 1, .allEnemy = 4};
  game.GamePlay().OnLevelLosed.Raise(lost);
  std::string fail = game.journal->GetLines().back();
  EXPECT_NE(fail.find("\"level_number\":2"), std::string::npos) << fail;
  EXPECT_NE(fail.find("\"user_coins\":" + std::to_string(coins + 55)), std::string::npos) << fail;
}

}  // namespace
