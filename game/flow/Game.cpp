// The director: menu, level set-up, countdown, deaths, rounds, revive offer, end of level.
#include "game/flow/Game.h"

#include "game/flow/Map.h"

namespace lf {

const std::array<const char*, 8> Game::kTaunts{"Good!",    "You got'em",   "Get rekt",    "Next! Please",
                                               "Too Easy", "I want more!", "Look at me!", "Master of stickman"};

Game::Game() = default;
Game::~Game() = default;

int Game::AlivePlayers() const { return 0; }
Game::FlowState Game::flowState() const { return FlowState::Menu; }
CharacterInformation* Game::player() const { return nullptr; }

void Game::Awake() { instance = this; }
void Game::Start() {}
void Game::Update() {}
void Game::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Game::LoadMenu(bool) {}
void Game::LoadGameplay(GameplayMode, int) {}
void Game::StartNewGame() {}
void Game::TouchToStartGame() {}
void Game::PauseGame() {}
void Game::ResumeGame() {}
void Game::ShowBlur(bool) {}
void Game::ShowLevelProgress(float, float) {}
void Game::ShowMenuButtons(bool) {}
void Game::OnStickmanDie(CharacterInformation*, CharacterInformation*) {}
void Game::EndGame() {}
void Game::ShowCallRespawn() {}
void Game::SpawnPlayers() {}
void Game::CreateSession() {}
void Game::SetPlayersHealth() {}
void Game::SpawnMap(int) {}
Weapon* Game::SpawnWeapon(int, CharacterInformation*, const glm::vec3&, bool, int) { return nullptr; }
void Game::SetCharacterLayer(GameObject*, int) {}
void Game::ClearOlds() {}

}  // namespace lf
