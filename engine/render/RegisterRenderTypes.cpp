/*
 * Hands the render module's component types to the ComponentRegistry, one template call per type;
 * call it before loading data that uses them.
 */
#include "engine/render/RegisterRenderTypes.hpp"

#include "engine/render/Animator.hpp"
#include "engine/render/BlurEffect.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

void RegisterRenderTypes() {
  // The list is written by hand, so a new render component needs its include above and a line of
  // its own here.
  ComponentRegistry::Register<Animator>();
  ComponentRegistry::Register<BlurEffect>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<LineRenderer>();
  ComponentRegistry::Register<MeshFilter>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<SpriteRenderer>();
  ComponentRegistry::Register<TrailRenderer>();
}

}  // namespace engine
