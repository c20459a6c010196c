#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;
};

// Runs the demo host with `arguments` in `folder` (the test's own when empty);
// standard error goes to `errors`.
Outcome RunHost(const std::string& arguments, const std::filesystem::path& errors,
                const std::filesystem::path& folder = {}) {
  const std::string place = folder.empty() ? std::string() : "cd '" + folder.string() + "' && ";
  const std::string command = place + "QT_QPA_PLATFORM=offscreen " + DUVKA_HOST_PATH + " " + arguments + " 2>'" +
                              errors.string() + "'";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string Read(const std::filesystem::path& file) {
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "r"), std::fclose);
  std::string text;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get())) text.append(buffer.data(), n);
  return text;
}

TEST(DemoHost, ListNamesEveryExportOfTheLibrary) {
  duvka::test::TempDir dir;
  const Outcome listed = RunHost("list", dir / "errors");
  EXPECT_EQ(listed.exitCode, 0) << Read(dir / "errors");
  for (const char* name : {"DBSync", "LibExit", "Ex_F_OrdemVendaExportacao", "ex_impressao_certificado_sanitario_quennor",
                           "ex_ImpressaoGuiaTransitoQuennorSinop", "ex_impressao_guia_transito_avulso_mirrowan"})
    EXPECT_NE(listed.out.find(name), std::string::npos) << name;
  EXPECT_EQ(listed.out.find("(missing)"), std::string::npos) << listed.out;
}

TEST(DemoHost, RefusesAnExportTheLibraryDoesNotHave) {
  duvka::test::TempDir dir;
  const Outcome refused = RunHost("ex_impressao_inexistente --data '" + (dir / "demo").string() + "'", dir / "errors");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(Read(dir / "errors").find("no print export is called \"ex_impressao_inexistente\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "demo"));
}

TEST(DemoHost, APrintRunBuildsTheDemoDatabaseWithPrivateSettings) {
  duvka::test::TempDir dir;
  RunHost("--data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'", dir / "errors");
  EXPECT_TRUE(std::filesystem::exists(dir / "demo" / "demo.db")) << Read(dir / "errors");
  struct stat info {};
  ASSERT_EQ(stat((dir / "demo" / "duvka.conf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A demo folder of a build whose users had no passwords: its settings gain
// them and its database is built again, so the host logs in.
TEST(DemoHost, AnOlderDemoFolderGetsTheUsersPasswords) {
  duvka::test::TempDir dir;
  std::filesystem::create_directories(dir / "demo");
  {
    std::unique_ptr<FILE, int (*)(FILE*)> conf(std::fopen((dir / "demo" / "duvka.conf").c_str(), "w"), std::fclose);
    std::fputs("[database]\nrole_credential = older-demo-credential\n", conf.get());
    std::unique_ptr<FILE, int (*)(FILE*)> db(std::fopen((dir / "demo" / "demo.db").c_str(), "w"), std::fclose);
  }
  std::filesystem::permissions(dir / "demo" / "duvka.conf",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const Outcome printed =
      RunHost("--data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'", dir / "errors");
  EXPECT_EQ(printed.exitCode, 0) << Read(dir / "errors");
  EXPECT_TRUE(std::filesystem::exists(dir / "print.pdf"));
  const std::string settings = Read(dir / "demo" / "duvka.conf");
  EXPECT_NE(settings.find("older-demo-credential"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[host]"), std::string::npos) << settings;
}

// Offscreen, the host pictures the list it opened through the export, opens
// the current order in the editor with the list's "Altera", pictures the
// editor, and closes both.
TEST(DemoHost, OrdersOpensTheExportOrderListThroughTheExport) {
  duvka::test::TempDir dir;
  for (const char* mode : {"", " --modal"}) {
    std::filesystem::remove(dir / "duvka-orders.png");
    std::filesystem::remove(dir / "duvka-order-editor.png");
    SCOPED_TRACE(mode);
    const Outcome opened = RunHost(std::string("orders --company 2") + mode + " --data '" + (dir / "demo").string() + "'",
                                   dir / "errors", dir.Path());
    const std::string errors = Read(dir / "errors");
    EXPECT_EQ(opened.exitCode, 0) << errors;
    EXPECT_NE(errors.find("Ordem Venda de Exportação pictured in duvka-orders.png"), std::string::npos) << errors;
    ASSERT_TRUE(std::filesystem::exists(dir / "duvka-orders.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "duvka-orders.png"), 1000u);
    EXPECT_NE(errors.find("Detalhes Ordem Venda de Exportação pictured in duvka-order-editor.png"), std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("message:"), std::string::npos) << errors;
    ASSERT_TRUE(std::filesystem::exists(dir / "duvka-order-editor.png"));
  }
  for (const char* picture : {"duvka-orders.png", "duvka-order-editor.png"})
    std::filesystem::copy_file(dir / picture, std::filesystem::current_path() / picture,
                               std::filesystem::copy_options::overwrite_existing);
}

// The direct purchase order list opens on the second connection, logged in
// with the session's values, and shows the demo plant's orders.
TEST(DemoHost, PurchasesOpensTheDirectPurchaseOrderListThroughTheExport) {
  duvka::test::TempDir dir;
  const Outcome opened = RunHost("purchases --data '" + (dir / "demo").string() + "'", dir / "errors", dir.Path());
  const std::string errors = Read(dir / "errors");
  EXPECT_EQ(opened.exitCode, 0) << errors;
  EXPECT_EQ(errors.find("message:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Compra Direta pictured in duvka-purchases.png"), std::string::npos) << errors;
  ASSERT_TRUE(std::filesystem::exists(dir / "duvka-purchases.png"));
  EXPECT_GT(std::filesystem::file_size(dir / "duvka-purchases.png"), 1000u);
}

}  // namespace
