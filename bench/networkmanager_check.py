#!/usr/bin/python3
"""What one connection check costs with NetworkManager on the bus: nubo_bench_networkmanager against
the NetworkManager and ModemManager mocks of tests/e2e/networkmanager.py (python3-dbusmock, one
activated gsm connection on a modem), on a private system bus. Prints the benchmark's wall and CPU
time per check, and the method calls that the first check and each further one send, counted by
dbus-monitor on that bus.

Usage: bench/networkmanager_check.py BUILD_DIR"""
import collections
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import networkmanager as mocks  # noqa: E402


def calls(bench, address, checks):
    """Method calls of a run of `checks` checks, by destination, from dbus-monitor."""
    monitor = subprocess.Popen(['dbus-monitor', '--address', address, 'type=method_call'], stdout=subprocess.PIPE,
                               text=True)
    time.sleep(0.5)
    subprocess.run([bench, '--checks=%d' % checks], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    time.sleep(0.5)
    monitor.terminate()
    out, _ = monitor.communicate()
    counts = collections.Counter()
    for line in out.splitlines():
        match = re.match(r'method call .* destination=(\S+) .*member=(\S+)', line)
        if match:
            counts[match.group(1)] += 1
    return counts


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    bench = os.path.realpath(os.path.join(sys.argv[1], 'bench', 'nubo_bench_networkmanager'))
    folder = tempfile.mkdtemp(prefix='nubo-nm-check-')
    bus = mocks.Bus(folder)
    try:
        mocks.start_modem_manager(bus)
        mocks.start_network_manager(bus, 2)
        subprocess.run([bench, '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'], check=True)
        first = calls(bench, bus.address, 1)
        eleven = calls(bench, bus.address, 11)
        print('method calls of the first check (the bus set-up included):',
              ', '.join(f'{name} {n}' for name, n in sorted(first.items())))
        print('method calls of each further check:',
              ', '.join(f'{name} {(eleven[name] - first[name]) / 10:g}' for name in sorted(eleven)))
    finally:
        bus.close()


if __name__ == '__main__':
    main()
