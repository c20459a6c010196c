/*
 * Runs the statements behind the medium layouts and reads the plants' SIF settings.
 * PreencheChaveZero turns the rows selected in the grid into the orders under key 0, so a layout
 * that relies on that selection calls it before it opens its report statement. The two report
 * statements replace whatever QueryItens held, while the company lookups use short-lived queries
 * of their own and leave the host's datasets alone.
 */
#include "layouts/medium/LayoutQueries.h"

#include <exception>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "platform/settings/Settings.h"

namespace duvka::layouts::medium {

void PreencheChaveZero(hostform::TF_CertificadoInspecao& Form) {
  data::U_DUVKA::LimpaClausulaIn(0);
  // Taken before the loop, because reading each selected order moves QueryPedidos to that order's
  // row.
  const dataset::Bookmark atual = Form.QueryPedidos.GetBookmark();
  for (const dataset::Bookmark& linha : Form.GridPedidos.SelectedRows) {
    Form.QueryPedidos.GotoBookmark(linha);
    data::U_DUVKA::InsereClausulaIn(
        0, data::Variant::Float(Form.QueryPedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
  }
  // With nothing selected the cursor has not moved, and key 0 stays empty.
  if (!Form.GridPedidos.SelectedRows.empty()) Form.QueryPedidos.GotoBookmark(atual);
}

void AbreDeclaracaoNotas(dataset::Query& QueryItens, VarianteNotas variante) {
  QueryItens.Close();
  QueryItens.SQL.Clear();
  // The returned vector lives until the loop ends, so its lines can be moved out instead of
  // copied.
  for (std::string& linha : DeclaracaoNotas(variante)) QueryItens.SQL.Add(std::move(linha));
  QueryItens.Open();
}

void MontaConsultaItens(dataset::Query& Query) {
  Query.Close();
  Query.SQL.Clear();
  Query.SQL.SetText(DeclaracaoCarga());
  Query.Open();
}

std::string RazaoSocialEmpresa3() {
  dataset::Query consulta(&data::DatabaseSession(data::kDataBaseAlias));
  consulta.SQL.Add("Select Razao_Social");
  consulta.SQL.Add("  from duvka_fis.empresa");
  consulta.SQL.Add(" where codigo_empresa = 3");
  consulta.Open();
  return consulta.FieldByName("Razao_Social").AsString();
}

std::optional<dataset::TDateTime> DataFaturamento(const dataset::Field& CodigoEmpresa) {
  try {
    // Opened inside the try, so a failing session gives no date, just as a failing query does.
    dataset::Query consulta(&data::DatabaseSession(data::kDataBaseAlias));
    consulta.SQL.Add("SELECT Duvka_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual ");
    consulta.ParamByName("CODIGO_EMPRESA").SetAsInteger(CodigoEmpresa.AsInteger());
    consulta.Open();
    const dataset::Field& data = consulta.FieldByName("Data_Faturamento");
    if (consulta.IsEmpty() || data.IsNull()) return std::nullopt;
    return data.AsDateTime();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string SifDaPlanta(std::string_view setting) { return settings::Settings::Installation().Require(setting); }

}  // namespace duvka::layouts::medium
