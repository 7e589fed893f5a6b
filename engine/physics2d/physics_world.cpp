/*
 * Owns the box2d world of a run and advances it at each fixed step of the engine. Components
 * register themselves, and the lists of handles drive the exchange: transforms are pushed into
 * box2d before a step and body poses are pulled back after it. The destruction listener clears the
 * pointers that components hold to shapes and joints freed along with a body.
 */
#include "engine/physics2d/physics_world.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/run_singleton.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"

namespace engine::physics2d {

// When a body goes, box2d frees its shapes and joints with it; their components must let go.
class PhysicsWorld2D::Listener final : public b2DestructionListener {
 public:
  // box2d calls this for joints it destroys implicitly with a body, not for an explicit
  // DestroyJoint; the same split holds for fixtures below. Without it the component would keep a
  // dangling pointer.
  void SayGoodbye(b2Joint* joint) override {
    if (auto* owner = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) owner->ForgetJoint();
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (auto* owner = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) owner->ForgetFixture();
  }
};

namespace {

template <class T>
void RemoveFrom(std::vector<Handle<T>>& list, T& item) {
  // Drops handles whose component is gone in the same pass, so dead entries do not pile up.
  std::erase_if(list, [&item](const Handle<T>& handle) { return handle.Get() == &item || !handle; });
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D()
    : _world(std::make_unique<b2World>(b2Vec2(0, Physics2D::DEFAULT_GRAVITY_Y))), _listener(std::make_unique<Listener>()) {
  _world->SetDestructionListener(_listener.get());
  Engine& engine = Engine::Current();
  // The callback captures this, so the connection must end before the world does.
  _fixedStep = engine.OnFixedStep().Subscribe([this, &engine] { Step(engine.GetTime().FixedDeltaTime()); });
}

PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Instance() { return RunSingleton<PhysicsWorld2D>::Instance(); }

PhysicsWorld2D* PhysicsWorld2D::Existing() { return RunSingleton<PhysicsWorld2D>::Existing(); }

void PhysicsWorld2D::Add(Rigidbody2D& body) { _bodies.emplace_back(&body); }
void PhysicsWorld2D::Add(Collider2D& staticShape) { _staticShapes.emplace_back(&staticShape); }
void PhysicsWorld2D::Add(SpringJoint2D& joint) { _joints.emplace_back(&joint); }
void PhysicsWorld2D::Remove(Rigidbody2D& body) { RemoveFrom(_bodies, body); }
void PhysicsWorld2D::Remove(Collider2D& staticShape) { RemoveFrom(_staticShapes, staticShape); }
void PhysicsWorld2D::Remove(SpringJoint2D& joint) { RemoveFrom(_joints, joint); }

void PhysicsWorld2D::SyncTransforms() {
  // Bodies and static shapes may go in either order, but both must precede the springs.
  for (const auto& body : _bodies)
    if (body) body->PushTransform();
  for (const auto& shape : _staticShapes)
    if (shape) shape->PushTransform();
  // Springs last: an auto-configured distance is measured between the synced bodies.
  for (const auto& joint : _joints)
    if (joint) joint->Sync();
}

// The order matters: pulling before the step would hand back old poses, and stepping before the
// sync would ignore transforms written since the last one.
void PhysicsWorld2D::Step(float seconds) {
  SyncTransforms();
  _world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  for (const auto& body : _bodies)
    if (body) body->PullTransform();
}

}  // namespace engine::physics2d
