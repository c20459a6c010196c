#pragma once
// An ordered list of slips that owns them: a slip is destroyed when it is
// removed, replaced, cleared or when the list goes. Indexes run from 0; an
// index outside the list raises std::out_of_range.
#include <memory>
#include <vector>

#include "bankslip/Titulo.h"

namespace duvka::bankslip {

class TbsTituloList {
 public:
  // Appends a copy of `titulo` (the caller keeps its slip); answers its index.
  int Add(const TbsTitulo& titulo);
  // Inserts `titulo` itself at `indice`.
  void Insert(int indice, std::unique_ptr<TbsTitulo> titulo);
  TbsTitulo& GetItem(int indice) const;
  // Puts `titulo` itself at `indice`, destroying the slip it replaces.
  void SetItem(int indice, std::unique_ptr<TbsTitulo> titulo);
  // Index of that very slip, or -1.
  int IndexOf(const TbsTitulo* titulo) const;
  // Removes and destroys that slip; answers the index it had, or -1.
  int Remove(const TbsTitulo* titulo);
  void Clear() { itens_.clear(); }
  int Count() const { return static_cast<int>(itens_.size()); }

 private:
  // `indice` as a position below `quantidade`, or std::out_of_range.
  std::size_t Posicao(int indice, std::size_t quantidade) const;

  std::vector<std::unique_ptr<TbsTitulo>> itens_;
};

}  // namespace duvka::bankslip
