// libFuzzer target for the scene and template loader: any bytes must give either a loaded tree or errors, never a
// crash, a hang or a leak. A template that loads must also save and load back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SaveTemplate.hpp"

namespace {

// A small data folder, so that {"template": ...} references have something real to find.
void MakeDataFolder() {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "vantor-scene-fuzz";
  std::filesystem::create_directories(root / "DB");
  std::ofstream(root / "DB" / "Good.json") << R"({"name": "Good", "children": [{"name": "Child"}]})";
  std::ofstream(root / "DB" / "Bad.json") << R"({"name": 1})";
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
