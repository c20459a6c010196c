// The platform's ui folder is built in layers (src/platform/ui/README.md): a
// file includes only files of its own layer or of the layers below it, and
// no files include one another in a circle, directly or through others (a
// header and the sources of the same name counting as one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace duvka::ui {
namespace {

namespace fs = std::filesystem;

// The layers, lowest first.
const std::vector<std::string> kLayers = {"application", "dataaware", "grid", "windows"};

int LayerOf(const std::string& unit) {
  const std::string folder = unit.substr(0, unit.find('/'));
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer)
    if (kLayers[layer] == folder) return static_cast<int>(layer);
  return -1;
}

// "grid/GridView" for src/platform/ui/grid/GridView.cpp (and .h).
std::string UnitOf(const fs::path& file, const fs::path& ui) {
  return fs::relative(file, ui).replace_extension().generic_string();
}

// Each ui file's unit and the ui units it includes.
std::map<std::string, std::set<std::string>> UiIncludes() {
  const fs::path ui = fs::path(std::getenv("DUVKA_SOURCE_DIR")) / "src/platform/ui";
  const std::string include = "#include \"platform/ui/";
  std::map<std::string, std::set<std::string>> includes;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ui)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string unit = UnitOf(entry.path(), ui);
    std::set<std::string>& included = includes[unit];
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      if (line.rfind(include, 0) != 0) continue;
      const std::string header = line.substr(include.size(), line.find(".h\"") - include.size());
      if (header != unit) included.insert(header);
    }
  }
  return includes;
}

TEST(UiLayers, AFileIncludesOnlyItsOwnLayerAndTheLayersBelow) {
  const auto includes = UiIncludes();
  ASSERT_GT(includes.size(), 30u) << "the ui sources were not found";
  for (const auto& [unit, included] : includes) {
    EXPECT_GE(LayerOf(unit), 0) << unit << " lies in no layer's folder";
    for (const std::string& other : included)
      EXPECT_LE(LayerOf(other), LayerOf(unit)) << unit << " includes " << other << ", a layer above its own";
  }
}

TEST(UiLayers, NoFilesIncludeOneAnotherInACircle) {
  const auto includes = UiIncludes();
  std::map<std::string, int> state;  // 1 being walked, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> walk = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    const auto found = includes.find(unit);
    for (const std::string& other : found == includes.end() ? std::set<std::string>{} : found->second) {
      if (state[other] == 1) {
        std::string circle;
        for (auto each = std::find(path.begin(), path.end(), other); each != path.end(); ++each)
          circle += *each + " -> ";
        ADD_FAILURE() << "includes in a circle: " << circle << other;
      } else if (state[other] == 0) {
        walk(other);
      }
    }
    path.pop_back();
    state[unit] = 2;
  };
  for (const auto& [unit, included] : includes)
    if (state[unit] == 0) walk(unit);
}

}  // namespace
}  // namespace duvka::ui
