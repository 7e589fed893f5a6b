#pragma once
// Scenes by name: builders registered in the scene list, asynchronous additive loading that
// completes on the next frame, unloading, the active scene, and the scene of objects that survive
// scene loads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {

enum class LoadPriority { LOW = 0, BELOW_NORMAL = 1, NORMAL = 2, HIGH = 4 };
enum class LoadMode { ADDITIVE, SINGLE };

class AsyncOperation {
 public:
  // 0 while waiting, 1 once done.
  float Progress() const { return _done ? 1.0f : 0.0f; }
  bool IsDone() const { return _done; }
  LoadPriority Priority() const { return _priority; }

 private:
  friend class SceneManager;
  bool _done = false;
  LoadPriority _priority = LoadPriority::NORMAL;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Adds a scene to the scene list. `path` is like "Scenes/Main.scene"; the scene's name is the
  // file name without its extension.
  void Register(const std::string& path, Builder builder);
  std::size_t SceneCountInBuild() const { return _buildList.size(); }
  // Empty for an index outside the list.
  std::string ScenePathByBuildIndex(int index) const;
  bool IsRegistered(const std::string& name) const;

  // Starts loading; the scene is built at the start of the next frame. An unknown name logs an
  // error and returns an operation that never completes.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::ADDITIVE);
  // Unloads the first loaded scene of that name at the start of the next frame; null if none.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  // An empty scene, made at once (tests and tools).
  Scene& CreateScene(const std::string& name);

  Scene* ActiveScene() const { return _active; }
  bool SetActiveScene(Scene& scene);
  std::size_t SceneCount() const { return _scenes.size(); }
  Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }
  Scene* GetSceneByName(const std::string& name) const;

  // Moves a root object (or the root of its tree) to the scene that is never unloaded.
  void DontDestroyOnLoad(GameObject& object);
  Scene& PersistentScene() { return *_persistent; }

  LoadPriority BackgroundLoadingPriority() const { return _priority; }
  void SetBackgroundLoadingPriority(LoadPriority priority) { _priority = priority; }

  Sink<Scene&> OnSceneLoaded() { return _onSceneLoaded.AsSink(); }
  Sink<const std::string&> OnSceneUnloaded() { return _onSceneUnloaded.AsSink(); }

  // Runs the requests made since the last call, in request order. The engine calls it each frame.
  void ProcessRequests();
  // Destroys every scene, the persistent one last (engine shutdown).
  void UnloadAll();

 private:
  struct Entry {
    std::string path;
    std::string name;
    Builder builder;
  };
  struct Request {
    bool load;
    std::string name;
    LoadMode mode;
    std::shared_ptr<AsyncOperation> operation;
  };

  const Entry* FindEntry(const std::string& name) const;
  void Load(const Request& request);
  void Unload(Scene& scene);

  Engine& _engine;
  std::vector<Entry> _buildList;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  Scene* _active = nullptr;
  std::vector<Request> _requests;
  LoadPriority _priority = LoadPriority::NORMAL;
  Event<Scene&> _onSceneLoaded;
  Event<const std::string&> _onSceneUnloaded;
};

}  // namespace engine
