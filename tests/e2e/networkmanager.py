#!/usr/bin/python3
"""nubo-sim --live against NetworkManager and ModemManager mocks (python3-dbusmock) on a private
system bus, with a TUN device in a private network namespace as the connection's IP interface.

Usage: networkmanager.py NUBO_SIM NUBO_TRAFFIC. Needs root (namespace, TUN); exits 77 to skip."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
NM = 'org.freedesktop.NetworkManager'
NM_PATH = '/org/freedesktop/NetworkManager'
MOCK = 'org.freedesktop.DBus.Mock'
DEVICE = NM_PATH + '/Devices/0'
BASE_DEVICE = NM_PATH + '/Devices/1'
TUNNEL_DEVICE = NM_PATH + '/Devices/2'
MODEM = '/org/freedesktop/ModemManager1/Modem/0'
BEARER = '/org/freedesktop/ModemManager1/Bearer/0'
LINK = 'nubo0'
LOCAL, PEER = '10.78.0.1', '10.78.0.2'

failures = []


def check(condition, what, detail=''):
    if not condition:
        failures.append(what + ('\n' + detail if detail else ''))


class Bus:
    """A dbus-daemon of our own as the system bus, with its mocks."""

    def __init__(self, folder):
        self.folder = folder
        config = os.path.join(folder, 'bus.conf')
        with open(config, 'w') as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"'
                    ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    '<busconfig><type>system</type>'
                    f'<listen>unix:path={folder}/system_bus_socket</listen><auth>EXTERNAL</auth>'
                    '<policy context="default"><allow user="*"/><allow own="*"/>'
                    '<allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>'
                    '<allow receive_sender="*"/></policy></busconfig>\n')
        self.daemon = subprocess.Popen(['dbus-daemon', '--config-file=' + config, '--nofork', '--print-address'],
                                       stdout=subprocess.PIPE, text=True)
        self.address = self.daemon.stdout.readline().strip()
        os.environ['DBUS_SYSTEM_BUS_ADDRESS'] = self.address
        import dbus
        self.dbus = dbus
        self.bus = dbus.bus.BusConnection(self.address)
        self.mocks = {}

    def start_mock(self, name, args):
        log = os.path.join(self.folder, name + '.log')
        process = subprocess.Popen([sys.executable, '-m', 'dbusmock', '--system', '-l', log] + args,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        bus_name = args[-3] if args[0] != '--template' else NM
        while not self.bus.name_has_owner(bus_name):
            if process.poll() is not None:
                raise SystemExit('dbusmock ended: ' + ' '.join(args))
            time.sleep(0.05)
        self.mocks[name] = process
        return process

    def stop_mock(self, name):
        process = self.mocks.pop(name)
        process.terminate()
        process.wait()

    def mock(self, service, path):
        return self.dbus.Interface(self.bus.get_object(service, path), MOCK)

    def close(self):
        for process in self.mocks.values():
            process.terminate()
            process.wait()
        self.daemon.terminate()
        self.daemon.wait()


def start_network_manager(bus, state):
    """NetworkManager with a modem device, saved connections and the active gsm connection in `state`
    (none when `state` is None)."""
    dbus = bus.dbus
    bus.start_mock('nm', ['--template', 'networkmanager'])
    nm = bus.mock(NM, NM_PATH)
    nm.AddObject(DEVICE, NM + '.Device',
                 {'Interface': 'cdc-wdm0', 'IpInterface': '', 'Udi': MODEM, 'DeviceType': dbus.UInt32(8),
                  'State': dbus.UInt32(40), 'StateReason': (dbus.UInt32(40), dbus.UInt32(0)),
                  'ActiveConnection': dbus.ObjectPath('/')}, [])
    settings = dbus.Interface(bus.bus.get_object(NM, NM_PATH + '/Settings'), NM + '.Settings')
    saved = {}
    for name, kind in (('Mobile LTE', 'gsm'), ('Wired', '802-3-ethernet'), ('Office VPN', 'vpn')):
        groups = {'connection': dbus.Dictionary({'id': name, 'type': kind}, signature='sv')}
        if kind == 'vpn':
            groups['vpn'] = dbus.Dictionary({'service-type': 'org.freedesktop.NetworkManager.openvpn'}, signature='sv')
        saved[name] = settings.AddConnection(dbus.Dictionary(groups, signature='sa{sv}'))
    if state is None:
        return saved, None
    active = nm.AddActiveConnection([DEVICE], saved['Mobile LTE'], '/', 'gsm0', dbus.UInt32(state))
    if state == 2:
        nm.SetProperty(DEVICE, NM + '.Device', 'IpInterface', LINK)
    return saved, active


def start_modem_manager(bus):
    dbus = bus.dbus
    bus.start_mock('mm', ['org.freedesktop.ModemManager1', '/org/freedesktop/ModemManager1',
                          'org.freedesktop.ModemManager1'])
    mm = bus.mock('org.freedesktop.ModemManager1', '/org/freedesktop/ModemManager1')
    # An LTE modem (MM_MODEM_ACCESS_TECHNOLOGY_LTE) whose bearer gives its own rate.
    mm.AddObject(MODEM, 'org.freedesktop.ModemManager1.Modem',
                 {'Manufacturer': 'Acme', 'Model': 'E3372', 'Bearers': dbus.Array([BEARER], signature='o'),
                  'AccessTechnologies': dbus.UInt32(1 << 14)}, [])
    mm.AddObject(BEARER, 'org.freedesktop.ModemManager1.Bearer',
                 {'Stats': dbus.Dictionary({'downlink-speed': dbus.UInt64(7200000)}, signature='sv')}, [])


def address_data(dbus, address):
    return dbus.Array([dbus.Dictionary({'address': address, 'prefix': dbus.UInt32(32)}, signature='sv')],
                      signature='a{sv}')


def start_vpn(bus, saved):
    """An activating plugin VPN over an Ethernet card; returns the active connection."""
    dbus = bus.dbus
    nm = bus.mock(NM, NM_PATH)
    nm.AddObject(BASE_DEVICE, NM + '.Device',
                 {'Interface': 'enp0s9', 'IpInterface': 'enp0s9', 'Udi': '/sys/devices/pci0000:00/net/enp0s9',
                  'DeviceType': dbus.UInt32(1), 'State': dbus.UInt32(100),
                  'StateReason': (dbus.UInt32(100), dbus.UInt32(0)), 'ActiveConnection': dbus.ObjectPath('/'),
                  'Ip4Config': dbus.ObjectPath(NM_PATH + '/IP4Config/1')}, [])
    nm.AddObject(NM_PATH + '/IP4Config/1', NM + '.IP4Config', {'AddressData': address_data(dbus, '192.0.2.10')}, [])
    active = nm.AddActiveConnection([BASE_DEVICE], saved['Office VPN'], '/', 'vpn0', dbus.UInt32(1))
    connection = bus.mock(NM, active)
    connection.AddProperty(NM + '.Connection.Active', 'Ip4Config', dbus.ObjectPath('/'))
    connection.AddProperties(NM + '.VPN.Connection', {'VpnState': dbus.UInt32(3), 'Banner': ''})
    return active


def vpn_up(bus, active):
    """The plugin reports its tunnel: NetworkManager lists the TUN device and the VPN's addresses."""
    dbus = bus.dbus
    nm = bus.mock(NM, NM_PATH)
    nm.AddObject(NM_PATH + '/IP4Config/2', NM + '.IP4Config', {'AddressData': address_data(dbus, LOCAL)}, [])
    nm.AddObject(NM_PATH + '/IP4Config/3', NM + '.IP4Config', {'AddressData': address_data(dbus, LOCAL)}, [])
    nm.AddObject(TUNNEL_DEVICE, NM + '.Device',
                 {'Interface': LINK, 'IpInterface': LINK, 'Udi': '/sys/devices/virtual/net/' + LINK,
                  'DeviceType': dbus.UInt32(16), 'State': dbus.UInt32(100),
                  'StateReason': (dbus.UInt32(100), dbus.UInt32(0)), 'ActiveConnection': dbus.ObjectPath('/'),
                  'Ip4Config': dbus.ObjectPath(NM_PATH + '/IP4Config/3')}, [])
    devices = [dbus.ObjectPath(p) for p in (DEVICE, BASE_DEVICE, TUNNEL_DEVICE)]
    nm.SetProperty(NM_PATH, NM, 'Devices', dbus.Array(devices, signature='o'))
    nm.SetProperty(active, NM + '.Connection.Active', 'Ip4Config', dbus.ObjectPath(NM_PATH + '/IP4Config/2'))
    nm.SetProperty(active, NM + '.VPN.Connection', 'VpnState', dbus.UInt32(5))
    nm.SetProperty(active, NM + '.Connection.Active', 'State', dbus.UInt32(2))


def link_state(namespace, state):
    subprocess.run(['ip', 'netns', 'exec', namespace, 'ip', 'link', 'set', LINK, state], check=True)


def calls(bus, method):
    nm = bus.mock(NM, NM_PATH)
    return [list(args) for _, name, args in nm.GetCalls() if name == method]


def hang_up(bus, run, namespace, device, active, what):
    """Disconnect (the run's script sends it) deactivates `active`; NetworkManager answers at once
    and takes the link down before the connection goes, and the monitor goes off-line."""
    nm = bus.mock(NM, NM_PATH)
    nm.AddMethod(NM, 'DeactivateConnection', 'o', '', '')
    while not calls(bus, 'DeactivateConnection') and run.process.poll() is None:
        time.sleep(0.1)
    check(calls(bus, 'DeactivateConnection') == [[active]], 'Disconnect deactivates the ' + what,
          str(calls(bus, 'DeactivateConnection')))
    link_state(namespace, 'down')
    nm.RemoveActiveConnection(device, active)
    check(run.wait_for('tray 137 "Nubo 1.5 :: Off-line"'), 'the hang-up ends the ' + what, run.text())


class Run:
    """nubo-sim --live in the namespace; its trace read as it comes."""

    def __init__(self, sim, namespace, folder, seconds, script):
        with open(os.path.join(folder, 'script'), 'w') as f:
            f.write(script)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, 'config'), NUBO_LINKS='')
        self.process = subprocess.Popen(
            ['ip', 'netns', 'exec', namespace, sim, '--live', '--seconds', str(seconds), '--run',
             os.path.join(folder, 'run'), '--ppp', os.path.join(folder, 'ppp'), '--script',
             os.path.join(folder, 'script')], stdout=subprocess.PIPE, text=True, env=env)
        self.lines = []
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self.read)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.rstrip('\n'))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_for(self, text):
        """Waits until a trace line holds `text` (True) or the run ends without one (False)."""
        with self.changed:
            while True:
                if any(text in line for line in self.lines):
                    return True
                if not self.reader.is_alive() and self.process.poll() is not None:
                    return False
                self.changed.wait(0.5)

    def finish(self):
        status = self.process.wait()
        self.reader.join()
        return status

    def text(self):
        return '\n'.join(self.lines)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sim, traffic_helper = sys.argv[1], sys.argv[2]
    if os.geteuid() != 0:
        print('needs root: it makes a network namespace and a TUN device')
        return SKIP
    for tool in ('ip', 'dbus-daemon'):
        if shutil.which(tool) is None:
            print(tool + ' is not installed')
            return SKIP
    try:
        import dbus  # noqa: F401
        import dbusmock  # noqa: F401
    except ImportError:
        print('python3-dbusmock is not installed')
        return SKIP

    folder = tempfile.mkdtemp(prefix='nubo-nm-')
    namespace = 'nubo-nm-%d' % os.getpid()
    subprocess.run(['ip', 'netns', 'add', namespace], check=True)
    bus = None
    traffic = None
    try:
        os.makedirs(os.path.join(folder, 'ppp/peers'))
        with open(os.path.join(folder, 'ppp/peers/e2e-isp'), 'w') as f:
            f.write('noauth\n')
        log = os.path.join(folder, 'nubo.log')
        os.makedirs(os.path.join(folder, 'config/nubo'))
        with open(os.path.join(folder, 'config/nubo/registry.reg'), 'w') as f:
            f.write('REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n"advanced_log"=dword:00000001\n'
                    '"log_file"="%s"\n' % log)
        bus = Bus(folder)
        start_modem_manager(bus)
        saved, active = start_network_manager(bus, 1)
        traffic = subprocess.Popen(['ip', 'netns', 'exec', namespace, traffic_helper, LINK, LOCAL, PEER, '20000',
                                    '60'], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        check(traffic.stdout.readline().strip() == 'ready', 'the TUN device is ready')
        # The modem's interface is down until the connection is up.
        link_state(namespace, 'down')

        # First run: activating, activated, Disconnect, quick dial, a refused dial.
        run = Run(sim, namespace, folder, 13,
                  'start\nat 4000\ncommand 1000\nat 7000\npick 102\ntray right\nat 10000\npick 102\ntray right\n')
        check(run.wait_for('tray 138 "Nubo 1.5 :: Connecting :: Mobile LTE"'), 'an activating connection is connecting',
              run.text())
        if failures:
            return report()
        nm = bus.mock(NM, NM_PATH)
        link_state(namespace, 'up')
        nm.SetProperty(DEVICE, NM + '.Device', 'IpInterface', LINK)
        nm.SetProperty(active, NM + '.Connection.Active', 'State', bus.dbus.UInt32(2))
        check(run.wait_for('tray 139 "Nubo 1.5 :: On-line :: Mobile LTE :: %s"' % LOCAL),
              'an activated connection is on-line with its name and its own address', run.text())
        check(run.wait_for('text 1005 "100% (7 200 000 bps'), "the speed is the modem bearer's rate", run.text())
        hang_up(bus, run, namespace, DEVICE, active, 'active connection')

        check(run.wait_for('[Mobile LTE=102]'), 'quick dial lists the saved gsm connection after the peers',
              run.text())
        while not calls(bus, 'ActivateConnection') and run.process.poll() is None:
            time.sleep(0.1)
        check(calls(bus, 'ActivateConnection') == [[saved['Mobile LTE'], '/', '/']],
              'quick dial activates the saved connection', str(calls(bus, 'ActivateConnection')))
        nm.AddMethod(NM, 'ActivateConnection', 'ooo', 'o',
                     'raise dbus.exceptions.DBusException("Not authorized to control networking.", '
                     'name="org.freedesktop.NetworkManager.PermissionDenied")')
        check(run.wait_for('Not authorized to control networking.'), "a refusal shows NetworkManager's text",
              run.text())
        status = run.finish()
        check(status == 0, 'the first run ends well', run.text())
        text = run.text()
        check('Wired' not in text and 'Office VPN=' in text, 'only the watched types are listed', text)
        boxes = [line for line in run.lines if ' msgbox "nubo-sim" "' in line]
        check(len(boxes) == 1 and 'NetworkManager could not dial \\"Mobile LTE\\"' in boxes[0],
              'one message box for the refusal', '\n'.join(boxes))
        record = open(log, encoding='latin-1', newline='').read() if os.path.exists(log) else ''
        check(record.startswith('BEGIN LOGGING...\r\nISP name:\r\nMobile LTE\r\n'), 'the log record names the connection',
              record)
        check('Acme E3372' in record, "the log record names the modem", record)

        # Second run: NetworkManager stops and comes back while the program runs.
        # The modem's bearer gives no rate now: the LTE access technology's nominal rate stands in.
        bus.stop_mock('nm')
        link_state(namespace, 'up')
        bus.mock('org.freedesktop.ModemManager1', MODEM).UpdateProperties(
            'org.freedesktop.ModemManager1.Modem', {'Bearers': bus.dbus.Array([], signature='o')})
        saved, active = start_network_manager(bus, 2)
        run = Run(sim, namespace, folder, 11, 'start\nat 9000\ncommand 1000\n')
        check(run.wait_for(':: On-line :: Mobile LTE ::'), 'on-line through NetworkManager', run.text())
        check(run.wait_for('text 1005 "100% (150 000 000 bps'), "the access technology's rate", run.text())
        bus.stop_mock('nm')
        check(run.wait_for('Connected to \\"nubo0\\"'),
              'without NetworkManager the interface is still watched', run.text())
        saved, active = start_network_manager(bus, 2)
        status = run.finish()
        check(status == 0, 'the second run ends well', run.text())
        check(calls(bus, 'DeactivateConnection') == [[active]], 'hang-up works through NetworkManager come back',
              str(calls(bus, 'DeactivateConnection')) + '\n' + run.text())
        check(not any(' msgbox "' in line for line in run.lines), 'no message while NetworkManager is away',
              run.text())

        # Third run: a plugin VPN keeps its connection's name once its tunnel is up.
        bus.stop_mock('nm')
        link_state(namespace, 'down')
        saved, _ = start_network_manager(bus, None)
        active = start_vpn(bus, saved)
        run = Run(sim, namespace, folder, 10, 'start\nat 8000\ncommand 1000\n')
        check(run.wait_for('tray 138 "Nubo 1.5 :: Connecting :: Office VPN"'), 'an activating VPN is connecting',
              run.text())
        if failures:
            return report()
        link_state(namespace, 'up')
        vpn_up(bus, active)
        check(run.wait_for('tray 139 "Nubo 1.5 :: On-line :: Office VPN :: %s"' % LOCAL),
              'an activated VPN is on-line with its name and its tunnel address', run.text())
        hang_up(bus, run, namespace, BASE_DEVICE, active, 'VPN')
        status = run.finish()
        check(status == 0, 'the third run ends well', run.text())
        check(not any(':: ' + LINK in line or 'to \\"' + LINK in line for line in run.lines),
              'the tunnel is never shown by its interface name', run.text())
        record = open(log, encoding='latin-1', newline='').read()
        check('ISP name:\r\nOffice VPN\r\nDevice used:\r\nenp0s9\r\n' in record,
              'the log record names the VPN and the device it runs over', record)
    finally:
        if traffic is not None:
            traffic.send_signal(signal.SIGTERM)
            traffic.wait()
        if bus is not None:
            bus.close()
        subprocess.run(['ip', 'netns', 'del', namespace])
        shutil.rmtree(folder, ignore_errors=True)
    return report()


def report():
    for failure in failures:
        print('FAILED: ' + failure + '\n')
    if not failures:
        print('all checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
