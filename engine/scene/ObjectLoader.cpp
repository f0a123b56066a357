/*
 * Turns the text of a scene or template file into game objects in two passes. Parse checks the
 * JSON and its outer shape, BuildSome creates objects and components root by root, and Finish
 * builds what is left and then resolves references. References wait in pending_ until then because
 * they may name objects that come later in the file; paths_ serves that lookup. Problems go
 * through AddError and building mostly carries on, so one load can report many. Call Parse or
 * ReadFile first, then BuildSome as often as wanted, then Finish, then TakeRoots.
 */
#include "engine/scene/ObjectLoader.hpp"

#include <cassert>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Resources.hpp"

namespace engine {

using nlohmann::json;

// A reference field met while building, held until Finish. The value is a copy, but ref points
// into a component and target is borrowed, so both must stay alive until Resolve has run.
struct ObjectLoader::PendingRef {
  RefBase* ref;
  const RefTarget* target;
  json value;
  std::string pointer;
};

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest is worth showing.
std::string StripPrefix(std::string text) {
  // For "[json.exception.type_error.302] type must be array" this leaves "type must be array";
  // text without the prefix comes back unchanged.
  if (auto close = text.find("] "); text.rfind("[json.exception", 0) == 0 && close != std::string::npos)
    text = text.substr(close + 2);
  return text;
}

// Thrown from the parser's callback to stop at the first value nested too deep.
struct NestedTooDeep {
  std::string pointer;
};

// Tracks where the parser is, to name the pointer of a key written twice in one object (nlohmann would silently
// keep the last one), and stops the parse at values nested deeper than kMaxJsonDepth.
class ParseTracker {
 public:
  explicit ParseTracker(std::vector<std::pair<std::string, std::string>>& found) : found_(&found) {}

  // Called by the parser at starts, keys, values and ends. The frames mirror the open containers,
  // so the last frame is the parent of whatever comes next.
  void OnEvent(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // frames_ holds the containers already open, so kMaxJsonDepth of them are allowed and the
        // next one is refused.
        if (frames_.size() >= static_cast<size_t>(ObjectLoader::kMaxJsonDepth))
          throw NestedTooDeep{Pointer() + "/" + ChildSegment()};
        frames_.push_back({ChildSegment(), event == json::parse_event_t::array_start, 0, {}, {}});
        break;
      case json::parse_event_t::key: {
        Frame& frame = frames_.back();
        frame.key = parsed.get<std::string>();
        if (!frame.keys.insert(frame.key).second)
          found_->emplace_back(Pointer() + "/" + PointerSegment(frame.key), "key \"" + frame.key + "\" written twice");
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The container is popped before it is counted, so the count goes to its parent array.
        frames_.pop_back();
        ElementDone();
        break;
      case json::parse_event_t::value:
        ElementDone();
        break;
    }
  }

 private:
  struct Frame {
    std::string segment;  // this container's segment within its parent
    bool array;
    size_t index;
    std::string key;
    std::set<std::string> keys;
  };
  std::string ChildSegment() const {
    if (frames_.empty()) return {};
    const Frame& parent = frames_.back();
    return parent.array ? std::to_string(parent.index) : PointerSegment(parent.key);
  }
  void ElementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::string Pointer() const {
    std::string pointer;
    // Starts at 1 because the root's own segment is empty. With the root, "objects" and its
    // element 1 open, the result is /objects/1.
    for (size_t i = 1; i < frames_.size(); ++i) pointer += "/" + frames_[i].segment;
    return pointer;
  }

  std::vector<Frame> frames_;
  std::vector<std::pair<std::string, std::string>>* found_;
};

// Gives the reason in problem and returns false for a wrong shape or a non-finite number. By then
// out may already hold the refused value, so use it only after true.
bool ReadVec3(const json& j, Vec3& out, std::string& problem) {
  try {
    out = j.get<Vec3>();
  } catch (const std::exception& e) {
    problem = StripPrefix(e.what());
    return false;
  }
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
    problem = "expected finite numbers";
    return false;
  }
  return true;
}

std::string TemplateKey(std::string_view path) {
  std::string key(path);
  // DB_Vantor/TowerDB.json and DB_Vantor/TowerDB give the same key, so both spellings share one
  // lookup and one cycle check.
  if (key.size() > 5 && key.ends_with(".json")) key.resize(key.size() - 5);
  return key;
}

}  // namespace

std::string PointerSegment(std::string_view key) {
  std::string out;
  for (char c : key) {
    // Escapes by the JSON Pointer rules, one character at a time so that an added ~ is not escaped
    // again: a/b~c becomes a~1b~0c.
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

ObjectLoader::ObjectLoader(std::string file, Kind kind) : file_(std::move(file)), kind_(kind) {}
// Defined here because destroying pending_ needs the complete PendingRef.
ObjectLoader::~ObjectLoader() = default;

void ObjectLoader::AddError(std::string pointer, std::string message) {
  // Once kMaxErrors errors are stored, the next one is replaced by a closing note and later ones
  // are dropped, so the list holds at most kMaxErrors + 1 entries.
  if (static_cast<int>(errors_.size()) > kMaxErrors) return;
  if (static_cast<int>(errors_.size()) == kMaxErrors) {
    errors_.push_back({file_, "", "more errors follow; fix the ones above first"});
    return;
  }
  errors_.push_back({file_, std::move(pointer), std::move(message)});
}

bool ObjectLoader::ReadFile() {
  std::string problem;
  std::optional<std::string> text = DataFolder::ReadText(file_, &problem);
  if (!text) {
    AddError("", problem);
    return false;
  }
  return Parse(*text);
}

// Returns null when the text cannot be parsed or is nested too deep. Keys written twice are noted
// as errors but the document still comes back, so Parse can also report problems in its shape.
std::unique_ptr<json> ObjectLoader::ParseJson(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> duplicates;
  ParseTracker finder(duplicates);
  auto document = std::make_unique<json>();
  try {
    *document = json::parse(text, [&finder](int, json::parse_event_t event, json& parsed) {
      finder.OnEvent(event, parsed);
      return true;
    });
  } catch (const json::exception& e) {
    AddError("", "not valid JSON: " + StripPrefix(e.what()));
    return nullptr;
  } catch (const NestedTooDeep& e) {
    AddError(e.pointer, "values nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    return nullptr;
  }
  for (auto& [pointer, message] : duplicates) AddError(pointer, message);
  return document;
}

std::vector<DataError> ObjectLoader::CheckJson(const std::string& file, std::string_view text) {
  // The kind has no effect here, since ParseJson does not look at it; any top-level value passes.
  ObjectLoader loader(file, Kind::Template);
  loader.ParseJson(text);
  return loader.errors_;
}

// Notes problems with the outer shape first and decides at the end, so an unknown key and a
// missing "objects" are reported together. The document is stored, and parsed_ set, only if it
// passes.
bool ObjectLoader::Parse(std::string_view text) {
  std::unique_ptr<json> document = ParseJson(text);
  if (!document) return false;

  if (kind_ == Kind::Template) {
    if (!document->is_object()) AddError("", "expected an object (one template)");
  } else if (!document->is_object()) {
    AddError("", "expected an object with an \"objects\" array");
  } else {
    for (const auto& [key, value] : document->items()) {
      if (key != "objects") AddError("/" + PointerSegment(key), "unknown key \"" + key + "\" (a scene has only \"objects\")");
    }
    auto it = document->find("objects");
    if (it == document->end()) AddError("", "expected an \"objects\" array");
    else if (!it->is_array()) AddError("/objects", "expected an array of objects");
  }
  if (!ok()) return false;
  document_ = std::move(document);
  parsed_ = true;
  return true;
}

const json* ObjectLoader::RootArray() const {
  if (!document_ || kind_ != Kind::Scene) return nullptr;
  // operator[] would insert a null for a missing key, so this relies on Parse having checked
  // "objects" before storing the document.
  return &(*document_)["objects"];
}

int ObjectLoader::rootCount() const {
  if (!parsed_) return 0;
  return kind_ == Kind::Template ? 1 : static_cast<int>(RootArray()->size());
}

// Builds up to maxRoots more roots and returns true when none are left, which is also the answer
// if nothing was parsed. nextRoot_ keeps the place between calls: with 5 roots and maxRoots 2,
// three calls return false, false and true. A root that fails still uses up its turn.
bool ObjectLoader::BuildSome(int maxRoots) {
  if (!parsed_) return true;
  size_t total = static_cast<size_t>(rootCount());
  for (int built = 0; built < maxRoots && nextRoot_ < total; ++built, ++nextRoot_) {
    const json& j = kind_ == Kind::Template ? *document_ : (*RootArray())[nextRoot_];
    std::string pointer = kind_ == Kind::Template ? "" : "/objects/" + std::to_string(nextRoot_);
    bool survives = false;
    auto root = BuildObject(j, pointer, "", 0, kind_ == Kind::Scene, &survives);
    if (!root) continue;
    roots_.push_back(std::move(root));
    // Kept in step with roots_: the flag at an index belongs to the root at that index.
    survivors_.push_back(survives);
  }
  return nextRoot_ >= total;
}

// Builds one object with its components and, by recursion, its children. Only a non-object or too
// deep a nesting gives nullptr; a bad field is noted and the object is still built, so that
// further errors show up. survives is written only for a scene root, which is why children can
// pass nullptr.
std::unique_ptr<GameObject> ObjectLoader::BuildObject(const json& j, const std::string& pointer,
                                                      const std::string& parentPath, int depth, bool isSceneRoot,
                                                      bool* survives) {
  if (!j.is_object()) {
    AddError(pointer, "expected an object");
    return nullptr;
  }
  if (depth > kMaxDepth) {
    AddError(pointer, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    return nullptr;
  }

  std::string name = "GameObject";
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      AddError(pointer + "/name", "expected a non-empty text");
    } else if (it->get_ref<const std::string&>().find('/') != std::string::npos) {
      AddError(pointer + "/name", "a name cannot contain \"/\" (it separates the names of a reference path)");
    } else {
      name = it->get<std::string>();
    }
  }
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  auto object = GameObject::CreateTemplate(name);
  // A path keeps its first object and a second one is an error, as a reference could not tell them
  // apart. Objects without a name are called GameObject, so two unnamed siblings collide as well.
  if (!paths_.emplace(path, object.get()).second) {
    AddError(pointer + "/name", "another object here is already named \"" + name + "\"");
  }

  for (const auto& [key, value] : j.items()) {
    std::string at = pointer + "/" + PointerSegment(key);
    std::string problem;
    Vec3 v;
    if (key == "name" || key == "children" || key == "components") {
      continue;  // handled around this loop
    } else if (key == "active") {
      if (value.is_boolean()) object->SetActive(value.get<bool>());
      else AddError(at, "expected true or false");
    } else if (key == "layer") {
      // The range is tested in 64 bits before narrowing to int, so 4294967296 is refused instead
      // of wrapping to 0. A value like 3.0 is refused because it parses as floating point.
      if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 31)
        object->SetLayer(value.get<int>());
      else AddError(at, "expected a whole number from 0 to 31");
    } else if (key == "tag") {
      if (value.is_string()) object->SetTag(value.get<std::string>());
      else AddError(at, "expected a text");
    } else if (key == "position") {
      if (ReadVec3(value, v, problem)) object->transform().SetLocalPosition(v);
      else AddError(at, problem);
    } else if (key == "rotation") {
      if (ReadVec3(value, v, problem)) object->transform().SetLocalEulerAngles(v);
      else AddError(at, problem + " (Euler angles in degrees)");
    } else if (key == "scale") {
      if (ReadVec3(value, v, problem)) object->transform().SetLocalScale(v);
      else AddError(at, problem);
    } else if (key == "dontDestroyOnLoad") {
      if (!isSceneRoot) AddError(at, "only a root object of a scene can survive scene loads");
      else if (!value.is_boolean()) AddError(at, "expected true or false");
      else *survives = value.get<bool>();
    } else {
      AddError(at, "unknown key \"" + key + "\"");
    }
  }

  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      AddError(pointer + "/components", "expected an array of components");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        BuildComponent(*object, (*it)[i], pointer + "/components/" + std::to_string(i));
    }
  }

  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      AddError(pointer + "/children", "expected an array of objects");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        auto child = BuildObject((*it)[i], pointer + "/children/" + std::to_string(i), path, depth + 1, false, nullptr);
        if (child) object->AdoptTemplateChild(std::move(child));
      }
    }
  }
  return object;
}

void ObjectLoader::BuildComponent(GameObject& object, const json& j, const std::string& pointer) {
  if (!j.is_object()) {
    AddError(pointer, "expected a component: an object with a \"type\"");
    return;
  }
  auto typeIt = j.find("type");
  if (typeIt == j.end() || !typeIt->is_string()) {
    AddError(pointer + "/type", "expected the component's type name");
    return;
  }
  const std::string& typeName = typeIt->get_ref<const std::string&>();
  std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
  if (!component) {
    AddError(pointer + "/type", "unknown component type \"" + typeName + "\"");
    return;
  }

  std::vector<FieldError> fieldErrors;
  // The callback only queues reference fields. Their addresses stay valid when the component is
  // handed to the object below, because that moves the owning pointer and not the component
  // itself.
  Fields fields = Fields::ForLoad(j, pointer, fieldErrors,
                                  [this](RefBase& ref, const RefTarget& target, const json& value, const std::string& at) {
                                    pending_.push_back({&ref, &target, value, at});
                                  });
  // "type" and "enabled" belong to every component entry, whatever the component's own fields are.
  bool enabled = true;
  if (auto it = j.find("enabled"); it != j.end()) {
    if (it->is_boolean()) enabled = it->get<bool>();
    else AddError(pointer + "/enabled", "expected true or false");
  }
  fields.Reserve("type", component->TypeName());
  fields.Reserve("enabled", component->TypeName());
  component->Reflect(fields);
  // Has to follow both the Reserve calls and Reflect, through which the component names its
  // fields; otherwise valid keys could count as unknown.
  fields.ReportUnknownKeys();
  for (auto& error : fieldErrors) {
    if (error.warning) Log::Warning("{}", DataError{file_, error.pointer, error.message}.ToString());
    else AddError(std::move(error.pointer), std::move(error.message));
  }

  component->SetEnabled(enabled);
  object.AttachComponent(std::move(component));
}

// Turns one queued reference into the id of an object or component. A failure adds an error and
// returns without setting the field.
void ObjectLoader::Resolve(PendingRef& pending) {
  const json& value = pending.value;
  const RefTarget& target = *pending.target;
  const std::string& at = pending.pointer;
  if (value.is_null()) {
    pending.ref->SetId({});
    return;
  }
  const char* expected = "expected null, {\"ref\": \"Path/To/Object\"} or {\"template\": \"data/path\"}";
  if (!value.is_object()) {
    AddError(at, std::string(expected) + " (a reference to a " + std::string(target.typeName) + ")");
    return;
  }
  bool isRef = value.contains("ref"), isTemplate = value.contains("template");
  // Equal flags mean both keys or neither. Exactly one is required, which also guarantees that
  // value[key] below finds its key.
  if (isRef == isTemplate) {
    AddError(at, expected);
    return;
  }
  for (const auto& [key, unused] : value.items()) {
    if (key != "ref" && key != "template" && key != "component")
      AddError(at + "/" + PointerSegment(key), "unknown key \"" + key + "\" in a reference");
  }
  const char* key = isRef ? "ref" : "template";
  const json& where = value[key];
  if (!where.is_string() || where.get_ref<const std::string&>().empty()) {
    AddError(at + "/" + key, isRef ? "expected the path of an object in this file, like \"Root/Child\""
                                   : "expected a data path, like \"DB_Vantor/TowerDB\"");
    return;
  }
  const std::string& name = where.get_ref<const std::string&>();

  const GameObject* object = nullptr;
  if (isRef) {
    auto it = paths_.find(name);
    if (it == paths_.end()) {
      AddError(at + "/ref", "no object \"" + name + "\" in this file");
      return;
    }
    object = it->second;
  } else {
    std::string key = TemplateKey(name);
    if (Resources::IsLoading(key)) {
      AddError(at + "/template", "template \"" + name + "\" refers back to itself");
      return;
    }
    object = Resources::Load(key);
    if (!object) {
      std::vector<DataError> nested = Resources::Errors(key);
      AddError(at + "/template", "template \"" + name + "\" did not load" +
                                     (nested.empty() ? std::string() : ": " + nested.front().ToString()));
      return;
    }
  }

  const Object* found = nullptr;
  if (auto component = value.find("component"); component != value.end()) {
    if (!component->is_string()) {
      AddError(at + "/component", "expected a component type name");
      return;
    }
    const std::string& typeName = component->get_ref<const std::string&>();
    // Matches the exact type name and takes the first hit. Naming the component picks one where
    // several on the object would fit the target.
    for (const auto& c : object->components()) {
      if (c->TypeName() == typeName) {
        found = c.get();
        break;
      }
    }
    if (!found) {
      AddError(at + "/component", "\"" + name + "\" has no component \"" + typeName + "\"");
      return;
    }
    if (!target.accepts(found)) {
      AddError(at + "/component", "expected a reference to a " + std::string(target.typeName) + ", but \"" +
                                      typeName + "\" is not one");
      return;
    }
  } else if (target.accepts(object)) {
    found = object;
  } else {
    // Without a "component" key, the first component that the target accepts wins, in the order
    // the object lists them.
    for (const auto& c : object->components()) {
      if (target.accepts(c.get())) {
        found = c.get();
        break;
      }
    }
    if (!found) {
      AddError(at, "\"" + name + "\" has no " + std::string(target.typeName) + " component");
      return;
    }
  }
  pending.ref->SetId(found->id());
}

// Builds the roots that BuildSome has not reached and only then resolves references, so forward
// ones are found too. A second call does no work and repeats the result, so Parse has to come
// before the first.
bool ObjectLoader::Finish() {
  if (finished_) return ok();
  finished_ = true;
  if (!parsed_) return false;
  BuildSome(rootCount());
  for (PendingRef& pending : pending_) Resolve(pending);
  pending_.clear();
  return ok();
}

bool ObjectLoader::LoadAll() {
  if (!ReadFile()) return false;
  return Finish();
}

bool ObjectLoader::LoadAll(std::string_view text) {
  if (!Parse(text)) return false;
  return Finish();
}

std::vector<std::unique_ptr<GameObject>> ObjectLoader::TakeRoots() {
  // The assert is absent in builds with NDEBUG, so callers have to check the result of Finish
  // themselves. The roots move out, and a second call finds none.
  assert(finished_ && ok() && "only a fully and successfully loaded file gives its objects away");
  return std::move(roots_);
}

}  // namespace engine
