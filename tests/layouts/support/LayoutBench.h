#pragma once
// A bench for printing a certificate or guide as the host does: a copy of
// the demo folder of its own (support/DemoDatabase.h), the host's session on it
// adopted by the library's data module (alias "Data_Base"), the host's
// certificate form filled as the demo host fills it, the workstation clock
// fixed at kToday, and every message box answered and recorded.
//
//   LayoutBench bench;
//   std::int64_t order = bench.AddOrder({.items = 19});
//   bench.Fill({order});
//   bench.Print(impressao_certificado_sanitario_quennor);
//   std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
//
// Test executables using it also link the objects of duvka_test_qt_application.
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CertificateForms.h"
#include "DemoSession.h"
#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "platform/ui/application/Dialogs.h"
#include "support/TempDir.h"

namespace duvka::test {

// An order added to the demo data. Item k (from 1) is of product
// products[(k - 1) % products.size()] (the demo's 1 to 3 are edible, 4 is
// not) and has one entry lot, numbered LotOf(order, k), with the SIF of the
// order's company; item 1 also has lot ForeignLotOf(order), of another SIF.
// An invoiced order has an issued invoice of number `order` dated 03/03/2026
// 10:15, with one invoice item per order item. Orders ride on the demo's load
// 500 and go to a demo customer (100 or 101).
struct OrderSpec {
  int items = 1;
  std::vector<int> products{1};
  std::string observation{};  // the order's OBSERVACAO_CERTIFICADO; empty: none
  double weight = 100;      // of every item
  double quantity = 5;      // of every item
  std::int64_t company = 1;
  std::int64_t customer = 100;
  bool invoiced = true;
};

class LayoutBench {
 public:
  using Routine = void (*)(hostform::TF_CertificadoInspecao&);

  // The workstation's date while a bench lives: 16/12/2026 09:30.
  static constexpr int kTodayYear = 2026, kTodayMonth = 12, kTodayDay = 16;

  explicit LayoutBench(std::int64_t company = 1);
  ~LayoutBench();
  LayoutBench(const LayoutBench&) = delete;
  LayoutBench& operator=(const LayoutBench&) = delete;

  sql::Connection& Db() { return session_.Connection(); }
  hostform::TF_CertificadoInspecao& Form() { return *form_; }

  // Adds an order (numbers from 9001 on) and returns its number.
  std::int64_t AddOrder(const OrderSpec& spec);
  static std::int64_t LotOf(std::int64_t order, int item) { return order * 100 + item; }
  static std::int64_t ForeignLotOf(std::int64_t order) { return order * 100 + 99; }

  // Puts the orders under key 0 and fills the form for them (certificate
  // unless choices say transit guide; document number from the choices).
  void Fill(const std::vector<std::int64_t>& orders, host::PrintChoices choices = {});
  // Begins a report on the device (main device by default) widened to the
  // host's 160 columns, runs the routine on the form and ends the report,
  // also when the routine throws (the exception then passes on).
  void Print(Routine routine);
  void Print(Routine routine, report::TRDprint& device);

  // What the device reported to its error handler during Print.
  const std::vector<std::string>& DeviceErrors() const { return deviceErrors_; }
  // The texts of the message boxes shown so far.
  QStringList Messages() const { return dialogs_.Texts(); }

  // TIPO_DOCUMENTO and NUMERO_DOCUMENTO of an entry lot; empty texts and no
  // number where they are null.
  struct Stamp {
    std::string type;
    std::optional<std::int64_t> number;
    bool operator==(const Stamp&) const = default;
  };
  Stamp StampOf(std::int64_t lot);

 private:
  TempDir dir_;
  host::DemoSession session_;
  QWidget hostWindow_;
  std::unique_ptr<hostform::TF_CertificadoInspecao> form_;
  ui::DialogScript dialogs_;
  std::vector<std::string> deviceErrors_;
  std::int64_t nextOrder_ = 9001;
};

std::ostream& operator<<(std::ostream& out, const LayoutBench::Stamp& stamp);

}  // namespace duvka::test
