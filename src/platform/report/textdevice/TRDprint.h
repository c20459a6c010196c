#pragma once
// The host's text-mode report device. The host begins a report (Abrir),
// the layouts print on it at lines and columns counted from 1 (ImpF, Imp) and
// start new pages (NovaPagina), and the host ends the report (Fechar) and
// shows, prints or saves the pages it kept.
//
//   TRDprint rd;
//   rd.TamanhoQteLinhas = 44; rd.TamanhoQteColunas = 136; rd.FontePadrao = kComp17;
//   rd.Abrir();
//   rd.ImpF(16, 8, "CARNE BOVINA", kComp17, TRDprint::kCorPadrao);
//   rd.NovaPagina();
//   rd.Fechar();
//   std::string text = rd.Pagina(1).Text(rd.TamanhoQteLinhas);
//
// Device problems are not exceptions: a print on a report that was not begun,
// or at an invalid position, goes to OnErrorMessage (the first kind to an
// error box when there is no handler) and nothing is placed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/textdevice/FontSet.h"
#include "platform/report/textdevice/TextPage.h"

namespace duvka::report {

class TRDprint {
 public:
  // The colour value that stands for the device's default text colour.
  static constexpr std::uint32_t kCorPadrao = 0x1FFFFFFF;
  // Colours are 0x00BBGGRR.
  static constexpr std::uint32_t kPreto = 0x000000;

  using TPageEvent = std::function<void(TRDprint& sender, int pagina)>;
  using TErrorEvent = std::function<void(TRDprint& sender, const std::string& mensagem)>;

  // Settings; what the host's form does not set keeps these values.
  int TamanhoQteLinhas = 66;          // lines per page
  int TamanhoQteColunas = 80;         // columns per line; a start column beyond it is refused
  std::uint8_t OpcaoDispositivo = 0;  // byte settings the layouts may write; kept as given
  std::uint8_t ModoDispositivo = 0;
  int LinhasPorPolegada = 6;
  TFonteSet FontePadrao = kComp10;  // the default attributes; include a size bit
  std::uint32_t CorTextoPadrao = kPreto;

  TPageEvent OnPageEnd;  // with the number of the page being ended
  TPageEvent OnNewPage;  // with the number of the page just begun
  TErrorEvent OnErrorMessage;

  // Begins a report on page 1 (the pages of an earlier report are dropped)
  // and runs OnNewPage with 1.
  void Abrir();
  // Runs OnPageEnd for the last page and ends the report; its pages stay.
  void Fechar();
  bool Aberto() const { return aberto_; }

  // Ends the current page and begins the next; the new page number, or -1
  // when no report is open.
  int NovaPagina();
  // Places `texto` (UTF-8) with its first character at the line and column;
  // true when it was placed.
  bool ImpF(int linha, int coluna, std::string_view texto, TFonteSet fonte, std::uint32_t cor);
  bool Imp(int linha, int coluna, std::string_view texto, std::uint32_t cor);

  int PaginaAtual() const { return static_cast<int>(paginas_.size()); }
  const std::vector<TextPage>& Paginas() const { return paginas_; }
  const TextPage& Pagina(int numero) const { return paginas_.at(static_cast<std::size_t>(numero - 1)); }
  // Every page as plain text, pages separated by a form feed.
  std::string Texto() const;

 private:
  void ReportError(const std::string& mensagem, bool boxWithoutHandler);

  bool aberto_ = false;
  std::vector<TextPage> paginas_;
};

}  // namespace duvka::report
