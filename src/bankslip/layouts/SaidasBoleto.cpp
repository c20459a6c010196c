// The slip's preview, printing, PDF file and pictures: each builds the form
// of the slip's bank, fills it, uses it once and lets it go.
#include <QImage>
#include <cmath>
#include <memory>

#include "bankslip/Erros.h"
#include "bankslip/Titulo.h"
#include "bankslip/layouts/ArquivoPDF.h"
#include "bankslip/layouts/ImpressoraEscolhida.h"
#include "bankslip/layouts/JanelaVisualizacao.h"
#include "bankslip/layouts/PreencherBoleto.h"
#include "platform/report/banded/Outputs.h"

namespace duvka::bankslip {
namespace {

constexpr double kPixelsPorPolegada = 96;

// The form of the slip's bank, filled.
std::unique_ptr<TBoleto> FormularioPreenchido(TbsTitulo& titulo) {
  const std::string& codigo = titulo.Cedente.ContaBancaria.Banco.Codigo();
  if (codigo == "399" && titulo.CobrancaRegistrada == 0) {
    auto form = std::make_unique<TBoletoSemRegistro>();
    PreencherBoletoSemRegistro(titulo, *form);
    return form;
  }
  if (codigo == "104") {
    auto form = std::make_unique<TBoleto104>();
    PreencherBoleto104(titulo, *form);
    return form;
  }
  if (codigo == "021") {
    auto form = std::make_unique<TBoleto021>();
    PreencherBoleto021(titulo, *form);
    return form;
  }
  auto form = std::make_unique<TBoleto>();
  PreencherBoleto(titulo, *form);
  return form;
}

// The main form filled for the slip, laid out into pages.
report::banded::Document PaginasPrincipais(TbsTitulo& titulo, TBoleto& form) {
  PreencherBoleto(titulo, form);
  return form.Preparar();
}

double Pixels(double milimetros) { return milimetros * kPixelsPorPolegada / 25.4; }

QImage Monocromatica(const report::banded::Document& documento, int pagina) {
  return report::banded::PageImage(documento, pagina, kPixelsPorPolegada)
      .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// The page the compensation slip lies on and its top on that page, in
// millimetres: where its caption that no other section prints went.
std::pair<int, double> PosicaoCompensacao(const report::banded::Document& documento, const TBoleto& form) {
  const auto& marca = form.Rotulo("lblAutenticacaoMecanica3");
  for (int pagina = 0; pagina < documento.PageCount(); ++pagina)
    for (const auto& item : documento.pages[pagina].items)
      if (const auto* texto = std::get_if<report::banded::TextItem>(&item);
          texto && texto->text == marca.caption)
        return {pagina, texto->box.top() - marca.box.top()};
  throw ErroBoleto("O boleto não tem ficha de compensação");
}

}  // namespace

void TbsTitulo::Visualizar() { MostrarVisualizacao(FormularioPreenchido(*this)->Preparar()); }

void TbsTitulo::Imprimir() { ImprimirNaImpressoraDoUsuario(FormularioPreenchido(*this)->Preparar()); }

// OrigemGeracao only told whether a PDF printer was to be chosen for the
// export; the file is written directly and the user's printer stays as chosen.
std::string TbsTitulo::GerarPDF(std::string_view Operacao, std::string_view /*OrigemGeracao*/,
                                std::vector<std::string>& MensagemInstrucao) {
  const QString nome = NomeArquivoPDF(*this);
  const std::unique_ptr<TBoleto> form = FormularioPreenchido(*this);
  MensagemInstrucao.clear();
  for (const QString& linha : form->Memo("txtInstrucoes").lines)
    MensagemInstrucao.push_back(linha.toStdString());
  const report::banded::Document documento = form->Preparar();
  const QString caminho = ExportarPDF(documento, nome);
  if (Operacao.starts_with('I'))
    ImprimirNaImpressoraDoUsuario(documento);
  else if (Operacao.starts_with('V'))
    MostrarVisualizacao(documento);
  return caminho.toStdString();
}

QImage TbsTitulo::ImagemBoleto() {
  TBoleto form;
  return Monocromatica(PaginasPrincipais(*this, form), 0);
}

QImage TbsTitulo::ImagemFichaCompensacao() {
  TBoleto form;
  const report::banded::Document documento = PaginasPrincipais(*this, form);
  const auto [pagina, topo] = PosicaoCompensacao(documento, form);
  const QImage inteira = Monocromatica(documento, pagina);
  const int cima = static_cast<int>(std::floor(Pixels(topo))) - 1;
  return inteira.copy(35, cima, 762 - 35, inteira.height() - cima);
}

}  // namespace duvka::bankslip
