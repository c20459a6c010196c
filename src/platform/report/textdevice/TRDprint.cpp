/*
 * Keeps a report as a list of text pages and guards access to it. Abrir, NovaPagina and Fechar
 * move the report along and run the page events; ImpF checks state and position, then places text
 * on the last page. Failures go through ReportError and come back as -1 or false.
 */
#include "platform/report/textdevice/TRDprint.h"

#include "platform/report/textdevice/DeviceErrorBox.h"

namespace duvka::report {
namespace {

constexpr int kPosicaoMaxima = 999;

std::string PosicaoInvalida(int linha, int coluna) {
  return "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(linha) + ", Coluna " + std::to_string(coluna);
}

}  // namespace

void TRDprint::Abrir() {
  paginas_.assign(1, TextPage());
  // Set before the event, so that an OnNewPage handler can already print its header.
  aberto_ = true;
  if (OnNewPage) OnNewPage(*this, 1);
}

void TRDprint::Fechar() {
  if (!aberto_) return;
  // Runs while the report is still open, so that the handler can print a footer.
  if (OnPageEnd) OnPageEnd(*this, PaginaAtual());
  aberto_ = false;
}

int TRDprint::NovaPagina() {
  if (!aberto_) {
    ReportError("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...", true);
    return -1;
  }
  // Must precede emplace_back: prints go to the last page, and the footer belongs on the one being
  // ended.
  if (OnPageEnd) OnPageEnd(*this, PaginaAtual());
  paginas_.emplace_back();
  const int pagina = PaginaAtual();
  if (OnNewPage) OnNewPage(*this, pagina);
  return pagina;
}

bool TRDprint::ImpF(int linha, int coluna, std::string_view texto, TFonteSet fonte, std::uint32_t cor) {
  if (!aberto_) {
    ReportError("Erro #06 - (IMP/IMPF) Relatório não foi aberto...", true);
    return false;
  }
  // Only the starting column is checked; a text may run on past TamanhoQteColunas.
  if (linha < 1 || linha > kPosicaoMaxima || coluna < 1 || coluna > kPosicaoMaxima || coluna > TamanhoQteColunas) {
    ReportError(PosicaoInvalida(linha, coluna), false);
    return false;
  }
  // The whole default is merged in, styles included: kNegrito with a default of kComp10 becomes
  // bold at 10 per inch.
  if ((fonte & kGrupoTamanho) == 0) fonte |= FontePadrao;
  paginas_.back().Place(linha, coluna, texto, fonte, cor == kCorPadrao ? CorTextoPadrao : cor);
  return true;
}

bool TRDprint::Imp(int linha, int coluna, std::string_view texto, std::uint32_t cor) {
  return ImpF(linha, coluna, texto, 0, cor);
}

std::string TRDprint::Texto() const {
  std::string text;
  for (std::size_t i = 0; i < paginas_.size(); ++i) {
    if (i > 0) text += '\f';
    text += paginas_[i].Text(TamanhoQteLinhas);
  }
  return text;
}

void TRDprint::ReportError(const std::string& mensagem, bool boxWithoutHandler) {
  if (OnErrorMessage)
    OnErrorMessage(*this, mensagem);
  else if (boxWithoutHandler)
    ShowDeviceErrorBox(mensagem);
}

}  // namespace duvka::report
