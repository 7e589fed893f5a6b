#include "game/army/soldier_animation.h"

#include <cmath>

namespace {

using engine::Vector3;
using engine::anim::AnimatorController;
using engine::anim::ConditionMode;
using engine::anim::ParameterType;

constexpr float HIPS_HEIGHT = 0.9f;
// The recoil peaks this far into the attack clip and eases back to the aim by its end.
constexpr float RECOIL_PEAK = 0.12f;

float SmoothStep(float t) {
  t = engine::Clamp01(t);
  return t * t * (3 - 2 * t);
}

float Recoil(float normalizedTime) {
  if (!(normalizedTime > 0) || normalizedTime >= 1) return 0;
  if (normalizedTime < RECOIL_PEAK) return normalizedTime / RECOIL_PEAK;
  const float back = 1 - (normalizedTime - RECOIL_PEAK) / (1 - RECOIL_PEAK);
  return back * back;
}

int Stance(int attackNumber) {
  return attackNumber >= 0 && attackNumber < SoldierAnimation::ATTACK_STANCES ? attackNumber : 0;
}

}  // namespace

SoldierPose SoldierPose::Lerp(const SoldierPose& a, const SoldierPose& b, float t) {
  return {
      .hipsHeight = engine::Lerp(a.hipsHeight, b.hipsHeight, t),
      .torso = Vector3::Lerp(a.torso, b.torso, t),
      .head = Vector3::Lerp(a.head, b.head, t),
      .armRight = Vector3::Lerp(a.armRight, b.armRight, t),
      .armLeft = Vector3::Lerp(a.armLeft, b.armLeft, t),
      .legRight = Vector3::Lerp(a.legRight, b.legRight, t),
      .legLeft = Vector3::Lerp(a.legLeft, b.legLeft, t),
  };
}

std::shared_ptr<const AnimatorController> SoldierAnimation::Controller() {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {
      {.name = ATTACK_NUMBER, .type = ParameterType::INT},
      {.name = PRE_ATTACK, .type = ParameterType::TRIGGER},
      {.name = ATTACK, .type = ParameterType::TRIGGER},
      {.name = ATTACK_MULTIPLIER, .type = ParameterType::FLOAT, .defaultFloat = 1},
      {.name = STAY, .type = ParameterType::TRIGGER},
  };
  controller->states = {
      {.name = STAY, .length = STAY_LENGTH, .loop = true},
      {.name = PRE_ATTACK, .length = PRE_ATTACK_LENGTH},
      {.name = ATTACK, .length = ATTACK_LENGTH, .speedParameter = ATTACK_MULTIPLIER},
  };
  controller->defaultState = STAY;
  // One transition fires per frame and the others wait with their triggers set, so the shot is
  // last: switched on and fired in one frame, a soldier raises the gun and then fires.
  controller->transitions = {
      {.to = STAY, .conditions = {{.parameter = STAY, .mode = ConditionMode::IF}}},
      {.to = PRE_ATTACK, .conditions = {{.parameter = PRE_ATTACK, .mode = ConditionMode::IF}}},
      {.to = ATTACK, .conditions = {{.parameter = ATTACK, .mode = ConditionMode::IF}}},
  };
  return controller;
}

SoldierPose SoldierAnimation::IdlePose() {
  // The gun held low across the body.
  return {
      .hipsHeight = HIPS_HEIGHT,
      .torso = {2, 0, 0},
      .armRight = {-30, -15, 0},
      .armLeft = {-45, 40, 0},
      .legRight = {0, 0, 2},
      .legLeft = {0, 0, -2},
  };
}

SoldierPose SoldierAnimation::AimPose(int attackNumber) {
  if (Stance(attackNumber) == 1) {
    // Braced: feet apart, hips down, leaning into the gun; the arms make up for the lean.
    return {
        .hipsHeight = 0.85f,
        .torso = {10, 0, 0},
        .head = {-6, 0, 0},
        .armRight = {-82, -20, 0},
        .armLeft = {-85, 55, 0},
        .legRight = {0, 0, 20},
        .legLeft = {0, 0, -20},
    };
  }
  return {
      .hipsHeight = HIPS_HEIGHT,
      .torso = {4, 0, 0},
      .head = {4, 0, 0},
      .armRight = {-72, -20, 0},
      .armLeft = {-75, 55, 0},
      .legRight = {0, 0, 4},
      .legLeft = {0, 0, -4},
  };
}

SoldierPose SoldierAnimation::Sample(const engine::anim::AnimatorStateInfo& state, int attackNumber) {
  const float t = std::isfinite(state.normalizedTime) ? state.normalizedTime : 0;
  if (state.IsName(PRE_ATTACK)) return SoldierPose::Lerp(IdlePose(), AimPose(attackNumber), SmoothStep(t));
  if (state.IsName(ATTACK)) {
    SoldierPose pose = AimPose(attackNumber);
    const float kick = Recoil(t);
    pose.armRight.x -= 14 * kick;
    pose.armLeft.x -= 10 * kick;
    pose.torso.x -= 6 * kick;
    pose.head.x -= 3 * kick;
    return pose;
  }
  // Idle: slow breathing and a look around, one cycle per loop.
  SoldierPose pose = IdlePose();
  const float phase = 2 * engine::PI * (t - std::floor(t));
  pose.hipsHeight += 0.01f * std::sin(phase);
  pose.torso.x += 1.5f * std::sin(phase);
  pose.head.y += 12 * std::sin(phase);
  pose.armRight.x += 3 * std::sin(phase);
  return pose;
}
