#pragma once
// The notification queue writer. Screens that want an e-mail sent describe
// each message as a TNotificacoes and hand the list to notificar, which
// writes them into the server's queue (DUVKA.NOTIFICACAO and its
// attachments in DUVKA.NOTIFICACAO_ANEXO) on the second connection; a
// sender on the server side delivers them. The form is never shown.
//
//   TF_NotifyXE notify(nullptr);
//   TObjectList<TNotificacoes> pedidos;
//   pedidos.Add("42", std::move(pedido));
//   if (!notify.notificar(pedidos)) ...
#include <cstdint>
#include <string>
#include <vector>

#include "forms/xe/C_Single_FormXE.h"
#include "forms/xe/Notificacoes.h"
#include "platform/dataset/Query.h"

namespace duvka::forms {

class TF_NotifyXE : public TCF_Single_FormXE {
 public:
  explicit TF_NotifyXE(QWidget* owner);

  // Queues every request, each with its attachments in one transaction of
  // its own; a failed request is reported, rolled back and left out. True
  // when every request was queued (false for an empty list). A request whose
  // identifier, process or company cannot be had raises, without a message;
  // those before it stay queued. A transaction the caller holds on the
  // second connection is committed first and is open again afterwards.
  bool notificar(TObjectList<TNotificacoes>& pListaNotificacoes);
  // The text with every tag's variable (any letter case) replaced by its
  // value, tag by tag in list order.
  static std::string SubstituiVariavelMensagem(const TObjectList<TTag>* ListaTags,
                                               const std::string& mensagemOriginal);
  // The size of the first file matching the path, -1 when none does.
  static std::int64_t TamanhoArquivoBytes(const std::string& arquivo);
  // The size as "#.## Gb", "Mb", "Kb" or "bytes".
  static std::string getTamanhoArquivoFormatado(const std::string& Caminho);

  dataset::Query qryNotificacao;
  dataset::Query qryNotificacaoAnexo;

 private:
  bool Enfileira(TNotificacoes& notificacao);
  bool Grava(double id, const std::vector<const TAnexo*>& anexos);
};

}  // namespace duvka::forms
