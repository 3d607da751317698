#!/usr/bin/python3
"""How long nubo-sim --live takes from its start to the window being shown, with no system bus, with
a system bus that has no NetworkManager on it, and with NetworkManager and ModemManager mocks
(python3-dbusmock) on it: 20 runs each, medians. Give several nubo-sim builds to compare them.

Usage: bench/networkmanager_startup.py NUBO_SIM [NUBO_SIM...]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import networkmanager as mocks  # noqa: E402

RUNS = 20


def shown_after_ms(sim, config):
    start = time.monotonic()
    # Line-buffered, so that the trace line arrives when it is written.
    process = subprocess.Popen(['stdbuf', '-oL', sim, '--live', '--seconds', '1'], stdout=subprocess.PIPE, text=True,
                               env=dict(os.environ, XDG_CONFIG_HOME=config, NUBO_LINKS=''))
    shown = None
    for line in process.stdout:
        if shown is None and line.rstrip().endswith('window show'):
            shown = (time.monotonic() - start) * 1000
    process.wait()
    return shown


def measure(label, sims, config):
    for sim in sims:
        values = [shown_after_ms(sim, config) for _ in range(RUNS)]
        print(f'{label:48s} {sim}: median {statistics.median(values):.1f} ms '
              f'(min {min(values):.1f}, max {max(values):.1f})')


def main():
    sims = sys.argv[1:]
    if not sims:
        raise SystemExit(__doc__)
    folder = tempfile.mkdtemp(prefix='nubo-nm-bench-')
    config = os.path.join(folder, 'config')
    os.environ['DBUS_SYSTEM_BUS_ADDRESS'] = 'unix:path=' + os.path.join(folder, 'no-bus')
    measure('no system bus', sims, config)
    bus = mocks.Bus(folder)
    try:
        measure('a system bus without NetworkManager', sims, config)
        mocks.start_modem_manager(bus)
        mocks.start_network_manager(bus, 2)
        measure('NetworkManager and ModemManager on the bus', sims, config)
    finally:
        bus.close()


if __name__ == '__main__':
    main()
