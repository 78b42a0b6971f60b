#pragma once

#include <string>

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::shell {

// The scene's one message box (access::IMessageBox), logged when absent.
void ShowScreenMessage(const engine::Scene& scene, const std::string& text, bool confirm);
// Plays the error sound first.
void ShowErrorScreenMessage(const engine::Scene& scene, const std::string& text, bool confirm);
void CloseScreenMessage(const engine::Scene& scene);

}  // namespace bloomlet::shell
