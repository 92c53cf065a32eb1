#!/usr/bin/env python3
"""The browser checks: the browser build in headless Chromium (Debian's, drawing with
SwiftShader), served from 127.0.0.1. Each check opens the page with a scenario script
handed in by the address; the page runs it in the game (the same script language and
commands as the desktop's) and sends back its output, exit status and screenshots.

    python3 tools/web/check.py --root build/web/site --out build/web/checks

Prints every check's output and the figures (download size, time to the first frame);
exits 1 when a check fails.
"""
import argparse
import base64
import gzip
import json
import os
import queue
import shutil
import signal
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# What a phone's browser may download: the page, the script, the program and the data,
# compressed as the server sends them.
DOWNLOAD_LIMIT = 8_000_000
FILES = ['index.html', 'page.js', 'roadline.js', 'roadline.wasm', 'roadline.data']


class Check:
    def __init__(self, name, script=None, then=None, window=(1280, 720), scale=1,
                 timeout=600, query=None, picture=None, exact=False, storage=True):
        self.name, self.script, self.then = name, script, then
        self.picture = picture  # the size its screenshots must have, in pixels
        # The page's own size must be the window's: the browser's frame is measured and
        # added to the window.
        self.exact = exact
        # False: the profile blocks site data, and the page must say so.
        self.storage = storage
        self.window, self.scale, self.timeout = window, scale, timeout
        self.query = query or {}


CHECKS = [
    # The menu as the desktop's picture checks see it: drawn, its widgets where they belong.
    Check('menu', script='/tests/web/menu.script'),
    # A phone on its side, 2400 x 1080 pixels at a pixel ratio of 3.
    Check('phone', script='/tests/web/phone.script', window=(800, 360), scale=3,
          picture=(2400, 1080), exact=True),
    # Route level 1 from the menu to its reward, then the page opened again: the coins and
    # the unlock are still there.
    # Drawn small: SwiftShader draws every one of its 6,700 frames on the processor.
    Check('route_1', script='/tests/scenarios/playthrough/route_1.script',
          then='/tests/web/progress_kept.script', window=(480, 270), timeout=1200),
    # A browser that keeps no site data: the notice, and the game plays on.
    Check('no_storage', script='/tests/web/no_storage.script', storage=False),
    # Play as a person opens it: the time to the first drawn frame.
    Check('start'),
]


def chromium():
    for name in ('chromium', 'chromium-browser'):
        path = shutil.which(name)
        if path:
            return path
    sys.exit('check: no chromium (scripts/web installs Debian\'s)')


def png_size(path):
    with open(path, 'rb') as f:
        header = f.read(24)
    if header[:8] != b'\x89PNG\r\n\x1a\n':
        return (0, 0)
    return (int.from_bytes(header[16:20], 'big'), int.from_bytes(header[20:24], 'big'))


def run_check(check, site, port, out):
    profile = os.path.join(out, 'profile-' + check.name)
    shutil.rmtree(profile, ignore_errors=True)
    if not check.storage:
        os.makedirs(os.path.join(profile, 'Default'))
        with open(os.path.join(profile, 'Default', 'Preferences'), 'w') as f:
            json.dump({'profile': {'default_content_setting_values': {'cookies': 2}}}, f)
    query = dict(check.query)
    query['report'] = '1'
    if check.script:
        query['script'] = check.script
    if check.then:
        query['then'] = check.then
    url = f'http://127.0.0.1:{port}/index.html?' + urllib.parse.urlencode(query)
    command = [
        chromium(), '--headless=new', '--no-sandbox', '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check',
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows', '--mute-audio',
        f'--user-data-dir={profile}', f'--window-size={check.window[0]},{check.window[1]}',
        f'--force-device-scale-factor={check.scale}', '--app=' + url,
    ]
    log = open(os.path.join(out, check.name + '.chromium.log'), 'w')
    browser = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    reports = []
    wanted = 2 if check.then else 1
    deadline = time.monotonic() + check.timeout
    try:
        while len(reports) < wanted:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            try:
                reports.append(site.reports.get(timeout=min(left, 5)))
            except queue.Empty:
                if browser.poll() is not None:
                    break
                continue
            if reports[-1].get('status', 0) != 0:
                break
    finally:
        try:
            os.killpg(browser.pid, signal.SIGTERM)
            browser.wait(timeout=20)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(browser.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            browser.wait()
        log.close()
    return reports, wanted


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', required=True, help='the built site (build/web/site)')
    parser.add_argument('--out', required=True, help='where screenshots and logs go')
    parser.add_argument('--only', action='append', help='run only the named checks')
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    sizes = {}
    for f in FILES:
        with open(os.path.join(options.root, f), 'rb') as data:
            sizes[f] = len(gzip.compress(data.read(), 6))
    total = sum(sizes.values())
    print('check: download, gzipped: ' +
          ', '.join(f'{f} {sizes[f] / 1e6:.2f} MB' for f in FILES) +
          f'; {total / 1e6:.2f} MB in all (limit {DOWNLOAD_LIMIT / 1e6:.0f} MB)', flush=True)
    failed = []
    if total >= DOWNLOAD_LIMIT:
        failed.append('download size')

    site = serve.Site(options.root, {'/tests/': os.path.join(ROOT, 'tests')})
    server = serve.start(site)
    port = server.server_address[1]
    for check in CHECKS:
        if options.only and check.name not in options.only:
            continue
        began = time.monotonic()
        reports, wanted = run_check(check, site, port, options.out)
        if check.exact and reports and 'viewport' in reports[0]:
            shown = reports[0]['viewport']
            extra = (check.window[0] - shown[0], check.window[1] - shown[1])
            if extra != (0, 0):
                print(f'  [{check.name}] the page was {shown[0]} x {shown[1]}: the window '
                      f'grows by {extra[0]} x {extra[1]} for the browser\'s frame')
                check.window = (check.window[0] + extra[0], check.window[1] + extra[1])
                reports, wanted = run_check(check, site, port, options.out)
        took = time.monotonic() - began
        ok = len(reports) == wanted and all(r.get('status') == 0 for r in reports)
        for n, report in enumerate(reports):
            for line in report.get('lines', []):
                print(f'  [{check.name}] {line}')
            for name, data in report.get('screenshots', {}).items():
                path = os.path.join(options.out, name)
                with open(path, 'wb') as f:
                    f.write(base64.b64decode(data))
                width, height = png_size(path)
                print(f'  [{check.name}] screenshot {path} ({width} x {height})')
                if check.picture and (width, height) != check.picture:
                    print(f'  [{check.name}] the picture should be {check.picture[0]} x '
                          f'{check.picture[1]} pixels')
                    ok = False
            if check.storage and not report.get('storage', False):
                print(f'  [{check.name}] stored progress was not kept in IndexedDB')
                ok = False
            if not check.storage and (report.get('storage') or not report.get('storageNotice')):
                print(f'  [{check.name}] the page should have said that nothing is kept')
                ok = False
            first = report.get('firstFrameMs')
            if check.script is None and first is not None:
                print(f'check: first drawn frame {first:.0f} ms after the page opened '
                      f'(aim: under 2000 ms)')
        if len(reports) < wanted:
            print(f'  [{check.name}] {len(reports)} of {wanted} page results came within '
                  f'{check.timeout} s (see {check.name}.chromium.log)')
        print(f'check: {check.name}: {"passed" if ok else "FAILED"} in {took:.0f} s', flush=True)
        if not ok:
            failed.append(check.name)
    server.shutdown()
    checks = [c for c in CHECKS if not options.only or c.name in options.only]
    print(f'{len(checks) - len([f for f in failed if f != "download size"])} passed, '
          f'{len(failed)} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
