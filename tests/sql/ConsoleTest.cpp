// The duvka-sql console on a real database file: statements and blocks in,
// rows, counts, translations and errors out.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// What one console run leaves behind: its whole output as one string, so that a test can match
// text across line breaks, and how the process ended.
struct ConsoleRun {
  std::string out;
  // The raw value of pclose, not the exit code: 0 means a normal exit with code 0, while another
  // code has to be read through WEXITSTATUS. It stays -1 if the pipe could not be opened.
  int status;
};

// Runs the console through the shell and waits for its end, with stderr folded into the same pipe
// so that errors stand among the rows. The arguments are not quoted, so a path in them must hold
// no space or shell character.
ConsoleRun Console(const std::string& arguments) {
  ConsoleRun run{"", -1};
  FILE* pipe = popen((std::string(DUVKA_SQL_CONSOLE) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  run.status = pclose(pipe);
  return run;
}

TEST(ConsoleTest, RunsAScriptAndShowsRowsErrorsAndTranslations) {
  duvka::test::TempDir dir;
  // The stream is a temporary that closes at the end of this statement, so the script is fully on
  // disk before the console reads it.
  std::ofstream(dir / "script.sql") << R"(
CREATE TABLE DUVKA.CONFIG_DUVKA (ID NUMBER(5), NOME VARCHAR2(20));
INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'um');
BEGIN
  INSERT INTO DUVKA.CONFIG_DUVKA VALUES (2, 'dois');
END;
/
SELECT ID, NOME || '!' TEXTO FROM DUVKA.CONFIG_DUVKA ORDER BY ID;
SELECT * FROM DUVKA.NADA;
)";
  ConsoleRun first = Console("--create " + (dir / "server.db").string() + " " + (dir / "script.sql").string());
  EXPECT_NE(first.status, 0);  // one statement failed
  EXPECT_NE(first.out.find("1 row processed."), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("ID | TEXTO\n1 | um!\n2 | dois!\n(2 rows)"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("ORA-00942: table or view does not exist"), std::string::npos) << first.out;

  std::ofstream(dir / "query.sql") << "SELECT COUNT(*) N FROM DUVKA.CONFIG_DUVKA WHERE NOME LIKE 'd%';\n"
                                       "BEGIN IF 1 = 1 THEN DELETE DUVKA.CONFIG_DUVKA WHERE ID = 9; END IF; END;\n/\n";
  // Opens the database of the first run, without --create. That run had a failing SELECT but went
  // on to its end, so its two rows are still there; 'd%' matches only 'dois', hence the count of
  // 1.
  ConsoleRun second = Console("--explain " + (dir / "server.db").string() + " " + (dir / "query.sql").string());
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.out.find("-- SELECT COUNT(*) AS \"N\" FROM \"DUVKA.CONFIG_DUVKA\""), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("N\n1\n(1 row)"), std::string::npos) << second.out;
  // The IF of a block shows up as a query of its own that yields 1 or 0, followed by the statement
  // it guards. No row has ID 9, so the DELETE removes nothing.
  EXPECT_NE(second.out.find("-- SELECT CASE WHEN (1 = 1) THEN 1 ELSE 0 END;\nDELETE FROM \"DUVKA.CONFIG_DUVKA\""), std::string::npos)
      << second.out;
}

// As an administrator expects of sqlplus: each statement's error with its
// line and column while the rest runs (or the run stops, undone, with
// --stop-on-error), nothing kept without COMMIT or a clean end, ROLLBACK
// undoing, and no new database made by a typo.
TEST(ConsoleTest, ReportsEachErrorWhereItIsAndKeepsTransactionsAsSqlplus) {
  duvka::test::TempDir dir;
  const std::string db = (dir / "server.db").string();
  ConsoleRun missing = Console(db + " /dev/null");
  EXPECT_EQ(WEXITSTATUS(missing.status), 2);
  EXPECT_NE(missing.out.find("does not exist"), std::string::npos) << missing.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "server.db"));
  std::ofstream(dir / "create.sql") << "CREATE TABLE DUVKA.T (ID NUMBER(5) PRIMARY KEY, NOME VARCHAR2(10));\n";
  ASSERT_EQ(Console("--create " + db + " " + (dir / "create.sql").string()).status, 0);

  std::ofstream(dir / "errors.sql") << "INSERT INTO DUVKA.T VALUES (1, 'um');\n"
                                       "SELECT ID\n  FROM DUVKA.T WHERE ID = = 1;\n"
                                       "INSERT INTO DUVKA.T VALUES (2, 'dois');\n"
                                       "ROLLBACK;\n"
                                       "INSERT INTO DUVKA.T VALUES (3, 'tres');\n"
                                       "/* never closed\n"
                                       "SELECT 'x FROM DUAL;\n";
  ConsoleRun errors = Console(db + " " + (dir / "errors.sql").string());
  EXPECT_NE(errors.status, 0);
  EXPECT_NE(errors.out.find("ERROR at line 3, column 27:\nORA-00900"), std::string::npos) << errors.out;
  EXPECT_NE(errors.out.find("Rollback complete."), std::string::npos) << errors.out;
  EXPECT_NE(errors.out.find("ERROR at line 7, column 1:\nORA-01742"), std::string::npos) << errors.out;
  std::ofstream(dir / "count.sql") << "SELECT ID FROM DUVKA.T ORDER BY ID;\n";
  EXPECT_NE(Console(db + " " + (dir / "count.sql").string()).out.find("ID\n3\n(1 row)"), std::string::npos);

  std::ofstream(dir / "stop.sql") << "INSERT INTO DUVKA.T VALUES (4, 'quatro');\n"
                                     "INSERT INTO DUVKA.T VALUES (5, 'longo demais aqui');\n"
                                     "INSERT INTO DUVKA.T VALUES (6, 'seis');\n";
  ConsoleRun stopped = Console("--stop-on-error " + db + " " + (dir / "stop.sql").string());
  EXPECT_NE(stopped.out.find("ERROR at line 2:\nORA-12899"), std::string::npos) << stopped.out;
  EXPECT_NE(Console(db + " " + (dir / "count.sql").string()).out.find("ID\n3\n(1 row)"), std::string::npos);
}

}  // namespace
