/*
 * Offers the main connection's database helpers along with small screen and text utilities. Most
 * database calls hand the main session to the shared session routines; the company, entity and
 * session parameter reads build their own queries. The screen helpers walk the widget tree,
 * downwards to enable controls and upwards to focus one. Only the database calls need a session.
 */
#include "data/U_DUVKA.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "data/U_DataModule_Library.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"

namespace duvka::data::U_DUVKA {
namespace {

// Strips blanks only, so a carriage return has to be removed by the caller first.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Goes through QString so that accented letters change case too, which a bytewise conversion would
// miss in UTF-8.
std::string Upper(std::string text) { return QString::fromStdString(text).toUpper().toStdString(); }

std::string ComputerName() {
  // One byte more than gethostname may fill: names are limited to 16 bytes, and the last zero ends
  // the text even when the name is cut.
  char name[17] = {};
  gethostname(name, sizeof(name) - 1);
  return name;
}

std::string RemoveAll(std::string text, const std::string& part) {
  // The search resumes where the part was erased, so adjacent occurrences go too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// Decides whether a field holds a change worth saving. Blobs and memos rely on their modified flag
// instead of a comparison of contents. In other fields an edit counts when old and new text
// differ, and an insert counts as soon as the field is not Null. Any other dataset state gives
// false.
bool FieldCounts(const dataset::Field& field, dataset::DataSetState state) {
  const bool blob = field.DataType() == dataset::FieldType::Blob || field.DataType() == dataset::FieldType::Memo;
  if (blob) return field.Modified();
  if (state == dataset::DataSetState::Edit) {
    const Variant oldValue = field.OldValue();
    const Variant newValue = field.NewValue();
    // Null and empty text compare as equal, so clearing a field that was already Null is no
    // change; "10" turned into "12" is one.
    return (oldValue.IsNull() ? std::string() : oldValue.AsText()) != (newValue.IsNull() ? std::string() : newValue.AsText());
  }
  return state == dataset::DataSetState::Insert && !field.IsNull();
}

}  // namespace

// A positive code that matches no company gives an empty name, not an error.
std::string NomeEmpresa(double codigo_empresa) {
  if (codigo_empresa <= 0) return "<Todas>";
  dataset::Query query(&DatabaseSession());
  query.SQL.Add("select RAZAO_SOCIAL NOME from DUVKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  query.ParamByName("empresa").SetAsFloat(codigo_empresa);
  query.Open();
  return Upper(query.IsEmpty() ? std::string() : query.FieldByName("NOME").AsString());
}

std::optional<QImage> LogotipoEmpresa() { return ReadCompanyLogo(DatabaseSession()); }

std::string UsuarioBanco() { return ReadDatabaseUser(DatabaseSession()); }

// The found flag is dropped here, so a missing row and a Null column look the same to the caller.
Variant BuscaValor(const std::string& Tabela, const std::string& Campos, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& ValorChave) {
  return LookUpValue(DatabaseSession(), Tabela, Campos, CampoChave, Condicao, ValorChave, KeyBinding::AsText).value;
}

std::unique_ptr<dataset::ParamList> BuscaValores(const std::string& Tabela, const std::string& Campos,
                                                 const std::string& CampoChave, const std::string& Condicao,
                                                 const Variant& ValorChave) {
  return LookUpValues(DatabaseSession(), Tabela, Campos, CampoChave, Condicao, ValorChave);
}

Variant ConfigSistema(const std::string& Coluna) { return ReadConfiguration(DatabaseSession(), Coluna); }

Variant EmpresaAtual() { return ReadCurrentCompany(DatabaseSession()); }

double ProximoSequencial(const std::string& Nome) { return NextSequenceValue(DatabaseSession(), Nome); }

// Covers the whole tree below the container, but leaves the container itself as it is. Widgets of
// other kinds are passed through for their children and not changed themselves.
void HabilitaControles(QWidget* Container, bool Habilita) {
  for (QObject* child : Container->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr) continue;
    // Runs before the type tests, so line edits nested in other controls, such as the one inside a
    // spin box, become read-only as well.
    if (!control->children().isEmpty()) HabilitaControles(control, Habilita);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      // Read-only instead of disabled, so the text can still be selected and copied.
      edit->setReadOnly(!Habilita);
    } else if (qobject_cast<QTextEdit*>(control) || qobject_cast<QAbstractButton*>(control) ||
               qobject_cast<QGroupBox*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
               qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control)) {
      control->setEnabled(Habilita);
    }
  }
}

dataset::TDateTime DataServidor() { return ReadServerDate(DatabaseSession()); }

// A null, closed or empty dataset counts as unchanged. The scan stops at the first field that
// counts.
bool RegistroAlterado(dataset::DataSet* DataSet) {
  if (DataSet == nullptr || !DataSet->Active() || DataSet->IsEmpty()) return false;
  for (int i = 0; i < DataSet->FieldCount(); ++i)
    if (FieldCounts(DataSet->Fields(i), DataSet->State())) return true;
  return false;
}

void LimpaClausulaIn(std::int32_t Chave) { ClearInList(DatabaseSession(), Chave); }

void InsereClausulaIn(std::int32_t Chave, const Variant& Valor) { InsertIntoInList(DatabaseSession(), Chave, Valor); }

// Trims each line and joins them with one blank: " a \r\n b" gives "a b". An empty line in between
// adds a blank of its own, so "a\n\nb" gives "a", two blanks and "b".
std::string JuntaLinhas(const std::string& Texto) {
  std::istringstream lines(Texto);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    // getline splits at LF and leaves the CR of a CR LF pair at the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result += Trim(line) + " ";
  }
  return Trim(result);
}

// Prefers the ClientName environment variable and turns to the computer's name when that value is
// unset, blank, one of two fixed texts, too short or holds a character listed below.
std::string NomeEstacao() {
  const char* variable = std::getenv("ClientName");
  const std::string clientName = variable ? variable : "";
  const std::string trimmed = Trim(clientName);
  // The length is counted in QString units and not bytes: "AÇÃ" has 3 and is refused, though it
  // takes 5 bytes in UTF-8.
  const bool useComputer = trimmed.empty() || trimmed == "Console" || trimmed == "MS Sans Serif" ||
                           QString::fromStdString(trimmed).size() < 4 || clientName.find('?') != std::string::npos ||
                           clientName.find("ÿ") != std::string::npos;
  // The tests mostly use the trimmed text, but the name is returned with its outer blanks.
  return Upper(useComputer ? ComputerName() : clientName);
}

// Looks the code up both as a branch, giving the company it belongs to, and as a company, giving
// itself. One row is taken from the two results; 0 means that neither table knows the code.
std::int64_t EmpresaMatriz(double codigo_empresa) {
  dataset::Query query(&DatabaseSession());
  query.SQL.Add("select codigo_empresa");
  query.SQL.Add("  from (select codigo_empresa");
  query.SQL.Add("          from duvka_fis.filial");
  query.SQL.Add("         where codigo_empresa_filial = :codigo_empresa");
  query.SQL.Add("        union all");
  query.SQL.Add("        select codigo_empresa");
  query.SQL.Add("          from duvka_fis.empresa");
  query.SQL.Add("         where codigo_empresa = :codigo_empresa)");
  query.SQL.Add(" where rownum = 1");
  // The name occurs twice in the statement and is set once.
  query.ParamByName("codigo_empresa").SetAsFloat(codigo_empresa);
  query.Open();
  return query.IsEmpty() ? 0 : query.FieldByName("codigo_empresa").AsInteger();
}

// An unknown entity gives 0, so the caller can't tell it from a stored 0.
std::int64_t EntidadeAtiva(double id_entidade) {
  dataset::Query query(&DatabaseSession());
  query.SQL.Add(" select ativa ");
  query.SQL.Add("   from duvka_ven.entidade ");
  query.SQL.Add("  where id_entidade = :id_entidade ");
  query.ParamByName("id_entidade").SetAsFloat(id_entidade);
  query.Open();
  return query.IsEmpty() ? 0 : query.FieldByName("ativa").AsInteger();
}

void FocaControle(QWidget* Controle) {
  std::vector<QWidget*> chain;
  // Collects the control and its ancestors, stopping before the window; a null control leaves the
  // chain empty and nothing happens.
  for (QWidget* w = Controle; w != nullptr && !w->isWindow(); w = w->parentWidget()) chain.push_back(w);
  // Walks from the outermost ancestor inwards, so an outer tab page is shown before the pages
  // nested in it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    QWidget* element = *it;
    for (QWidget* up = element->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
      if (auto* pages = qobject_cast<QTabWidget*>(up)) {
        // indexOf is negative unless the element is itself a page, so widgets deeper in a page
        // change nothing. The break then ends the search at the nearest tab widget.
        if (pages->indexOf(element) >= 0) pages->setCurrentWidget(element);
        break;
      }
    // Ancestors that accept focus receive it on the way; the control comes last and so ends up
    // with it.
    if (element->focusPolicy() != Qt::NoFocus && element->isEnabled()) element->setFocus();
  }
}

// Both alternatives are already evaluated when the call is made, unlike with the ?: operator.
// Numbers and dates are true when not 0; texts go through the rules below.
Variant SeVariant(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso) {
  bool condition = false;
  switch (Condicao.Type()) {
    case sql::ValueType::Integer:
    case sql::ValueType::Float:
    case sql::ValueType::Date: condition = Condicao.AsFloat() != 0; break;
    case sql::ValueType::Text: {
      // " true " becomes "TRUE" and is true; "0" and "0.0" are read as numbers and are false;
      // "abc" raises the conversion error.
      const std::string text = Upper(Trim(Condicao.AsText()));
      if (text == "TRUE") condition = true;
      else if (text == "FALSE") condition = false;
      else {
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // The empty text needs its own test: strtod reads nothing from it, yet stops at the
        // terminating zero as if it had read it all.
        if (text.empty() || *end != '\0')
          throw dataset::EConvertError("Could not convert variant of type (String) into type (Boolean)");
        condition = number != 0;
      }
      break;
    }
    case sql::ValueType::Null:
      throw dataset::EConvertError("Could not convert variant of type (Null) into type (Boolean)");
    case sql::ValueType::Blob:
      throw dataset::EConvertError("Could not convert variant of type (Array Byte) into type (Boolean)");
  }
  return condition ? SeVerdadeiro : SeFalso;
}

// Can be read once: a second call returns an empty text unless new rows were written in between.
// The lines follow n_value.
std::string LeParametrosSessao() {
  dataset::Query query(&DatabaseSession());
  query.SQL.Add("select * from duvka.duvka_session where name like '*BDE*%' order by n_value");
  query.Open();
  std::string lines;
  for (query.First(); !query.Eof(); query.Next()) {
    if (!lines.empty()) lines += "\r\n";
    // A row named "*BDE*USER NAME" with value "ANA" becomes "USER NAME=ANA".
    lines += RemoveAll(query.FieldByName("NAME").AsString(), "*BDE*") + "=" + query.FieldByName("C_VALUE").AsString();
  }
  // The same query object is reused, so the cursor is closed and the old text cleared before the
  // delete goes in. An error while reading leaves the function before the rows are deleted.
  query.Close();
  query.SQL.Clear();
  query.SQL.Add("delete duvka.duvka_session where name like '*BDE*%'");
  query.ExecSQL();
  return lines;
}

}  // namespace duvka::data::U_DUVKA
