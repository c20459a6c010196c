// The indirect export of the container form: the entry notes of the
// supplier that the container exports on behalf of. Notes are written as
// soon as they are added or removed, whatever then becomes of the container.
#include <cstdint>
#include <string>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/GravaJunto.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/windows/Menus.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

// Removes all of the container's notes in one statement, past Q_ExportIndireta and its events. The
// dataset still holds the old rows afterwards and has to be reopened.
constexpr const char* kExcluiNotas = " delete from duvka_ven.container_export_indireta where id_container = :id_container ";

// Electronic entry notes (model 55), closed, of `fornecedor` and not yet
// linked to `container`, the newest first.
std::string NotasDoFornecedor(std::int64_t fornecedor, std::int64_t container) {
  // Both numbers go in as digits because the search takes finished text: supplier 120 and
  // container 45 give "codigo_fornecedor = 120" and "id_container = 45". The exclusion looks at
  // this container alone, so a note linked to another one is still offered. The value chosen is
  // stored as SEQUENCIAL_NOTA_ENTRADA, so "Chave" must keep its place as the fifth column.
  return "select n.especie \"Espécie\",\n"
         "       n.serie \"Série\",\n"
         "       n.nota_entrada \"Documento\",\n"
         "       n.data_entrada \"Data Entrada\",\n"
         "       n.sequencial_nota_entrada \"Chave\"\n"
         "  from duvka_mat.nota_entrada n,\n"
         "       duvka_fis.modelo_documento_efd m\n"
         " where n.id_modelo_documento_efd = m.id_modelo_documento_efd\n"
         "   and m.codigo = '55'\n"
         "   and n.situacao = 'F'\n"
         "   and n.codigo_fornecedor = " +
         std::to_string(fornecedor) +
         "\n"
         "   and not exists (select 1\n"
         "                     from duvka_ven.container_export_indireta e\n"
         "                    where e.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
         "                      and e.id_container = " +
         std::to_string(container) +
         ")\n"
         " order by n.data_entrada desc";
}

}  // namespace

void TF_OrdemVendaExportacaoDetalheContainer::MontaExportacaoIndireta() {
  // ApplyUpdates sends the cached change to the database and CommitUpdates then empties the cache.
  // Without the second call the same change would still be pending at the next note.
  const auto grava = [this] {
    Q_ExportIndireta.ApplyUpdates();
    Q_ExportIndireta.CommitUpdates();
  };
  Q_ExportIndireta.AfterInsert = [this](dataset::DataSet&) { Q_ExportIndiretaAfterInsert(); };
  // The note is written before the supplier's control is set anew; if the write throws, that
  // second step is not reached.
  Q_ExportIndireta.AfterPost = [this, grava](dataset::DataSet&) {
    grava();
    Q_ExportIndiretaAfterPost();
  };
  Q_ExportIndireta.AfterDelete = [this, grava](dataset::DataSet&) {
    grava();
    Q_ExportIndiretaAfterDelete();
  };
  // Qt emits clicked when the user acts on the box, not when setChecked fills it from a record.
  // With toggled, moving to a container without indirect export could run the branch that deletes
  // notes.
  connect(DBCB_ExportacaoIndireta, &QCheckBox::clicked, this, dataset::Dispatched([this] { DBCB_ExportacaoIndiretaClick(); }));
  B_IncluiNota->OnClick([this] { B_IncluiNotaClick(); });
  B_ExcluiNota->OnClick([this] { B_ExcluiNotaClick(); });
  pmExportIndireta = new ui::PopupMenu(this, "pmExportIndireta");
  MenuDosBotoes(pmExportIndireta, {{"AdicionaNota1", "&Adiciona", QKeySequence(Qt::Key_Insert), B_IncluiNota},
                                   {"ExcluiNota1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiNota}});
  pmExportIndireta->AttachTo(cxGrid3);
}

// Saves the container and goes back to editing it, so that a note can refer to a stored container
// while the user carries on. A container not being edited is left alone.
void TF_OrdemVendaExportacaoDetalheContainer::GravaContainer() {
  if (!Editing(editor_.Q_Container)) return;
  Grava();
  editor_.Q_Container.Edit();
}

// Switched off, the container is saved without its supplier and its notes
// are deleted at once, in the save's transaction: cancelling the container
// does not bring them back.
void TF_OrdemVendaExportacaoDetalheContainer::DBCB_ExportacaoIndiretaClick() {
  // Switching on only opens the controls; nothing is saved or deleted.
  if (DBCB_ExportacaoIndireta->isChecked()) {
    HabilitaExportacaoIndireta(true);
    return;
  }
  if (!isVisible()) return;
  dataset::Query& container = editor_.Q_Container;
  if (!Editing(container)) container.Edit();
  Campo("EXPORTACAO_INDIRETA").SetAsFloat(0);
  Campo("CODIGO_FORNECEDOR_IND").Clear();
  Campo("RAZAO_FORNECEDOR_IND").Clear();
  // The container is saved first and its notes are deleted second. Edit between the two lets the
  // user go on in the same form once the box is off.
  forms::GravaJunto(
      *this, container,
      [&] {
        Grava();
        container.Edit();
      },
      [&] {
        dataset::Query exclui(&data::DatabaseSession());
        exclui.SQL.SetText(kExcluiNotas);
        exclui.ParamByName("id_container").SetValue(Campo("ID_CONTAINER").Value());
        exclui.ExecSQL();
      });
  // The delete went past the dataset, so the list is read again to show it empty.
  Reabre(Q_ExportIndireta, {{"id_container", Campo("ID_CONTAINER").Value()}});
  HabilitaExportacaoIndireta(false);
}

// The right to insert is checked before anything is written. The container is then saved before
// the supplier is tested, so it stays saved even when the missing supplier, or a search closed
// without a choice, ends the method.
void TF_OrdemVendaExportacaoDetalheContainer::B_IncluiNotaClick() {
  ConfereDireito(forms::RecordChange::Insert);
  GravaContainer();
  const dataset::Field& fornecedor = Campo("CODIGO_FORNECEDOR_IND");
  if (fornecedor.IsNull()) {
    ui::MessageDlg("Fornecedor não informado! Por favor, verifique! ", ui::mtError, {ui::mbOK});
    return;
  }
  const Variant nota = forms::F_PesquisaGlobal5->Open(
      NotasDoFornecedor(fornecedor.AsInteger(), Campo("ID_CONTAINER").AsInteger()), 5, 3, 3, forms::pgWordSearch, "");
  if (nota.IsNull()) return;
  // Insert fires Q_ExportIndiretaAfterInsert, which fills the key and the container; only the note
  // itself is set here. Post writes the row at once through AfterPost.
  Q_ExportIndireta.Insert();
  Q_ExportIndireta.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
  Q_ExportIndireta.Post();
  Reabre(Q_ExportIndireta, {{"id_container", Campo("ID_CONTAINER").Value()}});
}

// The container is saved before the question is asked, so answering no keeps the note but does not
// undo that save. An empty list is left as it is.
void TF_OrdemVendaExportacaoDetalheContainer::B_ExcluiNotaClick() {
  ConfereDireito(forms::RecordChange::Delete);
  GravaContainer();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  if (!Q_ExportIndireta.IsEmpty()) Q_ExportIndireta.Delete();
}

// The key is drawn from the sequence as soon as the row is inserted, so a note abandoned before
// its post leaves a gap in the numbers.
void TF_OrdemVendaExportacaoDetalheContainer::Q_ExportIndiretaAfterInsert() {
  Q_ExportIndireta.FieldByName("ID_CONTAINER_EXPORT_INDIRETA")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_container_export_indireta"));
  Q_ExportIndireta.FieldByName("ID_CONTAINER").SetValue(Campo("ID_CONTAINER").Value());
}

void TF_OrdemVendaExportacaoDetalheContainer::Q_ExportIndiretaAfterPost() { HabilitaFornecedor(); }
void TF_OrdemVendaExportacaoDetalheContainer::Q_ExportIndiretaAfterDelete() { HabilitaFornecedor(); }

}  // namespace duvka::exportorder
