/*
 * Builds the purchase order list on the test server, shows it, and moves it or its editor to a
 * chosen order, while the errors given to the application's handler are collected as texts.
 */
#include "PurchaseFixture.h"

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"

namespace duvka::exportorder::test {

PurchaseFixture::PurchaseFixture() {
  // Installed before the list exists, so errors reported while it is built or shown are collected
  // too.
  ui::Application::Instance().SetOnException([this](const std::exception& e) { errors_.push_back(e.what()); });
  lista_ = std::make_unique<TF_OrdemCompraDireta>(nullptr, server_.File(), "OPERADOR", "secret", "1");
  F_OrdemCompraDireta = lista_.get();
  lista_->FormShow();
}

PurchaseFixture::~PurchaseFixture() { lista_.reset(); }

QStringList PurchaseFixture::Mensagens(const std::function<void()>& action) {
  // The script keeps earlier messages; those from this index onward belong to the action.
  const std::size_t before = script_.Shown().size();
  dataset::DispatchEvent(action);
  QStringList texts;
  for (std::size_t i = before; i < script_.Shown().size(); ++i) texts << script_.Shown()[i].text;
  return texts;
}

void PurchaseFixture::VaiPara(int numero) {
  ASSERT_TRUE(Ordens().Locate("ANO_ORDEM_COMPRA;NUMERO_ORDEM_COMPRA",
                              {sql::Value::Integer(2026), sql::Value::Integer(numero)}));
}

void PurchaseFixture::Edita(int numero) {
  VaiPara(numero);
  Detalhe().MainTable = &Ordens();
  Ordens().Edit();
  Detalhe().FormShow();
}

}  // namespace duvka::exportorder::test
