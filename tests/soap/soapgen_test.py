"""The message declaration generator refuses faulty declarations with the file and line."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else "soapgen.py"

HEAD = "module Teste\n"
PESSOA = "type Pessoa@Test.Pessoas\n  Nome string optional nillable\n"
# Two types of one XML name and namespace (lines 4 to 7 after HEAD and PESSOA).
TWINS = ("type Dados@Test.Carga class Dados element none\n  Codigo short\n"
         "type Dados@Test.Carga class Dados2 element none\n  Codigo unsignedByte\n")


class DeclarationErrors(unittest.TestCase):
    def generate(self, text):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Teste.soap")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(text)
            run = subprocess.run([sys.executable, GENERATOR, "--output", folder, path],
                                 capture_output=True, text=True)
            files = sorted(os.listdir(folder))
        return run, files

    def test_faults_are_reported_with_their_line(self):
        base = HEAD + PESSOA  # lines 1 to 3
        cases = [
            (base + "type Envio@Test.Carga\n  Quem Pessoa@Test.Carga optional\n", 5, "is not declared"),
            (base + "type Pessoa@Test.Pessoas\n  Outro int\n", 4, "declared twice"),
            (base + "type Envio@Test.Carga\n  Quem Pessoa optional\n", 5, "needs its namespace"),
            (base + "type Envio@Test.Carga\n  Quem string opcional\n", 5, "unknown flag"),
            (base + "type Envio@Test.Carga\n  Quem string optional item x\n", 5, "not an array"),
            (base + "enum Sexo@Test.Enum\n  \"M\"\n  \"M\"\n", 4, "occurs twice"),
            (base + "array ArrayOfPessoa@Test.Pessoas of Pessoa@Test.Outro\n", 4, "is not declared"),
            (base + "type Envio@Test.Carga class Envio element EnvioElemento\n  Envio string\n", 5, "bears the name of its class"),
            (PESSOA, 1, "must begin with its module line"),
            (base + "type Par@Test.Carga class ParA element none\ntype Par@Test.Carga class ParB element none\n"
             "type Envio@Test.Carga\n  Par Par@Test.Carga optional\n", 7, "names twins"),
            (base + "element Pessoa@Test.Pessoas class PessoaElemento\n", 4, "has its element class already"),
            (base + TWINS + "element Dados@Test.Carga class DadosElemento\n"
             "element Dados@Test.Carga class OutroElemento\n", 9, "has its element class already"),
            (base + TWINS + "port IP@port guid 1\n  operation Ler returns element Dados2@Test.Carga\n",
             9, "has no element class"),
            (base + "scalar Valor@Test.Carga of decimal\n", 4, "named scalars of decimal are not supported"),
        ]
        for text, line, message in cases:
            run, files = self.generate(text)
            with self.subTest(message=message):
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"Teste.soap:{line}:", run.stderr)
                self.assertIn(message, run.stderr)
                self.assertEqual(files, ["Teste.soap"])

    def test_twins_elements_and_scalars_are_registered_in_file_order(self):
        text = (HEAD + TWINS + "element Dados@Test.Carga class DadosResposta\n"
                "type Envio@Test.Carga class Envio element none\n"
                "  Primeiro Dados@Test.Carga optional\n  Segundo Dados2@Test.Carga optional\n"
                "scalar Texto@Test.Carga of string\n"
                "port IP@port guid 1\n  operation Ler returns element Dados@Test.Carga\n")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Teste.soap")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(text)
            run = subprocess.run([sys.executable, GENERATOR, "--output", folder, path], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(folder, "Teste.cpp"), encoding="utf-8") as stream:
                source = stream.read()
            with open(os.path.join(folder, "Teste.h"), encoding="utf-8") as stream:
                header = stream.read()
        registrations = re.findall(r'TypeRegistration::(\w+), [^"]*"(\w+)", "(\w*)"', source)
        self.assertEqual(registrations, [("XSClass", "Dados", ""), ("XSClass", "Dados2", "Dados"),
                                         ("XSClass", "DadosResposta", "Dados"), ("XSClass", "Envio", ""),
                                         ("XSInfo", "Texto", "")])
        self.assertIn("::duvka::services::Teste::Dados* Primeiro() const", header)
        self.assertIn("::duvka::services::Teste::Dados2* Segundo() const", header)
        self.assertIn("std::int16_t FCodigo{};", header)
        self.assertIn("std::uint8_t FCodigo{};", header)
        self.assertIn("virtual ::duvka::services::Teste::DadosResposta* Ler() = 0;", header)

    def test_a_sound_module_gives_header_source_and_type_sources(self):
        run, files = self.generate(HEAD + PESSOA)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(files, ["Teste.cpp", "Teste.h", "Teste.soap", "TesteTypes1.cpp"])


if __name__ == "__main__":
    unittest.main()
