/*
 * Starts the background load once, then rewrites the progress text on each update until the load
 * is done.
 */
#include "ui/loading_screen.h"

#include <cmath>
#include <string>

#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/text.h"

namespace bloomlet::ui {

void LoadingScreen::Start() {
  if (!txtLoading) {
    Log::Warning("[Loading Screen] Loading Text is not setup!");
  }
  operation = scene().loader().LoadSceneAsync(kNextScene);
}

void LoadingScreen::Update() {
  if (!operation || operation->isDone() || !txtLoading) {
    return;
  }
  // Rounds to the nearest whole percent, so progress 0.456 shows as "Loading.. 46%".
  const long percent = std::lround(operation->progress() * 100);
  txtLoading->SetText("Loading.. " + std::to_string(percent) + "%");
}

}  // namespace bloomlet::ui
