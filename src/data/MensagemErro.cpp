/*
 * Has the server translate a raised error text, bound as a parameter, and falls back to that same
 * text.
 */
#include "data/MensagemErro.h"

#include <exception>

#include "data/U_DataModule_Library.h"
#include "platform/dataset/Query.h"

namespace duvka::data {

QString MensagemErro(const std::string& raised) {
  try {
    dataset::Query query(&DatabaseSession(kDataBaseAlias));
    query.SQL.Add("select duvka.pkg_erro.mensagem_erro(:1) mensagem from dual");
    query.ParamByName("1").SetAsString(raised);
    query.Open();
    return QString::fromStdString(query.FieldByName("mensagem").AsString());
  } catch (const std::exception&) {
    // A failure while translating is dropped here, so the caller still reports the first error.
    return QString::fromStdString(raised);
  }
}

}  // namespace duvka::data
