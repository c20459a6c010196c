// The duvka-sql console on a real database file: statements and blocks in,
// rows, counts, translations and errors out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct ConsoleRun {
  std::string out;
  int status;
};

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
  ConsoleRun first = Console((dir / "server.db").string() + " " + (dir / "script.sql").string());
  EXPECT_NE(first.status, 0);  // one statement failed
  EXPECT_NE(first.out.find("1 row processed."), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("ID | TEXTO\n1 | um!\n2 | dois!\n(2 rows)"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("ORA-00942: table or view does not exist"), std::string::npos) << first.out;

  std::ofstream(dir / "query.sql") << "SELECT COUNT(*) N FROM DUVKA.CONFIG_DUVKA WHERE NOME LIKE 'd%';\n"
                                       "BEGIN IF 1 = 1 THEN DELETE DUVKA.CONFIG_DUVKA WHERE ID = 9; END IF; END;\n/\n";
  ConsoleRun second = Console("--explain " + (dir / "server.db").string() + " " + (dir / "query.sql").string());
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.out.find("-- SELECT COUNT(*) AS \"N\" FROM \"DUVKA.CONFIG_DUVKA\""), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("N\n1\n(1 row)"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("-- SELECT CASE WHEN (1 = 1) THEN 1 ELSE 0 END;\nDELETE FROM \"DUVKA.CONFIG_DUVKA\""), std::string::npos)
      << second.out;
}

}  // namespace
