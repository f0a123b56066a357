#pragma once
// Reads one scene or template file (format: engine/scene/README.md) into template trees. Work can be spread over
// frames: Parse, then BuildSome until it answers true, then Finish, which resolves every reference once all
// objects of the file exist. Every problem is collected (file, JSON pointer, what was expected); a loader with any
// error is not to be used, and nothing it made is ever in a world.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/scene/DataError.hpp"

namespace engine {

class ObjectLoader {
 public:
  enum class Kind {
    Template,  // the file is one object
    Scene,     // the file is {"objects": [...]}
  };

  /// `file` is the data-relative path, used to read the file and in every message.
  ObjectLoader(std::string file, Kind kind);
  ~ObjectLoader();
  ObjectLoader(const ObjectLoader&) = delete;
  ObjectLoader& operator=(const ObjectLoader&) = delete;

  /// Reads `<data>/<file>` through DataFolder and parses it; false (with an error) if unreadable or bad.
  bool ReadFile();
  /// Parses the file's text and checks its outline; false (with an error) if not JSON or the wrong shape.
  bool Parse(std::string_view text);
  /// Builds up to `maxRoots` more root objects with their subtrees; answers true once every root is built.
  bool BuildSome(int maxRoots);
  /// Resolves the references of every built object; answers ok().
  bool Finish();
  /// ReadFile (or Parse of `text` when given), BuildSome of everything and Finish.
  bool LoadAll();
  bool LoadAll(std::string_view text);

  /// Only checks that `text` is well-formed JSON with no key written twice in one object (files of other kinds).
  static std::vector<DataError> CheckJson(const std::string& file, std::string_view text);

  bool ok() const { return errors_.empty(); }
  const std::vector<DataError>& errors() const { return errors_; }
  const std::string& file() const { return file_; }
  int rootCount() const;
  /// How many roots BuildSome has gone through so far.
  int builtCount() const { return static_cast<int>(nextRoot_); }

  /// The built roots (templates, owned by the caller from now on), in file order. Only after a successful Finish.
  std::vector<std::unique_ptr<GameObject>> TakeRoots();
  /// Which of the roots asked to survive scene loads ("dontDestroyOnLoad": true), in the same order.
  const std::vector<bool>& survivors() const { return survivors_; }

  /// At most this many errors are kept per file; further ones are summed up in one last line.
  static constexpr int kMaxErrors = 100;
  /// Children nested deeper than this are refused (keeps the recursion bounded on hostile files).
  static constexpr int kMaxDepth = 64;
  /// JSON values (arrays and objects) nested deeper than this are refused while parsing: copying, comparing and
  /// writing a value recurse once per level, so a field or reference value nested a million deep would exhaust the
  /// stack. Deep enough for kMaxDepth levels of children.
  static constexpr int kMaxJsonDepth = 256;

 private:
  struct PendingRef;
  void AddError(std::string pointer, std::string message);
  std::unique_ptr<nlohmann::json> ParseJson(std::string_view text);
  std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j, const std::string& pointer,
                                          const std::string& path, int depth, bool isSceneRoot, bool* survives);
  void BuildComponent(GameObject& object, const nlohmann::json& j, const std::string& pointer);
  void Resolve(PendingRef& pending);
  const nlohmann::json* RootArray() const;

  std::string file_;
  Kind kind_;
  std::unique_ptr<nlohmann::json> document_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<bool> survivors_;
  std::unordered_map<std::string, GameObject*> paths_;  // "Root/Child" -> object
  size_t nextRoot_ = 0;
  std::vector<PendingRef> pending_;
  std::vector<DataError> errors_;
  bool parsed_ = false;
  bool finished_ = false;
};

/// Escapes one JSON pointer segment ("~" -> "~0", "/" -> "~1").
std::string PointerSegment(std::string_view key);

}  // namespace engine
