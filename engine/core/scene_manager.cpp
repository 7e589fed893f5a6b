/*
 * Queues load and unload requests and carries them out in ProcessRequests, so scenes don't appear
 * or vanish in the middle of the caller's work. Load finds the registered builder, creates the
 * scene, lets the builder fill it and then raises the loaded event; Unload destroys the objects
 * first, then drops the scene and raises the unloaded event. The persistent scene is kept outside
 * the list of loaded scenes, so lookups, SINGLE loads and unload requests pass it by, and only
 * UnloadAll empties it.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
// The dot is searched for after the last slash, so dots in folder names don't count:
// "Scenes/Main.scene" gives "Main".
std::string NameFromPath(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _persistent(std::make_unique<Scene>(engine, PERSISTENT_SCENE_NAME, -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& path, Builder builder) {
  _buildList.push_back({path, NameFromPath(path), std::move(builder)});
}

std::string SceneManager::ScenePathByBuildIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _buildList.size()) return {};
  return _buildList[static_cast<std::size_t>(index)].path;
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindEntry(name) != nullptr; }

// Matches the name or the full path, and the first registered wins. The pointer leads into
// _buildList and is valid only until the next Register.
const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
  for (const Entry& entry : _buildList)
    if (entry.name == name || entry.path == name) return &entry;
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->_priority = _priority;
  if (!FindEntry(name)) {
    _engine.Log().Error("SceneManager.LoadSceneAsync: no scene named '" + name + "' in the scene list");
    // Never queued, so IsDone stays false; code that waits on it should check IsRegistered first.
    return operation;
  }
  _requests.push_back({true, name, mode, operation});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  // Looks at loaded scenes only: one whose load is still queued gives null here.
  if (!GetSceneByName(name)) return nullptr;
  auto operation = std::make_shared<AsyncOperation>();
  _requests.push_back({false, name, LoadMode::ADDITIVE, operation});
  return operation;
}

Scene& SceneManager::CreateScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(_engine, name, -1));
  Scene& scene = *_scenes.back();
  if (!_active) _active = &scene;
  return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  for (const auto& loaded : _scenes) {
    if (loaded.get() == &scene) {
      _active = &scene;
      return true;
    }
  }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& scene : _scenes)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->Parent()) root = root->Parent();
  // Already persistent, so repeated calls do nothing.
  if (&root->GetScene() == _persistent.get()) return;
  std::unique_ptr<GameObject> owned = root->GetScene().DetachRoot(*root);
  if (owned) _persistent->AdoptRoot(std::move(owned));
}

void SceneManager::ProcessRequests() {
  // Requests made while these run (a scene's builder loading another) wait for the next frame.
  std::vector<Request> requests;
  // Swapping leaves _requests empty for new requests and keeps this loop's vector from changing
  // under it.
  requests.swap(_requests);
  for (const Request& request : requests) {
    if (request.load) {
      Load(request);
    } else if (Scene* scene = GetSceneByName(request.name)) {
      Unload(*scene);
    }
    // Also set when the scene to unload is already gone, so waiting code isn't left hanging.
    request.operation->_done = true;
  }
}

void SceneManager::Load(const Request& request) {
  const Entry* entry = FindEntry(request.name);
  if (!entry) return;
  // The old scenes go before the new one is created, but after the entry check, so an unknown name
  // unloads nothing.
  if (request.mode == LoadMode::SINGLE) {
    while (!_scenes.empty()) Unload(*_scenes.front());
  }
  // The entry's offset in _buildList is its build index: the third one registered gets 2.
  const int buildIndex = static_cast<int>(entry - _buildList.data());
  _scenes.push_back(std::make_unique<Scene>(_engine, entry->name, buildIndex));
  Scene& scene = *_scenes.back();
  if (!_active || request.mode == LoadMode::SINGLE) _active = &scene;
  {
    // The inner scope ends the batch before the loaded event is raised.
    Engine::LifecycleBatch batch(_engine);
    entry->builder(scene);
  }
  _onSceneLoaded.Raise(scene);
}

void SceneManager::Unload(Scene& scene) {
  // Cleared first, so code that runs during the destruction already sees IsLoaded() as false.
  scene._loaded = false;
  // OnDestroy may add objects; the bound stops a component that keeps doing so.
  for (int guard = 0; scene.RootCount() > 0 && guard < 100000; ++guard) _engine.DestroyNow(scene.Root(0));
  // Copied for the event, which passes on a name and not the dying scene.
  const std::string name = scene.Name();
  auto found = std::find_if(_scenes.begin(), _scenes.end(), [&scene](const auto& owned) { return owned.get() == &scene; });
  std::unique_ptr<Scene> owned;
  if (found != _scenes.end()) {
    // Holds the scene until this method returns, as the reference is still used below.
    owned = std::move(*found);
    _scenes.erase(found);
  }
  // Falls back to the oldest scene left, or null when none is.
  if (_active == &scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
  _onSceneUnloaded.Raise(name);
}

void SceneManager::UnloadAll() {
  while (!_scenes.empty()) Unload(*_scenes.back());
  // Runs last, so persistent objects outlive those of the ordinary scenes; the bound works as in
  // Unload.
  for (int guard = 0; _persistent->RootCount() > 0 && guard < 100000; ++guard) _engine.DestroyNow(_persistent->Root(0));
}

}  // namespace engine
