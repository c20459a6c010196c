#pragma once
// The demo plant's database for tests. Building it runs every schema and demo
// data script through the dialect, which takes seconds; so the build makes it
// once (target duvka_test_demo_folder, redone whenever the server's code or
// scripts change) and each test takes a copy of its own, which takes a
// millisecond. A test that needs the database as it stands uses a copy; only a
// test of the building itself builds one.
//
//   test::TempDir dir;
//   sql::Database db(test::CopyDemoDatabase(dir / "demo.db"));  // a fresh database of its own
//   host::DemoSession session(test::CopyDemoFolder(dir / "demo"), 1);
//                          // a demo folder: "demo.db" and its settings "duvka.conf"
//
// The copies are built with the settings below: the demo users (DUVKA,
// OPERADOR, CONSULTA) log in with kDemoUsersPassword, the library's own login
// with kDemoAdminPassword, and the application role is enabled with
// kDemoRoleCredential. The folder's "duvka.conf" holds these and every other
// setting a demo host writes (the key of the stored mail passwords, the
// plants' registration numbers).
//
// Every test executable made with duvka_add_test depends on the target, so
// nothing more is needed to use it than this header.
#include <filesystem>

namespace duvka::test {

inline constexpr const char* kDemoRoleCredential = "role-credential-of-the-test-installation";
inline constexpr const char* kDemoAdminPassword = "adm1n42";
inline constexpr const char* kDemoUsersPassword = "secret";

// Copies the demo database to `file` (its folder made when missing), replacing
// what was there; returns `file`.
std::filesystem::path CopyDemoDatabase(const std::filesystem::path& file);

// Copies the demo folder, database and settings, to `folder` (made when
// missing), as a demo host finds it once it has made it; returns `folder`.
std::filesystem::path CopyDemoFolder(const std::filesystem::path& folder);

}  // namespace duvka::test
