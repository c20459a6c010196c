// The Poskell norte and Mirrowan certificates, printed from the invoice
// statement: every invoice on pages of its own, 12 item lines per page
// (lines 11 to 22) above the certificate form's shipment block.
#include "data/LayoutHelpers.h"
#include "data/U_DUVKA.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/HostRows.h"
#include "layouts/medium/LayoutQueries.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::medium {
namespace {

constexpr int kPrimeiraLinha = 11;
constexpr int kLinhasItens = 12;

}  // namespace

void impressao_certificado_sanitario_poskellnorte(TF_CertificadoInspecao& Form) {
  PreencheChaveZero(Form);
  dataset::Query& itens = Form.QueryItens;
  AbreDeclaracaoNotas(itens, VarianteNotas::Base);
  MediumPage page(Form.RDprintSecundario, kPrimeiraLinha, kLinhasItens);
  page.Continua = Continuation{124};
  itens.First();
  const std::string consignatario = Texto(itens, "CONSIGNATARIO");
  NotaCorrente nota;
  nota.Toma(itens);
  page.ShipmentBlock = [&] {
    BlocoCertificado bloco = BlocoCertificadoDaLinha(Form, consignatario);
    bloco.notas = nota.Impressa(itens);
    bloco.remetente = Texto(itens, "REMETENTE");
    bloco.embarcador = Form.QueryEmpresa.FieldByName("NOME_EMPRESA").AsString();
    bloco.data = dataset::Date();
    bloco.colunaQuantidade = 96;
    ImprimeBlocoCertificado(page, bloco);
  };

  ImprimeLinhas(page, Form, kItemCertificado, [&] {
    if (nota.Mudou(itens)) nota.NovaNota(page, itens);
  });
  FechaCertificado(page, Form);
}

void impressao_certificado_sanitario_mirrowan(TF_CertificadoInspecao& Form) {
  dataset::Query& itens = Form.QueryItens;
  AbreDeclaracaoNotas(itens, VarianteNotas::Mirrowan);
  // The typed observation and the order's, as the current row gives it.
  const auto observacaoDaLinha = [&] {
    return Trim(Form.MemoObservacao.Text() + " " + Texto(itens, "OBSERVACAO_CERTIFICADO"));
  };
  const auto montaObservacao = [&] {
    return forms::ReplicaTexto("*", kLarguraObservacao) + "Obs:" + observacaoDaLinha();
  };
  std::string observacao = montaObservacao();
  const int linhasObservacao =
      observacaoDaLinha().empty() ? 0 : (Length(observacao) + kLarguraObservacao - 1) / kLarguraObservacao;

  MediumPage page(Form.RDprintSecundario, kPrimeiraLinha, kLinhasItens);
  page.Continua = Continuation{124};
  int itensDaNota = 0;
  itens.First();
  const std::string consignatario = EditOuColuna(Form.EditConsignatario, itens, "CONSIGNATARIO");
  const RemetenteEmbarcador partes = RemetenteEmbarcadorDaCarga(itens, &Form.EditRemetente, &Form.EditEmbarcador);
  const dataset::TDateTime data = Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date : data::U_DUVKA::DataServidor();
  NotaCorrente nota;
  nota.Toma(itens);
  page.ShipmentBlock = [&] {
    BlocoCertificado bloco = BlocoCertificadoDaLinha(Form, consignatario);
    bloco.notas = nota.Impressa(itens);
    bloco.remetente = partes.remetente;
    bloco.embarcador = partes.embarcador;
    bloco.data = data;
    ImprimeBlocoCertificado(page, bloco);
  };

  while (!itens.Eof()) {
    if (nota.Mudou(itens)) {
      nota.NovaNota(page, itens);
      itensDaNota = 0;
    }
    page.BreakIfFull();
    ImprimeItemDaLinha(page, kItemCertificado, itens);
    ++itensDaNota;
    ++page.Line;
    // The observation closes the band when it exactly fills the rest of it,
    // or after the invoice's last item; an observation longer than a band
    // goes on over the next page.
    if (linhasObservacao > 0 && (page.Used() == kLinhasItens - linhasObservacao ||
                                 itens.FieldByName("QTDE_ITEM_NOTA").AsInteger() == itensDaNota)) {
      while (Length(observacao) > 1 || page.Used() < kLinhasItens) {
        page.BreakIfFull();
        ImprimeLinhaX(page, observacao, 9);
      }
      observacao = montaObservacao();
    }
    itens.Next();
    page.LastItemLine = page.Line;
    data::VerificaConsignatarioDestino(Form);
  }

  if (observacaoDaLinha().empty() && page.Used() < kLinhasItens && !page.Untouched())
    page.PrintRow(9, forms::ReplicaCaractere(U'*', kLarguraObservacao));
  page.ShipmentBlock();
}

void impressao_guia_transito_mirrowanbeef(TF_CertificadoInspecao& Form) {
  constexpr int kLinhasGuia = 15;
  constexpr int kLinhasObservacao = 12;
  constexpr int kLinhasMemo = 10;
  constexpr int kFimDasFatias = 631;
  PreencheChaveZero(Form);
  dataset::Query& itens = Form.QueryItens;
  AbreDeclaracaoNotas(itens, VarianteNotas::Base);
  MediumPage page(Form.RDprintSecundario, 12, kLinhasGuia);
  int inicioFatia = 1;
  itens.First();
  const std::string consignatario = Texto(itens, "CONSIGNATARIO");
  const RemetenteEmbarcador partes = RemetenteEmbarcadorDaCarga(itens, nullptr, nullptr);
  NotaCorrente nota;
  nota.Toma(itens);
  page.ShipmentBlock = [&] {
    BlocoGuia bloco = BlocoGuiaDaLinha(Form, consignatario);
    bloco.notas = nota.Impressa(itens);
    bloco.remetente = partes.remetente;
    bloco.embarcador = partes.embarcador;
    bloco.vias = CopiesText(Form.NumEditVias.Value);
    bloco.data = dataset::Date();
    ImprimeBlocoGuia(page, bloco);
  };

  while (!itens.Eof()) {
    if (nota.Mudou(itens)) nota.NovaNota(page, itens);
    page.BreakIfFull();
    ImprimeItemDaLinha(page, kItemGuia, itens);
    itens.Next();
    ++page.Line;
    data::VerificaConsignatarioDestino(Form);
  }

  hostform::TMemo& memo = Form.MemoObservacao;
  page.Separator(memo.LinesCount() > 0 || page.Used() < kLinhasGuia, 74, 5);
  if (!memo.Text().empty()) memo.SetText(Trim(memo.Text()) + forms::ReplicaTexto(" X", 2016));
  for (int linha = memo.LinesCount() - 1; linha >= kLinhasMemo; --linha) memo.DeleteLine(linha);

  // Observation rows that would reach below the band go to the next page.
  const int linhas = memo.LinesCount();
  for (int i = 0; i < linhas; ++i) {
    if (page.Used() >= kLinhasObservacao) page.NewPage();
    if (i == 0 || page.Untouched()) page.Print(page.Line, 5, "OBS:");
    if (inicioFatia < kFimDasFatias)
      page.Print(page.Line, 9,
                 data::RemoveQuebrasLinha(nullptr, Copy(memo.Text(), inicioFatia, kLarguraObservacao)), kDestaque);
    inicioFatia += kLarguraObservacao;
    ++page.Line;
  }
  page.ShipmentBlock();
}

}  // namespace duvka::layouts::medium
