// Specified flags, what a message owns, and the order in which it frees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoapTestModule.h"

namespace duvka::soap::test {
namespace {

// A message that notes its destruction and whether its owner had already
// cleared the slot that held it.
class ProbeCarga : public Carga3 {
 public:
  // The owner is held as a reference to the test's pointer, so the probes can be built first and
  // the owner filled in later. While it is null, the destructor skips its check.
  ProbeCarga(std::vector<std::string>& log, std::string name, const Envio2*& owner)
      : log_(log), name_(std::move(name)), owner_(owner) {}
  ~ProbeCarga() override {
    bool cleared = true;
    if (owner_) {
      // The message must have let go of the object before deleting it. A probe still found in
      // either slot logs " (still held)", which breaks the comparison with the expected log.
      cleared = owner_->Carga() != this;
      for (const Carga3* item : owner_->Reservas()) cleared = cleared && item != this;
    }
    log_.push_back(name_ + (cleared ? "" : " (still held)"));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  const Envio2*& owner_;
};

class ProbeDetalhe : public Detalhe2 {
 public:
  explicit ProbeDetalhe(std::vector<std::string>& log) : log_(log) {}
  ~ProbeDetalhe() override { log_.push_back("Detalhe"); }

 private:
  std::vector<std::string>& log_;
};

class ProbeDateTime : public TXSDateTime {
 public:
  explicit ProbeDateTime(std::vector<std::string>& log) : log_(log) {}
  ~ProbeDateTime() override { log_.push_back("Prazo"); }

 private:
  std::vector<std::string>& log_;
};

TEST(SoapOwnershipTest, NewMessageHasNoFlagsAndEachSetterSetsItsOwn) {
  Envio2 envio;
  EXPECT_FALSE(envio.Carga_Specified());
  EXPECT_FALSE(envio.Detalhe_Specified());
  EXPECT_FALSE(envio.Prazo_Specified());
  EXPECT_FALSE(envio.Reservas_Specified());
  EXPECT_EQ(envio.Carga(), nullptr);
  // Setting null still counts as setting: the flag records the call, not the value.
  envio.SetCarga(nullptr);
  EXPECT_TRUE(envio.Carga_Specified());
  EXPECT_FALSE(envio.Detalhe_Specified());
  envio.SetReservas({});
  EXPECT_TRUE(envio.Reservas_Specified());
}

// The setters run in a different order from the expected destruction, so the log cannot pass by
// merely following the order of assignment.
TEST(SoapOwnershipTest, DestroysArrayItemsFirstThenObjectMembersInDeclarationOrder) {
  std::vector<std::string> log;
  const Envio2* owner = nullptr;
  {
    Envio2 envio;
    envio.SetPrazo(new ProbeDateTime(log));
    envio.SetDetalhe(new ProbeDetalhe(log));
    envio.SetCarga(new ProbeCarga(log, "Carga", owner));
    envio.SetReservas({new ProbeCarga(log, "Reserva 1", owner), new ProbeCarga(log, "Reserva 2", owner)});
    // Set last, once all probes are in place, which turns on their checks for the destruction at
    // the end of the block.
    owner = &envio;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"Reserva 1", "Reserva 2", "Carga", "Detalhe", "Prazo"}));
}

// The owner stays null here, so only the fact and order of freeing are tested. The second list
// shares "kept" with the first, hence only "dropped" goes.
TEST(SoapOwnershipTest, ReplacingFreesExactlyWhatTheMessageNoLongerHolds) {
  std::vector<std::string> log;
  const Envio2* owner = nullptr;
  Envio2 envio;
  auto* kept = new ProbeCarga(log, "kept", owner);
  envio.SetReservas({new ProbeCarga(log, "dropped", owner), kept});
  envio.SetReservas({kept, new ProbeCarga(log, "new", owner)});
  EXPECT_EQ(log, (std::vector<std::string>{"dropped"}));
  envio.SetCarga(new ProbeCarga(log, "first", owner));
  envio.SetCarga(new ProbeCarga(log, "second", owner));
  // Assigning the object already held must not free it.
  envio.SetCarga(envio.Carga());
  EXPECT_EQ(log, (std::vector<std::string>{"dropped", "first"}));
  log.clear();
  envio.SetReservas({});
  EXPECT_EQ(log, (std::vector<std::string>{"kept", "new"}));
}

}  // namespace
}  // namespace duvka::soap::test
