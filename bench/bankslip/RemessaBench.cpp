// Writing the remittance file of a batch of 100,000 slips, in each layout:
// lines written per second, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bankslip/Cobranca.h"
#include "bankslip/banks/Bancos.h"
#include "platform/dataset/DateTime.h"

namespace {

using namespace duvka::bankslip;

constexpr int kTitulos = 100'000;

// The slips differ only in their two numbers and their amount: slip i is worth 10,000 + i
// centavos, from 100.00 for the first to 1,099.99 for i = 99,999.
void Preencher(TbsCobranca& cobranca, const std::string& banco) {
  for (int i = 0; i < kTitulos; ++i) {
    TbsTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.Cedente.Nome = "Exportadora Duvka Ltda";
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "56789";
    t.Sacado.Nome = "José da Conceição";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Cidade = "Curitiba";
    t.NossoNumero = std::to_string(i);
    t.SeuNumero = "SN" + std::to_string(i);
    t.DataVencimento = duvka::dataset::EncodeDate(2030, 1, 1);
    t.ValorDocumento = Moeda::DeCentavos(10'000 + i);
    cobranca.Titulos.Add(t);
  }
}

double PicoMemoriaMiB() {
  // Linux gives ru_maxrss in KiB, hence the division by 1024. It is the highest value since the
  // process began, so a later benchmark of the same run reports at least the peak of an earlier
  // one.
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void Remessa(benchmark::State& state, const std::string& banco, TLayoutArquivo layout, int linhasPorTitulo,
             int linhasFixas) {
  RegistrarBancos();
  TbsCobranca cobranca;
  // Filled before the timed loop, so that the rate covers GerarRemessa alone.
  Preencher(cobranca, banco);
  cobranca.LayoutArquivo = layout;
  // The process id in the name keeps two runs at once from writing the same file.
  const std::filesystem::path arquivo =
      std::filesystem::temp_directory_path() / ("duvka-remessa-" + std::to_string(::getpid()) + ".txt");
  cobranca.NomeArquivo = arquivo.string();
  for (auto _ : state) benchmark::DoNotOptimize(cobranca.GerarRemessa());
  std::filesystem::remove(arquivo);
  // Computed from the arguments, not counted in the file: 100,000 * 1 + 2 = 100,002 lines for bank
  // 341 and 100,000 * 2 + 4 = 200,004 for bank 104.
  const double linhas = static_cast<double>(kTitulos) * linhasPorTitulo + linhasFixas;
  state.counters["linhas/s"] = benchmark::Counter(linhas, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pico MiB"] = PicoMemoriaMiB();
}

BENCHMARK_CAPTURE(Remessa, banco341_400, std::string("341"), TLayoutArquivo::laCNAB400, 1, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Remessa, banco104_240, std::string("104"), TLayoutArquivo::laCNAB240, 2, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
