/*
 * Turns text lines into the bytes of an exchange file and back. Writing gathers the whole output
 * in memory, converts it to single bytes, puts it in a temporary file beside the target and then
 * renames that file. Reading takes the whole file, picks a decoder by its first bytes and cuts the
 * result into lines. Both directions go through UTF-32, so conversion works on whole characters.
 * The steps on the temporary file hand back error numbers, which GravarLinhas turns into
 * ErroBoleto.
 */
#include "bankslip/ArquivoTexto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bankslip/Erros.h"
#include "bankslip/Utf8.h"

namespace duvka::bankslip {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kFaixa80{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80 to 0x9F a byte equals its Unicode value. Inside, 0x80 gives U+20AC, while 0x81 has
// a zero entry and gives U+FFFD.
char32_t DeCodePage(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t c = kFaixa80[byte - 0x80];
  return c == 0 ? char32_t{0xFFFD} : c;
}

// The zero entries of the table can't match here, since U+0000 has already returned as itself.
char ParaByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kFaixa80.size(); ++i) {
    if (kFaixa80[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// A last odd byte is dropped, and a surrogate without its partner becomes U+FFFD.
std::u32string Utf16(std::string_view bytes, bool bigEndian) {
  std::u32string texto;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    const char32_t unidade = bigEndian ? (a << 8 | b) : (b << 8 | a);
    const bool alto = unidade >= 0xD800 && unidade <= 0xDBFF;
    if (alto && i + 3 < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[i + 2]);
      const auto d = static_cast<unsigned char>(bytes[i + 3]);
      const char32_t baixo = bigEndian ? (c << 8 | d) : (d << 8 | c);
      if (baixo >= 0xDC00 && baixo <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step of 2 skips the low
        // half, which would otherwise be read again as a lone surrogate.
        texto += 0x10000 + ((unidade - 0xD800) << 10) + (baixo - 0xDC00);
        i += 2;
        continue;
      }
    }
    texto += (unidade >= 0xD800 && unidade <= 0xDFFF) ? char32_t{0xFFFD} : unidade;
  }
  return texto;
}

std::u32string Decodificar(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return DecodificarUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return Utf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16(bytes.substr(2), true);
  std::u32string texto;
  texto.reserve(bytes.size());
  for (const char byte : bytes) texto += DeCodePage(static_cast<unsigned char>(byte));
  return texto;
}

[[noreturn]] void FalhaGravacao(const std::string& nomeArquivo, int erro) {
  throw ErroBoleto(Formatar("Não foi possível gravar o arquivo %s: %s", {nomeArquivo, std::strerror(erro)}));
}

// The file descriptor closes and the temporary file goes unless it was kept.
class ArquivoTemporario {
 public:
  explicit ArquivoTemporario(const std::string& nomeArquivo) : modelo_(nomeArquivo + ".XXXXXX") {
    // mkstemp writes the chosen name over the X's, so modelo_ holds the real path from here on.
    fd_ = ::mkstemp(modelo_.data());
    if (fd_ < 0) FalhaGravacao(nomeArquivo, errno);
    // The mask can only be read by setting it, hence the second call that puts it back. mkstemp
    // opens the file for its owner alone; with mask 022 it ends up as 0644.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd_, 0666 & ~mascara);
  }
  ~ArquivoTemporario() {
    if (fd_ >= 0) ::close(fd_);
    if (!mantido_) ::unlink(modelo_.c_str());
  }
  ArquivoTemporario(const ArquivoTemporario&) = delete;
  ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

  // 0 on success, else the error number.
  int Escrever(std::string_view dados) {
    // write may take only part of the data, so the loop goes on with the rest; an interrupted call
    // is repeated.
    while (!dados.empty()) {
      const ssize_t escrito = ::write(fd_, dados.data(), dados.size());
      if (escrito < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      dados.remove_prefix(static_cast<std::size_t>(escrito));
    }
    return 0;
  }

  // Closes the file and gives it the final name; 0 or the error number.
  int Renomear(const std::string& nomeArquivo) {
    const int fd = fd_;
    fd_ = -1;
    // The contents are flushed before the rename, so the final name doesn't come to stand for data
    // still unwritten.
    if (::fsync(fd) != 0 || ::close(fd) != 0) return errno;
    if (::rename(modelo_.c_str(), nomeArquivo.c_str()) != 0) return errno;
    mantido_ = true;
    return 0;
  }

 private:
  std::string modelo_;
  int fd_ = -1;
  bool mantido_ = false;
};

}  // namespace

// One byte per character keeps fixed columns in place: "ç" is two bytes in UTF-8 but one here.
std::string ParaCodePage(std::string_view texto) {
  std::string bytes;
  for (const char32_t c : DecodificarUtf8(texto)) bytes += ParaByte(c);
  return bytes;
}

// "a\r\nb\n\nc" gives "a", "b", "" and "c". A terminator at the very end adds no empty line.
LinhasTexto LinhasDeBytes(std::string_view bytes) {
  const std::u32string texto = Decodificar(bytes);
  LinhasTexto linhas;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != U'\r' && texto[i] != U'\n') continue;
    linhas.push_back(CodificarUtf8(std::u32string_view(texto).substr(inicio, i - inicio)));
    if (texto[i] == U'\r' && i + 1 < texto.size() && texto[i + 1] == U'\n') ++i;
    inicio = i + 1;
  }
  if (inicio < texto.size()) linhas.push_back(CodificarUtf8(std::u32string_view(texto).substr(inicio)));
  return linhas;
}

void GravarLinhas(const std::string& nomeArquivo, const LinhasTexto& linhas) {
  std::string bytes;
  for (const std::string& linha : linhas) {
    bytes += ParaCodePage(linha);
    bytes += "\r\n";
  }
  ArquivoTemporario temporario(nomeArquivo);
  // If either step fails, the throw below unwinds `temporario`, whose destructor removes the
  // temporary file.
  int erro = temporario.Escrever(bytes);
  if (erro == 0) erro = temporario.Renomear(nomeArquivo);
  if (erro != 0) FalhaGravacao(nomeArquivo, erro);
}

LinhasTexto LerLinhas(const std::string& nomeArquivo) {
  std::ifstream arquivo(nomeArquivo, std::ios::binary);
  std::ostringstream bytes;
  const bool regular = std::filesystem::is_regular_file(nomeArquivo);
  // An empty file is no error: inserting nothing marks only `bytes` as failed, and the result is
  // no lines.
  if (regular && arquivo) bytes << arquivo.rdbuf();
  if (!regular || !arquivo || arquivo.bad()) throw ErroBoleto(Formatar("Não foi possível ler o arquivo %s", {nomeArquivo}));
  return LinhasDeBytes(bytes.str());
}

}  // namespace duvka::bankslip
