#pragma once
// What a short-template print does to the database before it prints: the
// check that the orders under key 0 of DUVKA.CLAUSULA_IN hold products, and
// the stamping of the document on the production batches of those orders.
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"

namespace duvka::layouts::short_template {

// COMESTIVEL of the first row of the products of the listed orders. Without
// any product: "Não há produtos para imprimir!" and a silent abort.
int ChecaProdutosComestiveis(const std::string& tag);

// Stamps the document type and number on every batch of the listed orders
// whose SIF code is the SIF of the order's company; `tag` goes after the
// cursor's SELECT ("" for none). Runs in the host's transaction.
void CarimbaLotes(const hostform::TF_CertificadoInspecao& Form, const std::string& tag);

}  // namespace duvka::layouts::short_template
