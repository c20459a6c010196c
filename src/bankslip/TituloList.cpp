/*
 * Holds each slip behind an owning pointer, so its address stays the same while the vector grows
 * or shifts. GetItem, SetItem and Insert check their index through Posicao, and Remove finds its
 * slip through IndexOf.
 */
#include "bankslip/TituloList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace duvka::bankslip {

std::size_t TbsTituloList::Posicao(int indice, std::size_t quantidade) const {
  if (indice < 0 || static_cast<std::size_t>(indice) >= quantidade) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
  }
  return static_cast<std::size_t>(indice);
}

int TbsTituloList::Add(const TbsTitulo& titulo) {
  // Assign leaves out Name and Tag, so the stored copy has an empty Name and Tag 0.
  auto copia = std::make_unique<TbsTitulo>();
  copia->Assign(titulo);
  itens_.push_back(std::move(copia));
  return Count() - 1;
}

void TbsTituloList::Insert(int indice, std::unique_ptr<TbsTitulo> titulo) {
  // The extra position lets `indice` equal Count(), which appends: with 3 slips, 0 to 3 are
  // accepted.
  itens_.insert(itens_.begin() + static_cast<std::ptrdiff_t>(Posicao(indice, itens_.size() + 1)), std::move(titulo));
}

TbsTitulo& TbsTituloList::GetItem(int indice) const {
  return *itens_[Posicao(indice, itens_.size())];
}

void TbsTituloList::SetItem(int indice, std::unique_ptr<TbsTitulo> titulo) {
  itens_[Posicao(indice, itens_.size())] = std::move(titulo);
}

int TbsTituloList::IndexOf(const TbsTitulo* titulo) const {
  // Compares addresses, not contents, so a slip passed to Add is not found by its own pointer.
  const auto it = std::find_if(itens_.begin(), itens_.end(), [&](const auto& item) { return item.get() == titulo; });
  return it == itens_.end() ? -1 : static_cast<int>(it - itens_.begin());
}

int TbsTituloList::Remove(const TbsTitulo* titulo) {
  const int indice = IndexOf(titulo);
  // Later slips move down one index, and `titulo` points to a destroyed slip from here on.
  if (indice >= 0) itens_.erase(itens_.begin() + indice);
  return indice;
}

}  // namespace duvka::bankslip
