"""The message declaration generator refuses faulty declarations with the file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else "soapgen.py"

HEAD = "module Teste\n"
PESSOA = "type Pessoa@Test.Pessoas\n  Nome string optional nillable\n"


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
        ]
        for text, line, message in cases:
            run, files = self.generate(text)
            with self.subTest(message=message):
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"Teste.soap:{line}:", run.stderr)
                self.assertIn(message, run.stderr)
                self.assertEqual(files, ["Teste.soap"])

    def test_a_sound_module_gives_header_source_and_type_sources(self):
        run, files = self.generate(HEAD + PESSOA)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(files, ["Teste.cpp", "Teste.h", "Teste.soap", "TesteTypes1.cpp"])


if __name__ == "__main__":
    unittest.main()
