/*
 * Gives form tests a clean exception handler, files to attach and a user's rights to work with.
 */
#include "SecondConnectionFixture.h"

#include <fstream>

#include "platform/ui/application/Application.h"

namespace duvka::forms::test {

// The application object is shared by the whole process, so a handler left by one test would act
// in the next.
SecondConnectionFixture::SecondConnectionFixture() { ui::Application::Instance().SetOnException({}); }

SecondConnectionFixture::~SecondConnectionFixture() { ui::Application::Instance().SetOnException({}); }

std::string SecondConnectionFixture::WriteFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = files_ / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// Deleting first leaves one row for OPERADOR however often a test calls this.
void SecondConnectionFixture::SetRights(int noInsert, int noUpdate, int noDelete) {
  observer_.Execute("DELETE FROM DUVKA.USUARIO_DIREITO WHERE USERNAME = 'OPERADOR'");
  observer_.Execute(
      "INSERT INTO DUVKA.USUARIO_DIREITO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('OPERADOR', :1, :2, :3)",
      {{"1", sql::Value::Integer(noInsert)}, {"2", sql::Value::Integer(noUpdate)}, {"3", sql::Value::Integer(noDelete)}});
}

}  // namespace duvka::forms::test
