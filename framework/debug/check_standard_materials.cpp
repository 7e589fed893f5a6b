/*
 * Searches the loaded mesh renderers for a shader name and logs the matches, driven by a delayed
 * call in the Updater. That call fires once, so CheckAndRepeat queues the next one after its
 * check, and OnDestroy cancels the pending one.
 */
#include "framework/debug/check_standard_materials.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/log.h"
#include "framework/core/updater.h"

namespace org::vandrel::framework::debug {

void CheckStanrardMaterials::Start() {
  if (Updater* updater = Updater::Instance())
    updater->AddDelayedCall(PERIOD, engine::Action::Bind(this, &CheckStanrardMaterials::CheckAndRepeat));
}

// The action bound here is a new one, but it equals the queued one because target and method are
// the same, which is how the Updater finds it.
void CheckStanrardMaterials::OnDestroy() {
  if (Updater* updater = Updater::Instance())
    updater->RemoveDelayedCall(engine::Action::Bind(this, &CheckStanrardMaterials::CheckAndRepeat));
}

void CheckStanrardMaterials::CheckAndRepeat() {
  Check();
  if (Updater* updater = Updater::Instance())
    updater->AddDelayedCall(PERIOD, engine::Action::Bind(this, &CheckStanrardMaterials::CheckAndRepeat));
}

void CheckStanrardMaterials::Check() {
  int count = 0;
  for (engine::render::MeshRenderer* renderer : GetEngine().FindObjectsOfType<engine::render::MeshRenderer>()) {
    const engine::render::Material* material = renderer->SharedMaterial().get();
    // A substring match, so a longer shader name that contains the word counts too.
    if (!material || material->ShaderName().find("Standard") == std::string::npos) continue;
    ++count;
    const engine::GameObject* parent = renderer->Owner().Parent();
    Log::E("standard material in " + renderer->Owner().Name() + "    parent = " +
           (parent ? parent->Name() : std::string("without parent")));
  }
  Log::T("count elements with bad material = " + std::to_string(count));
}

}  // namespace org::vandrel::framework::debug
