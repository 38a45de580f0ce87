"""What the whole-process benchmarks share: the timing loop, and the hex
lists of Wine's registry text that the two registry benchmarks write.

Each case is a program run: a name, its command line, its environment (None
for this process's own) and a function to call before each run (None for
none). rounds() runs every case once a round and gives each name's times in
seconds and, when asked, its peak memory."""

import os
import random
import subprocess
import sys
import tempfile
import time

TIME = "/usr/bin/time"


def run(argv, env=None, output=None):
    """Runs argv once and gives its time in seconds. Its standard output goes
    to the file `output` (written anew, counted in the time), or nowhere. The
    benchmark stops when the program fails."""
    start = time.perf_counter()
    if output:
        with open(output, "wb") as out:
            result = subprocess.run(argv, env=env or os.environ, stdout=out)
    else:
        result = subprocess.run(argv, env=env or os.environ, stdout=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit("failed: %s" % " ".join(argv))
    return seconds


def run_with_peak(argv, env=None):
    """Runs argv once under GNU time and gives its time in seconds and its
    peak resident memory in KiB. GNU time starts the command from a small
    process of its own, so the peak is the command's alone (a child of this
    script would count the script's memory too)."""
    with tempfile.NamedTemporaryFile(prefix="velquin-bench-rss-") as rss:
        seconds = run([TIME, "-f", "%M", "-o", rss.name] + argv, env)
        return seconds, int(open(rss.name).read().split()[-1])


def rounds(cases, count, shuffle=True, warm_up=False, peak=False, output=None):
    """Runs each (name, argv, env, prepare) case `count` times, once a round.
    With `shuffle` every round takes the cases in a new random order, so that
    each meets the same load; without it they run in the order given. With
    `warm_up` a first round warms the caches and is not counted. With `peak`
    the runs go through GNU time. With `output` each run writes its standard
    output to that file. The result is each name's times and each name's
    peak memory in KiB (0 without `peak`)."""
    times = {name: [] for name, _, _, _ in cases}
    peaks = {name: 0 for name, _, _, _ in cases}
    order = list(cases)
    for round_number in range(count + 1 if warm_up else count):
        if shuffle:
            random.shuffle(order)
        for name, argv, env, prepare in order:
            if prepare:
                prepare()
            if peak:
                seconds, rss = run_with_peak(argv, env)
                peaks[name] = max(peaks[name], rss)
            else:
                seconds = run(argv, env, output)
            if not warm_up or round_number > 0:
                times[name].append(seconds)
    return times, peaks


def hex_lines(prefix, data):
    """Gives the lines of a hex list that starts with `prefix`, wrapped as
    Wine wraps one: "\\" at about column 80, and two blanks before the next
    line."""
    line, lines = prefix, []
    for i, b in enumerate(data):
        line += "%02x" % b
        if i + 1 < len(data):
            line += ","
            if len(line) > 76:
                lines.append(line + "\\")
                line = "  "
    lines.append(line)
    return lines
