#pragma once
// The demo plant: a database built from scratch with the server's schema,
// the application role and a small, obviously fictitious data set (a head
// office and a branch, customers, edible and inedible products, orders with
// their lots, invoices and load lists, users with and without rights).
//
//   server::DemoFolder demo = server::PrepareDemoFolder(dir);   // made on first use
//   server::BuildDemoDatabase(dir / "demo.db", settings);       // replaces what was there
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
// building twice gives the same database. The database is built under a
// temporary name of its own in the same folder and then takes the file's place
// in one step, so a reader never sees half a database and a good file is never
// removed first. The role's credential comes from the settings.
void BuildDemoDatabase(const std::filesystem::path& file, const settings::Settings& settings);

// The demo installation's settings in `file`: when the file does not exist it
// is written once, complete, with a fresh random role credential, demo users'
// password, administrator's password and key of the stored mail passwords.
// An existing file is read as it stands and never rewritten: a key it lacks
// is an error naming the key and the file when it is required.
settings::Settings EnsureDemoSettings(const std::filesystem::path& file);

// The demo folder's settings file "duvka.conf" and database "demo.db".
struct DemoFolder {
  std::filesystem::path settingsFile;
  std::filesystem::path database;
};

// Makes the folder's settings and database where they are missing. Hosts
// started together on one folder take turns through the lock file "demo.lock":
// the first makes what is missing, the others find it made. What a build
// killed before its end left beside the database ("demo.db.XXXXXX" with its
// -wal and -shm) is removed, a build still running left alone. An existing
// database that is empty or no database of the server is an error naming it;
// it is never rebuilt behind the user's back.
DemoFolder PrepareDemoFolder(const std::filesystem::path& folder);

}  // namespace duvka::server
