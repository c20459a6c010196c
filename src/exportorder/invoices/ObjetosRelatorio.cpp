/*
 * Owns a report's queries, data sources and pipelines by name and keeps detail queries in step
 * with their masters. When a pipeline is first read it opens its dataset; for a linked detail that
 * opening first copies the master's values into the parameters. Objects refer to one another by
 * plain references, so they must be freed from the user to the used: pipelines, links, sources,
 * then queries.
 */
#include "exportorder/invoices/ObjetosRelatorio.h"

#include <stdexcept>

namespace duvka::exportorder {

// A dataset that is already open is not run again, only moved to its first row.
void PipelineRelatorio::First() {
  if (AutoOpen && !source_.DataSet()->Active()) source_.DataSet()->Open();
  DataSetCursor::First();
}

// A detail query's tie to its master's data source; it ends when either goes.
class ObjetosRelatorio::Ligacao {
 public:
  Ligacao(dataset::Query& detalhe, ui::DataSource& mestre) : detalhe_(detalhe), mestre_(&mestre) {
    id_ = mestre.Attach([this](dataset::DataEvent evento) { MestreMudou(evento); },
                        [this] { mestre_ = nullptr; });
    // This takes the query's BeforeOpen slot, replacing any handler set there before.
    detalhe_.BeforeOpen = [this](dataset::DataSet&) { CopiaValoresDoMestre(); };
  }
  // Both callbacks hold `this`, so they are removed here. The detail query must still exist at
  // this point; the master may already be gone, in which case mestre_ is null.
  ~Ligacao() {
    detalhe_.BeforeOpen = {};
    if (mestre_) mestre_->Detach(id_);
  }
  Ligacao(const Ligacao&) = delete;
  Ligacao& operator=(const Ligacao&) = delete;

 private:
  dataset::DataSet* Mestre() const {
    return mestre_ && mestre_->DataSet() && mestre_->DataSet()->Active() ? mestre_->DataSet() : nullptr;
  }

  // A parameter without a master column of the same name keeps its value. When the master is
  // closed or gone, all parameters do.
  void CopiaValoresDoMestre() {
    const dataset::DataSet* mestre = Mestre();
    if (!mestre) return;
    dataset::ParamList& parametros = detalhe_.Params();
    for (int i = 0; i < parametros.Count(); ++i)
      if (const dataset::Field* campo = mestre->FindField(parametros[i].Name()))
        parametros[i].SetValue(campo->Value());
  }

  void MestreMudou(dataset::DataEvent evento) {
    if (evento != dataset::DataEvent::Scrolled && evento != dataset::DataEvent::DataSetChanged) return;
    // A closed detail stays closed when the master moves; it picks up the current values at its
    // next opening.
    if (!Mestre() || !detalhe_.Active()) return;
    // Closing and reopening passes through BeforeOpen, which is what binds the new master row.
    detalhe_.Close();
    detalhe_.Open();
  }

  dataset::Query& detalhe_;
  ui::DataSource* mestre_;
  int id_ = 0;
};

ObjetosRelatorio::ObjetosRelatorio() = default;

ObjetosRelatorio::~ObjetosRelatorio() {
  pipelines_.clear();
  ligacoes_.clear();
  fontes_.clear();
  consultas_.clear();
}

// A name is unique across all three kinds of object, so Descarta can take a name without being
// told the kind.
void ObjetosRelatorio::VerificaNovo(const QString& nome) const {
  if (consultas_.count(nome) || fontes_.count(nome) || pipelines_.count(nome))
    throw std::runtime_error("Já existe um componente com o nome " + nome.toStdString() + ".");
}

dataset::Query& ObjetosRelatorio::CriaConsulta(const QString& nome, sql::Connection* conexao) {
  VerificaNovo(nome);
  return *(consultas_[nome] = std::make_unique<dataset::Query>(conexao, nome.toStdString()));
}

ui::DataSource& ObjetosRelatorio::CriaFonte(const QString& nome, dataset::DataSet& dados) {
  VerificaNovo(nome);
  return *(fontes_[nome] = std::make_unique<ui::DataSource>(&dados));
}

PipelineRelatorio& ObjetosRelatorio::CriaPipeline(const QString& nome, const QString& userName,
                                                  ui::DataSource& fonte) {
  VerificaNovo(nome);
  return *(pipelines_[nome] = std::make_unique<PipelineRelatorio>(nome, userName, fonte));
}

void ObjetosRelatorio::LigaAoMestre(dataset::Query& detalhe, ui::DataSource& mestre) {
  const QString nome = QString::fromStdString(detalhe.Name());
  // The old link must go before the new one is built. Otherwise its destructor would run after the
  // new constructor and clear the BeforeOpen handler just set.
  ligacoes_.erase(nome);
  ligacoes_[nome] = std::make_unique<Ligacao>(detalhe, mestre);
}

template <class T>
T* Procura(const std::map<QString, std::unique_ptr<T>>& objetos, const QString& nome) {
  const auto achado = objetos.find(nome);
  return achado == objetos.end() ? nullptr : achado->second.get();
}

dataset::Query* ObjetosRelatorio::Consulta(const QString& nome) const { return Procura(consultas_, nome); }
ui::DataSource* ObjetosRelatorio::Fonte(const QString& nome) const { return Procura(fontes_, nome); }
PipelineRelatorio* ObjetosRelatorio::Pipeline(const QString& nome) const { return Procura(pipelines_, nome); }

std::vector<PipelineRelatorio*> ObjetosRelatorio::Pipelines() const {
  std::vector<PipelineRelatorio*> todos;
  for (const auto& [nome, pipeline] : pipelines_) todos.push_back(pipeline.get());
  return todos;
}

// Only the named object and, for a detail query, its link go. Whatever still refers to the object
// must be discarded earlier, such as a pipeline before its source.
void ObjetosRelatorio::Descarta(const QString& nome) {
  pipelines_.erase(nome);
  ligacoes_.erase(nome);
  fontes_.erase(nome);
  consultas_.erase(nome);
}

}  // namespace duvka::exportorder
