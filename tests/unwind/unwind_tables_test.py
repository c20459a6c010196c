"""Every function of the programs given keeps frame information the unwinder finds.

From -O2 GCC gives a function's cold part left empty a frame description of
zero length at the address where the next function's cold part begins; a
linker that keeps one lookup entry per address may keep the empty one, and
an exception thrown in the next function then ends the program though a
handler encloses the throw. The linker of optimised builds drops zero-length
descriptions: none may share its address with another.
"""
import collections
import re
import subprocess
import sys
import unittest

PROGRAMS = sys.argv[1:]
del sys.argv[1:]

FDE = re.compile(r"FDE cie=\w+ pc=([0-9a-f]+)\.\.([0-9a-f]+)")


def hidden_descriptions(program):
    """The addresses where a zero-length description shares its start with another."""
    frames = subprocess.run(["readelf", "--debug-dump=frames", program],
                            check=True, capture_output=True, text=True).stdout
    lengths = collections.defaultdict(list)
    for match in FDE.finditer(frames):
        start, end = int(match[1], 16), int(match[2], 16)
        lengths[start].append(end - start)
    return [hex(start) for start, found in lengths.items() if 0 in found and len(found) > 1]


class UnwindTables(unittest.TestCase):
    def test_no_zero_length_description_hides_another(self):
        self.assertTrue(PROGRAMS)
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.assertEqual(hidden_descriptions(program), [])


if __name__ == "__main__":
    unittest.main()
