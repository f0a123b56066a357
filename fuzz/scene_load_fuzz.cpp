// libFuzzer target for the scene and template loader: any bytes must give either a loaded tree or errors, never a
// crash, a hang or a leak. A template that loads must also save and load back.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SaveTemplate.hpp"
#include "game/RegisterGameTypes.hpp"

namespace {

struct FuzzStats {
  float range = 1;
  int cost = 0;
  void Reflect(engine::Fields& f) { f("range", range)("cost", cost); }
};

// Every kind of field the loader reads, references of each shape included (the game's own components, linked in,
// are reachable too through their type names).
class FuzzProbe : public engine::Component {
  ENGINE_COMPONENT(FuzzProbe)
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string sprite;
  std::string icon;  // an asset path
  engine::Vec3 offset{0, 0, 0};
  engine::Color tint{1, 1, 1, 1};
  FuzzStats stats;
  std::vector<FuzzStats> levels;
  engine::Ref<engine::GameObject> target;
  engine::Ref<FuzzProbe> partner;
  std::vector<engine::Ref<engine::GameObject>> points;

  void Reflect(engine::Fields& f) override {
    Component::Reflect(f);
    f("count", count)("speed", speed)("flag", flag)("sprite", sprite)("offset", offset)("tint", tint)(
        "stats", stats)("levels", levels)("target", target)("partner", partner)("points", points).Asset("icon", icon);
  }
};

class FuzzMarker : public engine::Component {
  ENGINE_COMPONENT(FuzzMarker)
  std::string label;
  void Reflect(engine::Fields& f) override {
    Component::Reflect(f);
    f("label", label);
  }
};

// The component types, and a small data folder, so that {"template": ...} references have something real to find:
// a good and a bad template, a link (refused), and a copy of the game's tables.
void MakeDataFolder() {
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  engine::ComponentRegistry::Register<FuzzProbe>();
  engine::ComponentRegistry::Register<FuzzMarker>();
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "vantor-scene-fuzz";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root / "DB");
  std::ofstream(root / "DB" / "Good.json") << R"({"name": "Good", "children": [{"name": "Child"}],
      "components": [{"type": "FuzzProbe"}]})";
  std::ofstream(root / "DB" / "Bad.json") << R"({"name": 1})";
  fs::create_symlink(root / "DB" / "Good.json", root / "DB" / "Link.json", ec);
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "data" / "DB_Vantor", root / "DB_Vantor", fs::copy_options::recursive, ec);
  engine::DataFolder::SetRoot(root);
  engine::Log::SetConsoleEnabled(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (MakeDataFolder(), true);
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  {
    engine::ObjectLoader scene("scenes/Fuzz.json", engine::ObjectLoader::Kind::Scene);
    if (scene.LoadAll(text)) scene.TakeRoots();
  }
  {
    engine::ObjectLoader loader("DB/Fuzz.json", engine::ObjectLoader::Kind::Template);
    if (loader.LoadAll(text)) {
      auto roots = loader.TakeRoots();
      std::string saved = engine::SaveTemplate(*roots.front()).dump();
      engine::ObjectLoader again("DB/Fuzz.json", engine::ObjectLoader::Kind::Template);
      if (!again.LoadAll(saved)) __builtin_trap();  // a saved template must always load back
    }
  }
  engine::Resources::Clear();
  return 0;
}
