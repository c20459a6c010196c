/*
 * Pads, trims, repeats and justifies UTF-8 texts for fixed columns, and splits dates into their
 * parts. Lengths are measured after conversion to QString, since a std::string counts bytes;
 * trimming works on the bytes directly, because byte 32 never occurs inside a multi-byte UTF-8
 * character.
 */
#include "forms/base/Rotinas.h"

#include <QString>
#include <array>

namespace duvka::forms {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

constexpr std::array<const char*, 12> kMeses{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

}  // namespace

std::string AlinhaDireita(const std::string& Texto, int Largura) {
  // The length is that of the untrimmed text: " ab " in 6 gets two blanks and becomes "  ab". A
  // text as long as Largura or longer gets none.
  const int padding = Largura - static_cast<int>(Q(Texto).size());
  return std::string(padding > 0 ? padding : 0, ' ') + TiraEspacos(Texto);
}

std::string TiraEspacos(const std::string& Texto) { return TiraEspacosEsquerda(TiraEspacosDireita(Texto)); }

std::string TiraEspacosEsquerda(const std::string& Texto) {
  const std::size_t first = Texto.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : Texto.substr(first);
}

std::string TiraEspacosDireita(const std::string& Texto) {
  const std::size_t last = Texto.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : Texto.substr(0, last + 1);
}

std::string ReplicaCaractere(char32_t Caractere, int Quantidade) {
  // One code point may take several UTF-8 bytes, so it is repeated as a text.
  return ReplicaTexto(S(QString::fromUcs4(&Caractere, 1)), Quantidade);
}

std::string ReplicaTexto(const std::string& Texto, int Quantidade) {
  std::string result;
  for (int i = 0; i < Quantidade; ++i) result += Texto;
  return result;
}

std::string NomeMes(std::uint8_t Mes) { return Mes >= 1 && Mes <= 12 ? kMeses[Mes - 1] : std::string(); }

DataHoraDecomposta DecompoeDataHora(dataset::TDateTime DataHora) {
  const dataset::DateTimeParts parts = dataset::DecodeDateTime(DataHora);
  const auto u16 = [](int value) { return static_cast<std::uint16_t>(value); };
  // Filled by position: the order must stay that of the fields of DataHoraDecomposta.
  return {u16(parts.Year), u16(parts.Month),  u16(parts.Day),        u16(parts.Hour),
          u16(parts.Minute), u16(parts.Second), u16(parts.MilliSecond)};
}

std::string VersaoWindows() { return {}; }

// Each extra blank goes right after the next blank found from the place of
// the previous insertion; once none is left, at that place.
std::string JustificaTexto(const std::string& Texto, int Largura) {
  QString text = Q(Texto);
  const int length = static_cast<int>(text.size());
  if (length >= Largura) return S(text.left(Largura));
  if (!text.contains(QChar(' '))) return Texto;
  int position = 0;  // 0-based start of the search
  // "a b c" widened to 8 needs three blanks: the first goes in after "a ", the second after "b ",
  // and the third, with no blank left ahead, beside the second, giving "a  b   c".
  for (int inserted = 0; inserted < Largura - length; ++inserted) {
    const int found = text.mid(position, length).indexOf(QChar(' '));
    if (found >= 0) {
      text.insert(position + found + 1, QChar(' '));
      // Steps over the blank found and the one inserted, else the next round would widen the same
      // gap.
      position += found + 2;
    } else {
      text.insert(position, QChar(' '));
      position += 1;
    }
  }
  return S(text);
}

}  // namespace duvka::forms
