#pragma once
// The soldier's animation: its state machine ("stay" idles, "preAttack" raises the gun, "attack"
// fires and recoils) and the clips, which are functions of a state's normalised time giving the
// angles of the model's joints. The state machine decides what plays; SoldierModel applies the
// sampled pose each frame.

#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/core/math.h"

// Local angles (Euler degrees) of the soldier model's joints and the height of its hips. Each limb
// hangs along its joint's −y at zero angles; a pitch of −90 points it forward.
struct SoldierPose {
  float hipsHeight = 0;  // units above the feet, at scale 1
  engine::Vector3 torso;
  engine::Vector3 head;
  engine::Vector3 armRight;
  engine::Vector3 armLeft;
  engine::Vector3 legRight;
  engine::Vector3 legLeft;

  static SoldierPose Lerp(const SoldierPose& a, const SoldierPose& b, float t);
};

class SoldierAnimation {
 public:
  SoldierAnimation() = delete;

  static constexpr const char* STAY = "stay";
  static constexpr const char* PRE_ATTACK = "preAttack";
  static constexpr const char* ATTACK = "attack";
  static constexpr const char* ATTACK_NUMBER = "attackNumber";
  static constexpr const char* ATTACK_MULTIPLIER = "attackMultiplier";

  // Clip lengths in seconds at speed 1. The attack clip is sped up to fit the reload.
  static constexpr float STAY_LENGTH = 2.4f;
  static constexpr float PRE_ATTACK_LENGTH = 0.3f;
  static constexpr float ATTACK_LENGTH = 0.5f;
  // How many attack stances the clips know ("attackNumber" 0 and 1); other numbers play stance 0.
  static constexpr int ATTACK_STANCES = 2;

  // Triggers "stay", "preAttack" and "attack" switch to their states at once from any state;
  // "attack" restarts itself. The attack state's speed is multiplied by "attackMultiplier".
  // "attackNumber" picks the stance. Starts in "stay". Made afresh per call: share the result.
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();

  // The pose of `state` at its normalised time; an unknown state gives the idle pose.
  static SoldierPose Sample(const engine::anim::AnimatorStateInfo& state, int attackNumber);
  // The aiming pose of a stance: where "preAttack" ends and "attack" begins and ends.
  static SoldierPose AimPose(int attackNumber);
  static SoldierPose IdlePose();
};
