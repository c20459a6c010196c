/*
 * Runs the demo host as a separate process and judges it by its exit code, its standard output,
 * its error text and the files it leaves. StartHost builds a shell command and Finish collects the
 * result; RunHost joins the two, while the test of six hosts keeps them apart so that the
 * processes overlap. Each test works in its own temporary folder, where the demo data, the PDF and
 * the error file are placed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/FalseWarnings.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the host could not be started, so it cannot be taken for a real exit code.
  int exitCode = -1;
  std::string out;
};

// Starts the demo host with `arguments` in `folder` (the test's own when
// empty); standard error goes to `errors`.
FILE* StartHost(const std::string& arguments, const std::filesystem::path& errors,
                const std::filesystem::path& folder = {}) {
  // The "&&" keeps the host from running in the wrong folder if the change of folder fails. The
  // redirection comes after it, so a relative `errors` would be resolved inside `folder`.
  const std::string place = folder.empty() ? std::string() : "cd '" + folder.string() + "' && ";
  // `arguments` goes to the shell as it is, so callers put their own quotes around paths and texts
  // with spaces. The offscreen platform lets Qt run without a display.
  const std::string command = place + "QT_QPA_PLATFORM=offscreen " + DUVKA_HOST_PATH + " " + arguments + " 2>'" +
                              errors.string() + "'";
  // The pipe carries standard output alone, which is why standard error needs a file.
  return popen(command.c_str(), "r");
}

// What a started host printed, once it has ended.
Outcome Finish(FILE* pipe) {
  Outcome outcome;
  if (!pipe) return outcome;
  // The output is read to its end before pclose: a host that fills the pipe would otherwise wait
  // for a reader while the test waits for the host.
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.out.append(buffer.data(), n);
  // pclose waits for the process and returns a wait status, from which the exit code must be
  // extracted. Anything but a normal exit becomes -1.
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Runs the demo host with `arguments` in `folder` (the test's own when empty);
// standard error goes to `errors`.
Outcome RunHost(const std::string& arguments, const std::filesystem::path& errors,
                const std::filesystem::path& folder = {}) {
  return Finish(StartHost(arguments, errors, folder));
}

// Works on an error file even when the host wrote nothing, because the shell creates it for the
// redirection.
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
  // A sample of names from the list; the check for "(missing)" below covers the exports not named
  // here.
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
  // The name is refused before any data is prepared, so not even the demo folder appears.
  EXPECT_FALSE(std::filesystem::exists(dir / "demo"));
}

TEST(DemoHost, APrintRunBuildsTheDemoDatabaseWithPrivateSettings) {
  duvka::test::TempDir dir;
  RunHost("--data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'", dir / "errors");
  EXPECT_TRUE(std::filesystem::exists(dir / "demo" / "demo.db")) << Read(dir / "errors");
  struct stat info {};
  ASSERT_EQ(stat((dir / "demo" / "duvka.conf").c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions, which must be read
  // and write for the owner and nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Hosts started together on an empty folder take turns to make it, and then
// print at the same moment, each stamping the same lots: all of them print,
// and the folder holds one good database and no leftovers.
TEST(DemoHost, SixHostsStartedTogetherOnAnEmptyFolderAllPrint) {
  duvka::test::TempDir dir;
  std::vector<FILE*> hosts;
  // All six are started before the first is waited for; finishing each one inside this loop would
  // run them one by one. Each gets its own PDF and error file, so none overwrites another's.
  for (int i = 0; i < 6; ++i)
    hosts.push_back(StartHost("--data '" + (dir / "demo").string() + "' --pdf '" +
                                  (dir / ("print" + std::to_string(i) + ".pdf")).string() + "'",
                              dir / ("errors" + std::to_string(i))));
  for (int i = 0; i < 6; ++i) {
    const Outcome printed = Finish(hosts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(printed.exitCode, 0) << Read(dir / ("errors" + std::to_string(i)));
    EXPECT_NE(printed.out.find("CONTRAFILE"), std::string::npos) << "host " << i;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "demo")) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"demo.db", "demo.lock", "duvka.conf"}));
  duvka::sql::Database db(dir / "demo" / "demo.db");
  duvka::sql::Connection conn(db);
  // Opening the database and finding both orders, once each, shows that the hosts did not spoil or
  // refill one another's work.
  EXPECT_EQ(conn.QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (1001, 1002)").AsInteger(),
            2);
}

TEST(DemoHost, AnEmptyDemoDatabaseIsRefusedByName) {
  duvka::test::TempDir dir;
  fs::create_directories(dir / "demo");
  // Creates a file of zero bytes, which exists but holds no database.
  std::ofstream(dir / "demo" / "demo.db").flush();
  const Outcome refused = RunHost("--data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'",
                                  dir / "errors");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(Read(dir / "errors").find((dir / "demo" / "demo.db").string() + " is empty"), std::string::npos)
      << Read(dir / "errors");
  // The size is still 0, so the host did not quietly fill the user's file with demo data.
  EXPECT_EQ(fs::file_size(dir / "demo" / "demo.db"), 0u);
}

// A host refuses what it cannot honour, with the reason and exit code 2.
TEST(DemoHost, RefusesOptionsItCannotHonour) {
  duvka::test::TempDir dir;
  // Starts with a space because it is appended directly to the options of each case.
  const std::string data = " --data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'";
  // The values lie just outside what is accepted, such as language 0 and document 0, or far beyond
  // it: 99999999999 does not fit in 32 bits, and the message must still quote it as typed.
  const struct {
    const char* options;
    const char* reason;
  } cases[] = {
      {"--company 999", "--company 999: the demo database has no such company"},
      {"--company -1", "--company -1: the demo database has no such company"},
      {"--language 9", "--language takes 1 (Portuguese), 2 (Spanish) or 3 (English), not 9"},
      {"--language 0", "--language takes 1 (Portuguese), 2 (Spanish) or 3 (English), not 0"},
      {"--document 99999999999", "--document takes a document number from 1 to 2147483647, not 99999999999"},
      {"--document 0", "--document takes a document number from 1 to 2147483647, not 0"},
  };
  // The redirection empties the error file at each run, so a reason found there belongs to the
  // current case.
  for (const auto& refusal : cases) {
    const Outcome refused = RunHost(refusal.options + data, dir / "errors");
    EXPECT_EQ(refused.exitCode, 2) << refusal.options;
    EXPECT_NE(Read(dir / "errors").find(refusal.reason), std::string::npos) << Read(dir / "errors");
    EXPECT_FALSE(fs::exists(dir / "print.pdf")) << refusal.options;
  }
}

// A user's settings file is never rewritten: a missing key is an error
// naming the key and the file.
TEST(DemoHost, ASettingsFileWithAMissingKeyStaysAsItIs) {
  duvka::test::TempDir dir;
  fs::create_directories(dir / "demo");
  const fs::path settings = dir / "demo" / "duvka.conf";
  // The comments and the layout key are there to be lost: a host that rewrote the file from its
  // own settings would change this text, and the last check would show it.
  const std::string text = "# the plant's own settings\n[layouts]\n; SIF of the Drovell plant\nsif_drovell = 4242\n";
  std::ofstream(settings) << text;
  // Gives the file the same owner-only permissions as a settings file made by the host.
  fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
  const Outcome refused = RunHost("--data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'",
                                  dir / "errors");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(Read(dir / "errors").find("setting \"database.role_credential\" is missing from the settings file " +
                                      settings.string()),
            std::string::npos)
      << Read(dir / "errors");
  EXPECT_EQ(Read(settings), text);
}

// The guides that read 72 to 74 characters of each memo line print a typed
// observation whole: the demo host's memo is no wider than they read.
TEST(DemoHost, TheGuidesPrintEveryCharacterOfALongObservation) {
  duvka::test::TempDir dir;
  std::string observation;
  // Adding 1000 and dropping the first digit pads the number to three places: 1 becomes W001 and
  // 60 becomes W060. Sixty words of 4 characters, 59 spaces and " FIM" make 303 characters, more
  // than four lines of 74.
  for (int word = 1; word <= 60; ++word) observation += (word > 1 ? " W" : "W") + std::to_string(1000 + word).substr(1);
  observation += " FIM";
  ASSERT_GE(observation.size(), 300u);
  // The folder is prepared once and shared by the five guides.
  duvka::test::CopyDemoFolder(dir / "demo");
  for (const char* guide : {"ex_impressao_guia_transito_drovell", "ex_impressao_guia_transito_lanthorp",
                            "ex_impressao_guia_transito_vandrel", "ex_impressao_guia_transito_vandrel_para",
                            "ex_impressao_guia_transito_poskellnorte"}) {
    const Outcome printed = RunHost(std::string(guide) + " --observation '" + observation + "' --data '" +
                                        (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'",
                                    dir / "errors");
    ASSERT_EQ(printed.exitCode, 0) << guide << ": " << Read(dir / "errors");
    for (int word = 1; word <= 60; ++word) {
      // Each word is different, so a failure names the exact place where the guide cut the text.
      DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
      const std::string token = "W" + std::to_string(1000 + word).substr(1);
      DUVKA_FALSE_WARNING_END
      EXPECT_NE(printed.out.find(token), std::string::npos) << guide << " lost " << token << "\n" << printed.out;
    }
    // The last word shows that the end of the observation was printed as well.
    EXPECT_NE(printed.out.find("FIM"), std::string::npos) << guide;
  }
}

// A demo folder of a build whose users had no passwords is not rewritten:
// the missing password is an error naming its key and the file.
TEST(DemoHost, AnOlderDemoFolderIsToldWhatItsSettingsLack) {
  duvka::test::TempDir dir;
  fs::create_directories(dir / "demo");
  const fs::path settings = dir / "demo" / "duvka.conf";
  // The credential that the previous settings test leaves out is present here, so the host gets
  // past that check and stops at the next key, host.password.
  const std::string text = "[database]\nrole_credential = older-demo-credential\n";
  std::ofstream(settings) << text;
  fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
  const Outcome refused = RunHost("--data '" + (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "'",
                                  dir / "errors");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(Read(dir / "errors").find("setting \"host.password\" is missing from the settings file " + settings.string()),
            std::string::npos)
      << Read(dir / "errors");
  // The file is compared whole, so adding the absent key would count as a change too.
  EXPECT_EQ(Read(settings), text);
}

// Offscreen, the host pictures the list it opened through the export, opens
// the current order in the editor with the list's "Altera", pictures the
// editor, and closes both.
TEST(DemoHost, OrdersOpensTheExportOrderListThroughTheExport) {
  duvka::test::TempDir dir;
  duvka::test::CopyDemoFolder(dir / "demo");
  // Runs the same steps without and with --modal; both must give the same pictures and messages.
  for (const char* mode : {"", " --modal"}) {
    // Pictures from the first round would let the second pass without drawing anything. Removing a
    // file that does not exist is no error, so the first round needs no special case.
    std::filesystem::remove(dir / "duvka-orders.png");
    std::filesystem::remove(dir / "duvka-order-editor.png");
    SCOPED_TRACE(mode);
    // The host runs inside the temporary folder because it names its pictures without a path.
    const Outcome opened = RunHost(std::string("orders --company 2") + mode + " --data '" + (dir / "demo").string() + "'",
                                   dir / "errors", dir.Path());
    const std::string errors = Read(dir / "errors");
    EXPECT_EQ(opened.exitCode, 0) << errors;
    EXPECT_NE(errors.find("Ordem Venda de Exportação pictured in duvka-orders.png"), std::string::npos) << errors;
    ASSERT_TRUE(std::filesystem::exists(dir / "duvka-orders.png"));
    // An existing file could still be empty or cut short; the size rules that out.
    EXPECT_GT(std::filesystem::file_size(dir / "duvka-orders.png"), 1000u);
    EXPECT_NE(errors.find("Detalhes Ordem Venda de Exportação pictured in duvka-order-editor.png"), std::string::npos)
        << errors;
    // A message shown by the library would appear in the error text under this mark, even if the
    // host then ended with 0.
    EXPECT_EQ(errors.find("message:"), std::string::npos) << errors;
    ASSERT_TRUE(std::filesystem::exists(dir / "duvka-order-editor.png"));
  }
  // Leaves the pictures of the last round, the modal one, in the test's working folder.
  // Overwriting is needed because copy_file fails by default when an earlier run left a file of
  // that name.
  for (const char* picture : {"duvka-orders.png", "duvka-order-editor.png"})
    std::filesystem::copy_file(dir / picture, std::filesystem::current_path() / picture,
                               std::filesystem::copy_options::overwrite_existing);
}

// The direct purchase order list opens on the second connection, logged in
// with the session's values, and shows the demo plant's orders.
TEST(DemoHost, PurchasesOpensTheDirectPurchaseOrderListThroughTheExport) {
  duvka::test::TempDir dir;
  duvka::test::CopyDemoFolder(dir / "demo");
  // As with the orders, the temporary folder is the working folder so that the picture is written
  // there.
  const Outcome opened = RunHost("purchases --data '" + (dir / "demo").string() + "'", dir / "errors", dir.Path());
  const std::string errors = Read(dir / "errors");
  EXPECT_EQ(opened.exitCode, 0) << errors;
  // A failed login on the second connection could show a message and still end with exit code 0,
  // so the error text is checked as well.
  EXPECT_EQ(errors.find("message:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Compra Direta pictured in duvka-purchases.png"), std::string::npos) << errors;
  ASSERT_TRUE(std::filesystem::exists(dir / "duvka-purchases.png"));
  EXPECT_GT(std::filesystem::file_size(dir / "duvka-purchases.png"), 1000u);
}

}  // namespace
