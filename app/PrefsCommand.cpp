// `vantor prefs list | get KEY | set KEY VALUE [--int|--float|--text] | delete KEY`: reads and edits the saved
// progress from the command line, for support and debugging. Exit codes: 0 done, 1 no such key or the store could
// not be used, 2 a value that does not fit the type.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.hpp"
#include "engine/core/Compat.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace app {
namespace {

using engine::PlayerPrefs::PrefType;
namespace PlayerPrefs = engine::PlayerPrefs;

struct PrefsArgs {
  std::string key;
  std::string value;
  bool asInt = false;
  bool asFloat = false;
  bool asText = false;
};

// Opens the store in the save folder; false if only an in-memory store could be had (the log says why). A damaged
// file is kept aside by the open itself, and the command goes on with the fresh store.
bool OpenStore(const GlobalOptions& options) {
  PlayerPrefs::OpenDefault(options.saveDir);
  if (PlayerPrefs::currentFile().empty()) {
    engine::Log::Error("no store file could be used");
    return false;
  }
  return true;
}

// Control characters made visible, so that one entry stays on one line.
std::string Visible(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      out += fmt::format("\\x{:02x}", u);
    } else {
      out += c;
    }
  }
  return out;
}

const char* TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::Text: return "text";
    case PrefType::None: break;
  }
  return "none";
}

std::string ValueText(const std::string& key) {
  switch (PlayerPrefs::TypeOf(key)) {
    case PrefType::Int: return std::to_string(PlayerPrefs::GetInt(key));
    case PrefType::Float: return fmt::format("{}", PlayerPrefs::GetFloat(key));
    case PrefType::Text: return PlayerPrefs::GetString(key);
    case PrefType::None: break;
  }
  return {};
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const auto [end, ec] = engine::compat::FromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || std::isnan(value)) return std::nullopt;
  return value;
}

// A new key without a type flag takes the type its value reads as: whole number, real number, else text.
PrefType Infer(std::string_view text) {
  if (ParseInt(text)) return PrefType::Int;
  if (text.find_first_of("0123456789") != std::string_view::npos && ParseFloat(text)) return PrefType::Float;
  return PrefType::Text;
}

int List(const GlobalOptions& options) {
  if (!OpenStore(options)) return 1;
  // Said on standard error, so that the listing itself stays empty for scripts.
  if (PlayerPrefs::Keys().empty()) std::cerr << "The store " << PlayerPrefs::currentFile().string() << " is empty.\n";
  for (const std::string& key : PlayerPrefs::Keys()) {
    std::cout << Visible(key) << '\t' << TypeName(PlayerPrefs::TypeOf(key)) << '\t' << Visible(ValueText(key)) << '\n';
  }
  return 0;
}

int Get(const GlobalOptions& options, const PrefsArgs& args) {
  if (!OpenStore(options)) return 1;
  if (!PlayerPrefs::HasKey(args.key)) {
    engine::Log::Error("no key \"{}\"", Visible(args.key));
    return 1;
  }
  std::cout << ValueText(args.key) << '\n';
  return 0;
}

// The store reports write failures only to the log, so a tool reads the file again to be sure.
bool Reread(const GlobalOptions& options) {
  PlayerPrefs::UseMemoryBackend();
  return OpenStore(options);
}

int Set(const GlobalOptions& options, const PrefsArgs& args) {
  if (!OpenStore(options)) return 1;
  PrefType type = args.asInt ? PrefType::Int : args.asFloat ? PrefType::Float : args.asText ? PrefType::Text
                                                                                            : PlayerPrefs::TypeOf(args.key);
  if (type == PrefType::None) type = Infer(args.value);
  const std::string& key = args.key;
  bool stored = false;
  if (type == PrefType::Int) {
    const auto value = ParseInt(args.value);
    if (!value) {
      std::cerr << "vantor prefs: \"" << Visible(args.value) << "\" is not a whole number (key \"" << Visible(key)
                << "\" holds int; use --text or --float to change its type)\n";
      return 2;
    }
    PlayerPrefs::SetInt(key, *value);
    stored = Reread(options) && PlayerPrefs::TypeOf(key) == type && PlayerPrefs::GetInt(key) == *value;
  } else if (type == PrefType::Float) {
    const auto value = ParseFloat(args.value);
    if (!value) {
      std::cerr << "vantor prefs: \"" << Visible(args.value) << "\" is not a real number (key \"" << Visible(key)
                << "\" holds float; use --text or --int to change its type)\n";
      return 2;
    }
    PlayerPrefs::SetFloat(key, *value);
    stored = Reread(options) && PlayerPrefs::TypeOf(key) == type && PlayerPrefs::GetFloat(key) == *value;
  } else {
    PlayerPrefs::SetString(key, args.value);
    stored = Reread(options) && PlayerPrefs::TypeOf(key) == type && PlayerPrefs::GetString(key) == args.value;
  }
  if (!stored) {
    engine::Log::Error("the value was not saved");
    return 1;
  }
  std::cout << Visible(key) << '\t' << TypeName(type) << '\t' << Visible(ValueText(key)) << '\n';
  return 0;
}

int Delete(const GlobalOptions& options, const PrefsArgs& args) {
  if (!OpenStore(options)) return 1;
  if (!PlayerPrefs::HasKey(args.key)) {
    engine::Log::Error("no key \"{}\"", Visible(args.key));
    return 1;
  }
  PlayerPrefs::DeleteKey(args.key);
  if (!Reread(options) || PlayerPrefs::HasKey(args.key)) {
    engine::Log::Error("the key was not deleted");
    return 1;
  }
  return 0;
}

}  // namespace

void AddPrefsCommand(CLI::App& parent, const GlobalOptions& options, int& exitCode) {
  auto args = std::make_shared<PrefsArgs>();
  CLI::App* prefs = parent.add_subcommand("prefs", "Read and edit the saved progress (for support and debugging)");
  prefs->require_subcommand(1);
  prefs->preparse_callback([](size_t) { engine::Log::SetConsolePrefix("vantor prefs"); });
  // Lets the top-level flags (--save-dir) come after the subcommand too.
  prefs->fallthrough();

  CLI::App* list = prefs->add_subcommand("list", "Print every key, its type and its value (one per line, tab-separated)");
  list->fallthrough();
  list->callback([&options, &exitCode] { exitCode = List(options); });

  CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY (exit code 1 if absent)");
  get->add_option("KEY", args->key, "The key")->required();
  get->fallthrough();
  get->callback([&options, &exitCode, args] { exitCode = Get(options, *args); });

  CLI::App* set = prefs->add_subcommand(
      "set", "Store VALUE under KEY; without a type flag an existing key keeps its type and a new one takes the type "
             "its value reads as");
  set->add_option("KEY", args->key, "The key")->required();
  set->add_option("VALUE", args->value, "The value")->required();
  auto* asInt = set->add_flag("--int", args->asInt, "Store a whole number");
  auto* asFloat = set->add_flag("--float", args->asFloat, "Store a real number");
  auto* asText = set->add_flag("--text", args->asText, "Store a text");
  asInt->excludes(asFloat)->excludes(asText);
  asFloat->excludes(asText);
  set->fallthrough();
  set->callback([&options, &exitCode, args] { exitCode = Set(options, *args); });

  CLI::App* del = prefs->add_subcommand("delete", "Remove KEY (exit code 1 if absent)");
  del->add_option("KEY", args->key, "The key")->required();
  del->fallthrough();
  del->callback([&options, &exitCode, args] { exitCode = Delete(options, *args); });
}

}  // namespace app
