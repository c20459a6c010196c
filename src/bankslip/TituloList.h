#pragma once
// An ordered list of slips that owns them: a slip is destroyed when it is
// removed, replaced, cleared or when the list goes. Indexes run from 0; an
// index outside the list raises std::out_of_range.
#include <memory>
#include <type_traits>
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
  // The first index from `inicio` on whose slip is of class `Classe` exactly
  // (`exato`) or of `Classe` or a class derived from it; -1 when none or when
  // `inicio` is past the end. The list holds slips of class TbsTitulo only.
  template <class Classe>
  int FindInstanceOf(bool exato, int inicio) const {
    const bool combina = exato ? std::is_same_v<Classe, TbsTitulo> : std::is_base_of_v<Classe, TbsTitulo>;
    if (inicio < 0) Posicao(inicio, itens_.size());
    return combina && inicio < Count() ? inicio : -1;
  }
  void Clear() { itens_.clear(); }
  int Count() const { return static_cast<int>(itens_.size()); }

 private:
  // `indice` as a position below `quantidade`, or std::out_of_range.
  std::size_t Posicao(int indice, std::size_t quantidade) const;

  std::vector<std::unique_ptr<TbsTitulo>> itens_;
};

}  // namespace duvka::bankslip
