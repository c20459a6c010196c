#pragma once
// A notification request as the screens describe it before handing it to
// the queue (TF_NotifyXE::notificar): who sends it to whom, about which
// record, its subject and text with variables, its attachments and the
// recipient entity whose tags fill the variables.
//
//   auto pedido = std::make_unique<TNotificacoes>();
//   pedido->assunto = Variant::Text("Ordem <NUMERO>");
//   pedido->Entidade->adicionarTag(Variant::Text("<NUMERO>"), Variant::Text("2025/7"));
//   pedido->ListaAnexos.Add("oc.pdf", std::move(anexo));
//
// The lists own what is put into them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/xe/SameText.h"
#include "platform/dataset/FieldTypes.h"

namespace duvka::forms {

using dataset::Variant;

// A list of named entries, each carrying an object of the list's own.
template <typename T>
class TObjectList {
 public:
  void Add(std::string name, std::unique_ptr<T> object) { entries_.emplace_back(std::move(name), std::move(object)); }
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Names(int index) const { return entries_.at(index).first; }
  T& Objects(int index) const { return *entries_.at(index).second; }
  // The first entry whose name equals `name` without regard to case; -1 when none.
  int IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
      if (SameText(entries_[i].first, name)) return i;
    return -1;
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<T>>> entries_;
};

// A variable of the texts ("<LISTA_ANEXO>") and the value that replaces it.
class TTag {
 public:
  Variant variavel;
  Variant valor;
};

// A file to attach: the name shown and stored, the full path it is read
// from, its size as text, and the entity it is meant for (0 or empty: every one).
class TAnexo {
 public:
  Variant nomeArquivo;
  Variant caminhoArquivo;
  Variant tamanhoArquivo;
  Variant idEntidade;
};

// The recipient entity and its tags, listed under their variables.
class TEntidade {
 public:
  Variant idEntidade;
  // Made when the first tag is added.
  std::unique_ptr<TObjectList<TTag>> ListaTags;

  void adicionarTag(std::unique_ptr<TTag> tag);
  void adicionarTag(const Variant& variavel, const Variant& valor);
};

class TNotificacoes {
 public:
  Variant chave;
  Variant tabela;
  Variant remetente;
  Variant destinatario;
  Variant assunto;
  Variant mensagem;
  Variant nome;
  Variant codigoEmpresa;
  Variant idProcesso;
  TObjectList<TAnexo> ListaAnexos;
  std::unique_ptr<TEntidade> Entidade = std::make_unique<TEntidade>();
};

}  // namespace duvka::forms
