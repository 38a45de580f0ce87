#!/usr/bin/env python3
"""tardo-macro recorded save / show through a running Wine server, beside one
`wine reg import` of the same value (the least a save through Wine must do)
and one `wine reg export` of the key, in the same run.

A scratch prefix is made (8 to 15 s the first time), its server kept running
with `wineserver -p`, and the four commands are run in turn, RUNS times
each, so that a busy machine slows them alike; the times are medians. The
goal: a save and a show each within 1.1 times one `wine reg import`. The
verdict is printed; a missed goal does not fail the run. Without Wine the
benchmark says so and ends.

usage: wine-save-vs-import.py TARDO_MACRO [COMMANDS]"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

from benchrounds import hex_lines, rounds

RUNS = 9
KEY = "HKCU\\Software\\EmSoft\\EmEditor v3\\Common"


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def reg_file(image):
    # The file is written as the tool writes it: UTF-16LE with a byte order
    # mark, CR LF, and hex lists wrapped with "\" continuations.
    lines = hex_lines('"QuickMacro"=hex:', image)
    text = ("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditor v3\\Common]\r\n"
            + "\r\n".join(lines) + "\r\n\r\n")
    return b"\xff\xfe" + text.encode("utf-16-le")


def macro_text(rng, commands):
    lines = ["start"]
    for i in range(commands):
        kind = rng.randrange(3)
        if kind == 0:
            lines.append("cmdid EEID_FILE_NEW")
        elif kind == 1:
            lines.append('input "text %d"' % i)
        else:
            lines.append('put "%s"' % rng.choice("abcxyz"))
    return ("\n".join(lines) + "\n").encode()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    commands = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    wine = shutil.which("wine") or shutil.which("wine64")
    server = shutil.which("wineserver") or ("/usr/lib/wine/wineserver" if os.path.exists("/usr/lib/wine/wineserver")
                                            else None)
    if not wine or not server:
        print("wine save vs import: Wine is not installed; skipped")
        return 0
    with tempfile.TemporaryDirectory(prefix="velquin-winebench-") as folder:
        prefix = os.path.join(folder, "prefix")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "VELQUIN_", "DISPLAY"))}
        env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C.UTF-8")
        subprocess.run([wine, "reg", "query", "HKCU\\Software"], env=env, check=True, stdout=subprocess.DEVNULL)
        subprocess.run([server, "-w"], env=env, check=True)
        subprocess.run([server, "-p", "600"], env=env, check=True)
        try:
            macro = os.path.join(folder, "macro.txt")
            with open(macro, "wb") as out:
                out.write(macro_text(random.Random(commands), commands))
            eq3 = os.path.join(folder, "macro.eq3")
            subprocess.run([tool, "encode", macro, "-o", eq3], env=env, check=True)
            with open(eq3, "rb") as f:
                image = f.read()[4:]
            floor = os.path.join(folder, "floor.reg")
            with open(floor, "wb") as out:
                out.write(reg_file(image))
            exported = os.path.join(folder, "exported.reg")
            # The first round warms the caches; it is not counted.
            runs = [
                ("wine reg import", [wine, "reg", "import", windows_path(floor)], env, None),
                ("recorded save", [tool, "recorded", "save", macro], env, None),
                ("wine reg export", [wine, "reg", "export", KEY, windows_path(exported), "/y"], env, None),
                ("recorded show", [tool, "recorded", "show"], env, None),
            ]
            times, _ = rounds(runs, RUNS, shuffle=False, warm_up=True)
        finally:
            subprocess.run([server, "-k"], env=env)
            subprocess.run([server, "-w"], env=env)
    median = {name: statistics.median(t) for name, t in times.items()}
    floor_s = median["wine reg import"]
    print("through a running Wine server, %d bytes of QuickMacro (%d commands), median of %d:"
          % (len(image), commands, RUNS))
    for name, _, _, _ in runs:
        print("  %-16s %7.1f ms  %5.2fx wine reg import" % (name, median[name] * 1e3, median[name] / floor_s))
    ok = median["recorded save"] <= 1.1 * floor_s and median["recorded show"] <= 1.1 * floor_s
    print("goal (save and show each within 1.1x one wine reg import): save %.2fx, show %.2fx:"
          % (median["recorded save"] / floor_s, median["recorded show"] / floor_s), "met" if ok else "MISSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
