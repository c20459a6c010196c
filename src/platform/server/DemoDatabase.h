#pragma once
// The demo plant: a database built from scratch with the server's schema,
// the application role and a small, obviously fictitious data set (a head
// office and a branch, customers, edible and inedible products, orders with
// their lots, invoices and load lists, users with and without rights).
//
//   settings::Settings demo = server::EnsureDemoSettings(dir / "duvka.conf");
//   server::BuildDemoDatabase(dir / "demo.db", demo);   // replaces what was there
//
// Demo users: DUVKA (every right, both companies), OPERADOR (may not delete,
// head office), CONSULTA (read only, head office). They log in with the
// password in the "host.password" setting (the demo host logs in as DUVKA
// and hands that password on to the library); the library's own login
// (duvka$admin) with the one in "database.admin_password". A user whose
// password the settings do not give cannot log in.
#include <filesystem>
#include <string_view>

#include "platform/settings/Settings.h"

namespace duvka::server {

inline constexpr std::string_view kDemoUsersPasswordSetting = "host.password";

// Builds the demo database in `file`, replacing any database already there;
// building twice gives the same database. The role's credential comes from
// the settings.
void BuildDemoDatabase(const std::filesystem::path& file, const settings::Settings& settings);

// The demo installation's settings in `file`: a fresh random role credential,
// demo users' password and administrator's password are written for those
// the file does not hold yet (the file is made when it does not exist).
settings::Settings EnsureDemoSettings(const std::filesystem::path& file);

}  // namespace duvka::server
