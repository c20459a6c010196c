/*
 * Turns the command line into HostOptions and throws std::invalid_argument at the first argument
 * it cannot accept. Arguments are read from left to right over the defaults, so the last of a
 * repeated option wins. Export names are checked against the table built into the host, without
 * loading the library.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "entry/HostExports.h"

namespace duvka::host {
namespace {

namespace fs = std::filesystem;

// Compares the exact name, case included. The result points into the table itself and is null for
// an unknown name.
const entry::PrintExportName* FindExport(const std::string& name) {
  for (const entry::PrintExportName& print : entry::kPrintExports)
    if (print.name == name) return &print;
  return nullptr;
}

std::int64_t Number(const std::string& option, const std::string& text) {
  try {
    // stoll stops at the first character that is no digit, so the length read is compared with the
    // whole text: "12x" reads 2 of 3 characters and is refused. Empty or overflowing text makes
    // stoll throw, and ends in the same message.
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument(option + " takes a whole number, not \"" + text + "\"");
}

// A whole number from `lowest` to `highest`.
std::int64_t NumberIn(const std::string& option, const std::string& text, std::int64_t lowest, std::int64_t highest,
                      const std::string& meaning) {
  const std::int64_t value = Number(option, text);
  if (value < lowest || value > highest) throw std::invalid_argument(option + " takes " + meaning + ", not " + text);
  return value;
}

std::vector<std::int64_t> Orders(const std::string& text) {
  std::vector<std::int64_t> orders;
  std::stringstream list(text);
  // An empty piece, as in "1001,,1002", is refused by Number, while a single trailing comma yields
  // no further piece. Empty text yields none at all and is caught below.
  for (std::string order; std::getline(list, order, ',');) orders.push_back(Number("--orders", order));
  if (orders.empty()) throw std::invalid_argument("--orders takes a list of order numbers such as 1001,1002");
  return orders;
}

fs::path DefaultDataFolder() {
  // A variable set to nothing counts as unset; without HOME either, the folder is relative to the
  // current directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "duvka" / "demo";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "duvka" / "demo";
}

bool IsTransitGuide(std::string name) {
  // The unsigned char matters, as tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("guia") != std::string::npos;
}

}  // namespace

bool HostOptions::LooseForm() const {
  const entry::PrintExportName* print = FindExport(exportName);
  return print && print->looseForm;
}

HostOptions ParseOptions(int argc, char** argv) {
  HostOptions options;
  options.dataFolder = DefaultDataFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // The three commands count only as the first argument; later on, the same word is taken for an
    // export name.
    if (i == 1 && argument == "list") {
      options.list = true;
      continue;
    }
    if (i == 1 && argument == "orders") {
      options.exportOrders = true;
      continue;
    }
    if (i == 1 && argument == "purchases") {
      options.purchases = true;
      continue;
    }
    // Handled before the options below because it takes no value. It is known only after "orders".
    if (argument == "--modal" && options.exportOrders) {
      options.modal = true;
      continue;
    }
    if (argument.rfind("--", 0) != 0) {
      if (!FindExport(argument))
        throw std::invalid_argument("no print export is called \"" + argument + "\" (duvka-host list names them)");
      options.exportName = argument;
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument(argument + " needs a value");
    // The next argument is taken as the value even when it starts with "--".
    const std::string value = argv[++i];
    if (argument == "--orders")
      options.orders = Orders(value);
    else if (argument == "--company")
      options.choices.company = Number(argument, value);
    else if (argument == "--document")
      options.choices.documentNumber = static_cast<std::int32_t>(
          NumberIn(argument, value, 1, std::numeric_limits<std::int32_t>::max(), "a document number from 1 to 2147483647"));
    else if (argument == "--language")
      options.language =
          static_cast<int>(NumberIn(argument, value, 1, 3, "1 (Portuguese), 2 (Spanish) or 3 (English)"));
    else if (argument == "--observation")
      options.choices.observation = value;
    else if (argument == "--pdf")
      options.pdfFile = value;
    else if (argument == "--data")
      options.dataFolder = value;
    else
      throw std::invalid_argument("unknown option " + argument);
  }
  // Derived after the loop, when the export name is final.
  options.choices.transitGuide = IsTransitGuide(options.exportName);
  return options;
}

}  // namespace duvka::host
