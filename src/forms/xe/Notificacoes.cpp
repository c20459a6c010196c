/*
 * Adds tags to the recipient entity, creating its list on first use.
 */
#include "forms/xe/Notificacoes.h"

namespace duvka::forms {

void TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
  if (!ListaTags) ListaTags = std::make_unique<TObjectList<TTag>>();
  // The name is taken before the tag itself is moved away.
  std::string name = tag->variavel.AsText();
  ListaTags->Add(std::move(name), std::move(tag));
}

void TEntidade::adicionarTag(const Variant& variavel, const Variant& valor) {
  auto tag = std::make_unique<TTag>();
  tag->variavel = variavel;
  tag->valor = valor;
  adicionarTag(std::move(tag));
}

}  // namespace duvka::forms
