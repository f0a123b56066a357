/*
 * Saving takes two passes over the tree: the first maps each object's id to its slash-joined path,
 * the second writes the JSON. While a component reflects its fields, the reference writer looks
 * targets up in that map. The map must be complete before writing starts, because a reference may
 * lead to an object that is written later.
 */
#include "engine/scene/SaveTemplate.hpp"

#include <unordered_map>

#include "engine/core/Fields.hpp"
#include "engine/core/Json.hpp"
#include "engine/scene/Resources.hpp"

namespace engine {
namespace {

// Index goes in the high half, generation in the low half: index 3 with generation 2 gives
// 0x300000002. The cast widens the index before the shift.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

void CollectPaths(const GameObject& object, const std::string& path, std::unordered_map<uint64_t, std::string>& out) {
  out.emplace(Key(object.id()), path);
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject* child = object.GetChild(i);
    CollectPaths(*child, path + "/" + child->name(), out);
  }
}

nlohmann::json SaveObject(const GameObject& object, const Fields::RefWriter& writer) {
  nlohmann::json j = nlohmann::json::object();
  j["name"] = object.name();
  if (!object.activeSelf()) j["active"] = false;
  if (object.layer() != 0) j["layer"] = object.layer();
  if (!object.tag().empty()) j["tag"] = object.tag();
  const Transform& t = object.transform();
  if (t.localPosition() != Vec3(0)) j["position"] = t.localPosition();
  // The test compares the quaternion exactly with the identity, but the value written is Euler
  // angles.
  if (t.localRotation() != Quat(1, 0, 0, 0)) j["rotation"] = t.localEulerAngles();
  if (t.localScale() != Vec3(1)) j["scale"] = t.localScale();
  if (!object.components().empty()) {
    nlohmann::json& components = j["components"] = nlohmann::json::array();
    for (const auto& component : object.components()) {
      // This reference stays valid while the fields are written, since the array grows again only
      // for the next component.
      nlohmann::json& c = components.emplace_back(nlohmann::json::object());
      c["type"] = component->TypeName();
      if (!component->enabled()) c["enabled"] = false;
      Fields fields = Fields::ForSave(c, writer);
      fields.Reserve("type", component->TypeName());
      fields.Reserve("enabled", component->TypeName());
      component->Reflect(fields);
    }
  }
  if (object.childCount() > 0) {
    nlohmann::json& children = j["children"] = nlohmann::json::array();
    for (int i = 0; i < object.childCount(); ++i) children.push_back(SaveObject(*object.GetChild(i), writer));
  }
  return j;
}

}  // namespace

nlohmann::json SaveTemplate(const GameObject& root) {
  std::unordered_map<uint64_t, std::string> paths;
  CollectPaths(root, root.name(), paths);
  Fields::RefWriter writer = [&paths](const RefBase& ref) -> nlohmann::json {
    Object* target = ref.GetObject();
    if (!target) return nullptr;
    const GameObject* owner = dynamic_cast<const GameObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    if (component) owner = component->gameObject();
    nlohmann::json j;
    // The tree is asked before the template cache, so saving a cached template writes references
    // to its own root as "ref", not "template". A component is looked up by the object that holds
    // it.
    if (auto it = owner ? paths.find(Key(owner->id())) : paths.end(); it != paths.end()) {
      j["ref"] = it->second;
    } else if (std::string path = Resources::PathOf(target); !path.empty()) {
      // PathOf knows only template roots, so a reference to a child inside another template falls
      // through to null.
      j["template"] = path;
    } else {
      return nullptr;
    }
    if (component) j["component"] = component->TypeName();
    return j;
  };
  return SaveObject(root, writer);
}

}  // namespace engine
