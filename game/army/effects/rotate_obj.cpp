/*
 * Joins the updater's tick list while enabled and leaves it when disabled, adding to a kept z
 * angle on each tick.
 */
#include "game/army/effects/rotate_obj.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/core/updater.h"

using org::vandrel::framework::Updater;

void RotateObj::OnEnable() {
  if (Updater* updater = Updater::Instance()) updater->Add(static_cast<org::vandrel::framework::ITick*>(this));
  // Read again at each enabling, so a rotation set while disabled is kept.
  _angle = GetTransform().LocalEulerAngles();
}

void RotateObj::OnDisable() {
  if (Updater* updater = Updater::Instance()) updater->Remove(static_cast<org::vandrel::framework::ITick*>(this));
}

void RotateObj::Tick() {
  _angle.z += _speed * GetTime().DeltaTime();
  GetTransform().SetLocalEulerAngles(_angle);
}
