#pragma once
// The server's scripts, compiled in: one schema script per Oracle schema
// (tables, views, sequences) and the demo data (every file of server/demo/,
// demo-data.sql first).
#include <span>
#include <string_view>

namespace duvka::server {

struct ServerScript {
  std::string_view schema;
  std::string_view text;
};

// In an order that creates every table before the views that read it.
std::span<const ServerScript> SchemaScripts();
std::string_view DemoDataScript();

}  // namespace duvka::server
