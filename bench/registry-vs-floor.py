#!/usr/bin/env python3
"""tardo-macro recorded show / save on user.reg files of 1, 10 and 100 MB,
beside the floor of each: a mapped read of the same file (velquin-floor read:
every byte read once, as a show must read the whole file) and a durable
replace of it (velquin-floor replace: a temporary written, flushed, renamed
over the file and the folder flushed, as a save must do at the least).

Each file is shaped like a Wine prefix's user.reg: many keys with #time lines,
values of every type Wine writes (strings with \\x escapes, str(2), dword, hex
blobs with continuation lines, hex(7), hex(b)), CR LF in one of them, and the
host's key with a recorded macro in the middle. The four programs run in
rounds, each round in a new random order, so that each meets the same load;
times are the medians and the fastest of the rounds (the file in the page
cache), peak memory the process's maximum resident set (GNU time). The
budget, at 10 MB: show within 80 ms, save within 150 ms; the verdict is
printed, and a missed budget does not fail the run.

usage: registry-vs-floor.py TARDO_MACRO VELQUIN_FLOOR [SIZE_MB...]"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from benchrounds import hex_lines, rounds

WORDS = ["Software", "Wine", "Microsoft", "Windows", "CurrentVersion", "Explorer", "Fonts",
         "Replacements", "Control Panel", "Desktop", "AppEvents", "Schemes", "Apps", "Sounds",
         "Direct3D", "DllOverrides", "Internet Settings", "Shell Folders", "MRU", "Recent",
         "Printers", "Classes", "Interface", "TypeLib", "Settings", "Options", "History"]
JAPANESE = "\\x30e1\\x30a4\\x30ea\\x30aa \\x30b4\\x30b7\\x30c3\\x30af \\x6587\\x5b57"
RUNS = 7


def value_lines(rng, n):
    name = "%s%d" % (rng.choice(WORDS).replace(" ", ""), n)
    kind = rng.randrange(10)
    if n == 0 and kind < 2:
        return ['@="%s"' % rng.choice(WORDS)]
    if kind < 3:
        return ['"%s"="C:\\\\windows\\\\system32\\\\%s.dll"' % (name, rng.choice(WORDS))]
    if kind == 3:
        return ['"%s %s"="%s"' % (name, JAPANESE, JAPANESE)]
    if kind == 4:
        return ['"%s"=str(2):"%%SystemRoot%%\\\\system32\\\\%s"' % (name, rng.choice(WORDS))]
    if kind < 7:
        return ['"%s"=dword:%08x' % (name, rng.randrange(1 << 32))]
    if kind == 7:
        return hex_lines('"%s"=hex:' % name, bytes(rng.randrange(256) for _ in range(rng.randrange(4, 200))))
    if kind == 8:
        text = "%s\0%s\0\0" % (rng.choice(WORDS), rng.choice(WORDS))
        return hex_lines('"%s"=hex(7):' % name, text.encode("utf-16-le"))
    return hex_lines('"%s"=hex(b):' % name, bytes(rng.randrange(256) for _ in range(8)))


def section(rng, n):
    key = "\\\\".join(rng.choice(WORDS) for _ in range(rng.randrange(2, 6))) + "\\\\K%d" % n
    lines = ["", "[%s] %d" % (key, 1700000000 + n), "#time=1d%014x" % rng.randrange(1 << 56)]
    for v in range(rng.randrange(0, 12)):
        lines += value_lines(rng, v)
    return lines


def host_section(rng):
    # The host's key; the recorded macro is saved into it by the tool.
    return ["", "[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1700000000", "#time=1d9a0b0c0d0e0f0",
            '"Version"=dword:00000003', '"Other"=hex:00,01,02,03']


def macro_text(rng, commands):
    lines = []
    for i in range(commands):
        kind = rng.randrange(3)
        if kind == 0:
            lines.append("cmdid EEID_FILE_NEW")
        elif kind == 1:
            lines.append('input "%s %d"' % (rng.choice(WORDS), i))
        else:
            lines.append('put "%s"' % rng.choice("abcxyz"))
    return ("\n".join(lines) + "\n").encode()


def make_user_reg(path, size, eol):
    rng = random.Random(size)
    parts = [eol.join(["WINE REGISTRY Version 2", ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000",
                       "", "#arch=win64"]) + eol]
    written, n, host = len(parts[0]), 0, False
    while written < size:
        if not host and written >= size // 2:
            lines, host = host_section(rng), True
        else:
            lines, n = section(rng, n), n + 1
        text = eol.join(lines) + eol
        parts.append(text)
        written += len(text)
    if not host:
        parts.append(eol.join(host_section(rng)) + eol)
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write("".join(parts))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    floor = os.path.abspath(sys.argv[2])
    sizes = [int(s) for s in sys.argv[3:]] or [1, 10, 100]
    ok = True
    print("load average before: %.1f %.1f %.1f (%d processors)" % (os.getloadavg() + (os.cpu_count(),)))
    with tempfile.TemporaryDirectory(prefix="velquin-regbench-") as folder:
        print("%-10s %13s %13s %13s %13s %9s %9s %10s %10s" % (
            "user.reg", "read ms", "show ms", "replace ms", "save ms", "show/read", "save/repl",
            "show peak", "save peak"))
        for mb in sizes:
            for eol in ["\n", "\r\n"] if mb == 10 else ["\n"]:
                original = os.path.join(folder, "original.reg")
                make_user_reg(original, mb * 1000 * 1000, eol)
                size = os.path.getsize(original)
                work = os.path.join(folder, "user.reg")
                env = dict(os.environ, VELQUIN_REGISTRY=work, LC_ALL="C.UTF-8")
                env.pop("WINEPREFIX", None)

                def fresh():
                    # The copy was last written an hour ago, as Wine leaves a
                    # user.reg: a file changed within the last moments is read
                    # twice by a save, since its times cannot prove it
                    # unchanged.
                    shutil.copyfile(original, work)
                    hour_ago = time.time() - 3600
                    os.utime(work, (hour_ago, hour_ago))

                # The file holds a recorded macro of 2000 commands, and the
                # save writes another one, so that the file changes.
                macro = os.path.join(folder, "macro.txt")
                rng = random.Random(mb)
                with open(macro, "wb") as out:
                    out.write(macro_text(rng, 2000))
                shutil.copyfile(original, work)
                subprocess.run([tool, "recorded", "save", macro], env=env, check=True)
                shutil.copyfile(work, original)
                with open(macro, "wb") as out:
                    out.write(macro_text(rng, 2000))
                times, peaks = rounds([
                    ("read", [floor, "read", work], None, fresh),
                    ("show", [tool, "recorded", "show"], env, fresh),
                    ("replace", [floor, "replace", work], None, fresh),
                    ("save", [tool, "recorded", "save", macro], env, fresh),
                ], RUNS, peak=True)
                med = {name: statistics.median(values) for name, values in times.items()}
                fast = {name: min(values) for name, values in times.items()}
                label = "%d MB%s" % (mb, " CRLF" if eol == "\r\n" else "")
                print("%-10s %13s %13s %13s %13s %8.1fx %8.1fx %6.1f MiB %6.1f MiB" % (
                    label, *["%.1f (%.1f)" % (med[n] * 1e3, fast[n] * 1e3) for n in ("read", "show", "replace", "save")],
                    med["show"] / med["read"], med["save"] / med["replace"], peaks["show"] / 1024, peaks["save"] / 1024))
                if mb == 10:
                    for what, budget in (("show", 0.080), ("save", 0.150)):
                        if med[what] > budget:
                            print("  budget missed: %s at 10 MB takes %.1f ms (budget %.0f ms)"
                                  % (what, med[what] * 1e3, budget * 1e3))
                            ok = False
    print("load average after: %.1f %.1f %.1f" % os.getloadavg())
    print("medians of %d interleaved rounds, the fastest in brackets" % RUNS)
    # The verdict is printed, as the other benchmarks print theirs; a missed
    # budget does not fail `make bench`.
    print("budget (10 MB: show within 80 ms, save within 150 ms):", "met" if ok else "MISSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
