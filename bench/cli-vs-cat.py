#!/usr/bin/env python3
"""tardo-macro on the largest macros, each whole process beside cat of the
same input: the least a program that reads the file and writes its output
costs (starting a process, reading, writing).

The macros are the largest the program opens (about 65535 bytes as *.eq3):
16,382 typed characters (put), cmdid commands in runs of 16, and input
lines of 1,000 characters. The commands run in rounds, each round in a new
random order, so that each meets the same load; times are the medians and
the fastest of the rounds.

usage: cli-vs-cat.py TARDO_MACRO"""

import os
import statistics
import subprocess
import sys
import tempfile

from benchrounds import rounds

RUNS = 15
NAMES = ["EEID_FILE_NEW", "EEID_FILE_OPEN", "EEID_EDIT_FIND", "EEID_GREP", "EEID_EDIT_REPEAT"]


def macros():
    puts = ['put "%s"' % chr(ord("a") + i % 26) for i in range(16382)]
    cmdids = ["cmdid %s" % NAMES[(i // 16) % len(NAMES)] for i in range(16382)]
    text = "クイックマクロの記録 quick macro \\\"text\\\" "
    inputs = ['input "%s"' % (text * 40)[: 1000 + 40] for _ in range(32)]
    return {"puts": puts, "cmdid runs": cmdids, "long inputs": inputs}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    print("load average before: %.1f %.1f %.1f (%d processors)" % (os.getloadavg() + (os.cpu_count(),)))
    with tempfile.TemporaryDirectory(prefix="velquin-clibench-") as folder:
        out = os.path.join(folder, "out")
        cases = []
        for kind, lines in macros().items():
            stem = os.path.join(folder, kind.replace(" ", "-"))
            with open(stem + ".txt", "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            subprocess.run([tool, "encode", "-o", stem + ".eq3", stem + ".txt"], check=True)
            size = os.path.getsize(stem + ".eq3")
            cases += [
                ("%s: decode (%d bytes)" % (kind, size), [tool, "decode", stem + ".eq3"], stem + ".eq3"),
                ("%s: encode" % kind, [tool, "encode", stem + ".txt"], stem + ".txt"),
                ("%s: check" % kind, [tool, "check", stem + ".txt"], stem + ".txt"),
                ("%s: convert put-to-input" % kind, [tool, "convert", "put-to-input", stem + ".txt"], stem + ".txt"),
                ("%s: export plugin" % kind, [tool, "export", "--target=plugin", stem + ".txt"], stem + ".txt"),
            ]
        runs = [(name, argv, None, None) for name, argv, _ in cases]
        sources = sorted({source for _, _, source in cases})
        runs += [("cat " + os.path.basename(source), ["cat", source], None, None) for source in sources]
        times, _ = rounds(runs, RUNS, output=out)
    med = {name: statistics.median(values) * 1e3 for name, values in times.items()}
    fast = {name: min(values) * 1e3 for name, values in times.items()}
    print("%-44s %10s %10s %10s %8s" % ("case", "median ms", "fastest", "cat ms", "ratio"))
    for name, argv, source in cases:
        base = "cat " + os.path.basename(source)
        print("%-44s %10.2f %10.2f %10.2f %7.2fx" % (name, med[name], fast[name], med[base], med[name] / med[base]))
    print("load average after: %.1f %.1f %.1f" % os.getloadavg())
    print("medians of %d interleaved rounds" % RUNS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
