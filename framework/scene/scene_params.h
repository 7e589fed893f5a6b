#pragma once
// Placed on a root object of a scene that wants the data table of the scene change that loads it.
// The scene loader hands the table to the first root SceneParams, after the scene has loaded and
// its components have started, and before the scene becomes the active one; so subscribe in Awake
// or OnEnable.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "framework/core/data_table.h"

namespace org::vandrel::framework::scene {

class SceneParams final : public engine::Component {
 public:
  // The table may be null: a later root SceneParams of the same scene receives none.
  engine::Sink<const DataTableRef&> OnSetData() { return _onSetData.AsSink(); }

  void SetData(const DataTableRef& data) { _onSetData.Raise(data); }

 private:
  engine::Event<const DataTableRef&> _onSetData;
};

}  // namespace org::vandrel::framework::scene
