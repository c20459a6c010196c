/*
 * Loads the plug-in library at run time and checks its exported functions by name. Each test gets
 * a freshly opened handle, resolves symbols through it, casts them to the expected function type
 * and calls them with missing arguments, to see which exception comes out of the library.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "entry/HostExports.h"

namespace duvka::entry {
namespace {

class PlugInExports : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(library, nullptr) << dlerror(); }
  void TearDown() override {
    // TearDown also runs after a fatal failure in SetUp, so a handle that was never opened has to
    // be skipped.
    if (library) {
      EXPECT_EQ(dlclose(library), 0) << dlerror();
    }
  }

  // A string_view need not end in a null character, which dlsym relies on, hence the copy.
  void* Resolve(std::string_view name) const { return dlsym(library, std::string(name).c_str()); }

  void* library = dlopen(DUVKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
};

TEST_F(PlugInExports, EveryExportResolvesByItsName) {
  EXPECT_EQ(kPrintExports.size(), 38u);
  int resolved = 0;
  for (const PrintExportName& entry : kPrintExports) {
    EXPECT_NE(Resolve(entry.name), nullptr) << entry.name;
    resolved += Resolve(entry.name) != nullptr;
  }
  for (const std::string_view name : kLifeCycleExports) {
    EXPECT_NE(Resolve(name), nullptr) << name;
    resolved += Resolve(name) != nullptr;
  }
  // 38 print exports plus four life-cycle exports make 42.
  EXPECT_EQ(resolved, 42);
  EXPECT_EQ(kPrintExports[0].name, "ex_impressao_certificado_sanitario_yulmere_alimentos");
  EXPECT_TRUE(kPrintExports[21].looseForm);
  EXPECT_TRUE(kPrintExports[37].looseForm);
}

template <typename Exception, typename Call>
std::string MessageOf(Call call) {
  // An exception of another type is not caught here and fails the calling test.
  try {
    call();
  } catch (const Exception& error) {
    return error.what();
  }
  return "(nothing raised)";
}

TEST_F(PlugInExports, APrintExportWithoutAFormSaysWhichExportItWas) {
  for (const PrintExportName& entry : kPrintExports) {
    const auto print = reinterpret_cast<TPrintExport<hostform::TF_CertificadoInspecao>>(Resolve(entry.name));
    ASSERT_NE(print, nullptr);
    hostform::TF_CertificadoInspecao* none = nullptr;
    // A pointer to a null form and a null pointer must give the same message.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { print(&none); }),
              std::string(entry.name) + ": the host passed no form");
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { print(nullptr); }),
              std::string(entry.name) + ": the host passed no form");
  }
}

TEST_F(PlugInExports, DBSyncWithoutAConnectionIsRefused) {
  const auto dbSync = reinterpret_cast<TDBSync>(Resolve("DBSync"));
  ASSERT_NE(dbSync, nullptr);
  EXPECT_EQ(MessageOf<std::invalid_argument>([&] { dbSync(nullptr); }), "DBSync: the host passed no connection");
}

}  // namespace
}  // namespace duvka::entry
