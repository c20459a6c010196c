#pragma once
// The run-time data objects of a report model on the invoice-documents
// screen. For each query NOME of the model: the query "rbq_NOME", its data
// source "rbds_NOME" and the report pipeline "rbpl_NOME", which the report
// template knows by its user name NOME. The screen owns them, finds them
// again by name and discards them by name.
//
// A query made a detail of a master data source takes the master's current
// values for its parameters named as the master's columns each time it
// opens, and opens again each time the master moves while it is open.
//
//   dataset::Query& itens = objetos.CriaConsulta("rbq_ITENS", &data::DatabaseSession());
//   objetos.LigaAoMestre(itens, *objetos.Fonte("rbds_INVOICE"));
//   objetos.CriaPipeline("rbpl_ITENS", "ITENS", objetos.CriaFonte("rbds_ITENS", itens));
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/dataset/Query.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/ui/dataaware/DataSource.h"

namespace duvka::exportorder {

// A report pipeline over a data source; it opens its dataset by itself when
// the report first reads it.
class PipelineRelatorio : public report::banded::DataSetCursor {
 public:
  PipelineRelatorio(QString name, QString userName, ui::DataSource& source)
      : DataSetCursor(*source.DataSet()),
        Name(std::move(name)),
        UserName(std::move(userName)),
        source_(source) {}

  void First() override;

  const QString Name;
  const QString UserName;
  bool Visible = true;
  bool AutoOpen = true;

 private:
  ui::DataSource& source_;
};

class ObjetosRelatorio {
 public:
  ObjetosRelatorio();
  ~ObjetosRelatorio();
  ObjetosRelatorio(const ObjetosRelatorio&) = delete;
  ObjetosRelatorio& operator=(const ObjetosRelatorio&) = delete;

  // Each raises std::runtime_error when an object of that name exists.
  dataset::Query& CriaConsulta(const QString& nome, sql::Connection* conexao);
  ui::DataSource& CriaFonte(const QString& nome, dataset::DataSet& dados);
  PipelineRelatorio& CriaPipeline(const QString& nome, const QString& userName, ui::DataSource& fonte);
  // Makes `detalhe` a detail of `mestre`.
  void LigaAoMestre(dataset::Query& detalhe, ui::DataSource& mestre);

  // The object named `nome`; null when there is none.
  dataset::Query* Consulta(const QString& nome) const;
  ui::DataSource* Fonte(const QString& nome) const;
  PipelineRelatorio* Pipeline(const QString& nome) const;
  std::vector<PipelineRelatorio*> Pipelines() const;

  // Takes the object named `nome` off the screen and frees it; nothing when
  // there is none.
  void Descarta(const QString& nome);

 private:
  class Ligacao;
  void VerificaNovo(const QString& nome) const;

  std::map<QString, std::unique_ptr<dataset::Query>> consultas_;
  std::map<QString, std::unique_ptr<ui::DataSource>> fontes_;
  std::map<QString, std::unique_ptr<PipelineRelatorio>> pipelines_;
  // By the name of the detail query.
  std::map<QString, std::unique_ptr<Ligacao>> ligacoes_;
};

}  // namespace duvka::exportorder
