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
import concurrent.futures
import gzip
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import serve  # noqa: E402
import touchplay  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# What a phone's browser may download: the page, the script, the program and the data,
# compressed as the server sends them.
DOWNLOAD_LIMIT = 8_000_000
FILES = ['index.html', 'page.js', 'roadline.js', 'roadline.wasm', 'roadline.data']


class Check:
    def __init__(self, name, script=None, then=None, window=(1280, 720), scale=1,
                 timeout=600, query=None, picture=None, exact=False, storage=True, play=None,
                 alone=False, language=None):
        self.name, self.script, self.then = name, script, then
        # A level played by touch (touchplay.PLAYS), then the page opened again.
        self.play = play
        # Run first, while nothing else runs (it measures).
        self.alone = alone
        self.picture = picture  # the size its screenshots must have, in pixels
        # The page's own size must be the window's: the browser's frame is measured and
        # added to the window.
        self.exact = exact
        # False: the profile blocks site data, and the page must say so.
        self.storage = storage
        # The browser's languages (navigator.languages), as its settings give them.
        self.language = language
        self.window, self.scale, self.timeout = window, scale, timeout
        self.query = query or {}


CHECKS = [
    # The menu as the desktop's picture checks see it: drawn, its widgets where they belong.
    Check('menu', script='/tests/web/menu.script', exact=True),
    # The menu in Hindi and in Urdu: the labels shaped in their scripts' faces, not boxes.
    Check('menu_hi', script='/tests/web/menu_hi.script', exact=True),
    Check('menu_ur', script='/tests/web/menu_ur.script', exact=True),
    # A phone on its side, 2400 x 1080 pixels at a pixel ratio of 3.
    Check('phone', script='/tests/web/phone.script', window=(800, 360), scale=3,
          picture=(2400, 1080), exact=True),
    # Route level 1 from the menu to its reward, then the page opened again: the coins and
    # the unlock are still there.
    # Its frames run undrawn: SwiftShader would draw every one of its 6,700 frames on the
    # processor, and the plays by touch below draw every frame of theirs.
    Check('route_1', script='/tests/scenarios/playthrough/route_1.script',
          then='/tests/web/progress_kept.script', window=(480, 270), timeout=1200,
          query={'draw': 'checked'}),
    # A level of each mode played by touch from the splash in a phone-sized page (800 x 360 at
    # a pixel ratio of 3, drawn on 2400 x 1080; route level 1 from a new player's first run):
    # the buttons tapped, one finger on the accelerator while another steers, to the reward;
    # then the page opened again, and the reward is still there.
    Check('route_1_touch', play='route_1', window=(800, 360), scale=3, picture=(2400, 1080)),
    Check('traffic_1_touch', play='traffic_1', window=(800, 360), scale=3, picture=(2400, 1080)),
    Check('offroad_1_touch', play='offroad_1', window=(800, 360), scale=3, picture=(2400, 1080)),
    # A browser whose language is Hindi: a new player's first start is in Hindi, the menu's
    # labels shaped, the page's own texts too; and so is the page opened again.
    Check('first_start_hi', play='first_start_hi', language='hi-IN,hi,en-US,en'),
    # A browser that keeps no site data: the notice, and the game plays on.
    Check('no_storage', script='/tests/web/no_storage.script', storage=False),
    # Play as a person opens it: the time to the first drawn frame.
    Check('start', alone=True),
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


# What a page may name a screenshot: a plain file name, never a path.
SCREENSHOT_NAME = re.compile(r'[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}')


def screenshot_path(out, name):
    """Where the page's screenshot of that name goes in out; None for a name that is not a
    plain file name ('out/../ESCAPED.png', '/etc/x', '')."""
    if not isinstance(name, str) or not SCREENSHOT_NAME.fullmatch(name) or '..' in name:
        return None
    return os.path.join(out, name)


def browser_command(check, out, url):
    """Chromium on a fresh profile of the check's, opening the address."""
    profile = os.path.join(out, 'profile-' + check.name)
    shutil.rmtree(profile, ignore_errors=True)
    preferences = {}
    if not check.storage:
        preferences['profile'] = {'default_content_setting_values': {'cookies': 2}}
    if check.language:
        preferences['intl'] = {'accept_languages': check.language, 'selected_languages':
                               check.language}
    if preferences:
        os.makedirs(os.path.join(profile, 'Default'))
        with open(os.path.join(profile, 'Default', 'Preferences'), 'w') as f:
            json.dump(preferences, f)
    language = [f'--accept-lang={check.language}'] if check.language else []
    return [
        chromium(), '--headless=new', '--no-sandbox', '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check',
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows', '--mute-audio',
        f'--user-data-dir={profile}', f'--window-size={check.window[0]},{check.window[1]}',
        f'--force-device-scale-factor={check.scale}', *language, '--app=' + url,
    ]


def run_play(check, port, out, state):
    """A level played by touch, then the page opened again: (passed, seconds, lines)."""
    began = time.monotonic()
    passed, lines = play_once(check, port, out, state)
    return passed, time.monotonic() - began, lines


def play_once(check, port, out, state):
    query, play, kept = touchplay.PLAYS[check.play]
    url = f'http://127.0.0.1:{port}/index.html?' + urllib.parse.urlencode(query)
    lines = []
    wanted_page = check.window
    log = open(os.path.join(out, check.name + '.chromium.log'), 'w')
    browser = None
    try:
        for _ in range(2):
            # The window grows by the browser's frame, once a check has measured it.
            frame = state.get('frame') or (0, 0)
            check.window = (wanted_page[0] + frame[0], wanted_page[1] + frame[1])
            browser = devtools.Browser(browser_command(check, out, url), log)
            page = browser.page()
            player = touchplay.Player(page, lines.append)
            shown = player.screen()
            if (shown[0], shown[1]) == wanted_page:
                break
            # Opened again from the splash in a window that makes the page the size asked.
            state['frame'] = (check.window[0] - shown[0], check.window[1] - shown[1])
            lines.append(f'the page was {shown[0]} x {shown[1]}: the window grows by '
                         f'{state["frame"][0]} x {state["frame"][1]} for the browser\'s frame')
            browser.close()
            browser = None
        lines.append(f'a page of {shown[0]} x {shown[1]} CSS pixels at a pixel ratio of '
                     f'{shown[2]:g}, the canvas drawn on {shown[3]} x {shown[4]}')
        if check.picture and (shown[3], shown[4]) != check.picture:
            lines.append(f'the canvas should be {check.picture[0]} x {check.picture[1]}')
            return False, lines
        began = time.monotonic()
        play(player)
        frames = sum(f for f, _ in player.frames)
        driving = sum(t for _, t in player.frames)
        if player.frames:
            lines.append(f'{frames / max(driving, 1e-3):.1f} frames a second while driving '
                         f'({frames} frames in {driving:.0f} s)')
            lines.append(f'{player.two_fingers} looks at the road with one finger on the pedal '
                         f'and another steering')
        lines.append(f'the play took {time.monotonic() - began:.0f} s; {player.adverts} adverts '
                     f'closed')
        if player.covered:
            lines.append(f'{player.covered} buttons had the page\'s own elements over their '
                         f'middle')
            return False, lines
        page.navigate(url)
        player.new_scene()
        kept(player)
        return True, lines
    except (touchplay.PlayFailed, devtools.DevToolsError) as e:
        lines.append(f'failed: {e}')
        if isinstance(e, touchplay.PlayFailed) and browser:
            # What the player saw when it gave up, and the vehicle as the game has it.
            try:
                shot = page.send('Page.captureScreenshot', {'format': 'png'})
                name = os.path.join(out, check.name + '_failed.png')
                with open(name, 'wb') as f:
                    f.write(base64.b64decode(shot['data']))
                lines.append(f'the page as it failed: {name}')
                lines.append(player.ask('dump vehicle')[1].rstrip())
            except devtools.DevToolsError as more:
                lines.append(f'no picture of the failure: {more}')
        return False, lines
    finally:
        if browser:
            browser.close()
        log.close()


def run_check(check, site, port, out):
    query = dict(check.query)
    query['report'] = '1'
    if check.script:
        query['script'] = check.script
    if check.then:
        query['then'] = check.then
    url = f'http://127.0.0.1:{port}/index.html?' + urllib.parse.urlencode(query)
    command = browser_command(check, out, url)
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


def script_check(check, site, port, out, state):
    """A check whose page runs a scenario script: (passed, seconds, lines)."""
    began = time.monotonic()
    lines = []
    wanted_page = check.window
    frame = state['frame']
    if check.exact and frame:
        check.window = (check.window[0] + frame[0], check.window[1] + frame[1])
    reports, wanted = run_check(check, site, port, out)
    if check.exact and reports and 'viewport' in reports[0]:
        shown = reports[0]['viewport']
        extra = (check.window[0] - shown[0], check.window[1] - shown[1])
        if (shown[0], shown[1]) != wanted_page:
            lines.append(f'the page was {shown[0]} x {shown[1]}: the window grows by '
                         f'{extra[0]} x {extra[1]} for the browser\'s frame')
            state['frame'] = extra
            check.window = (wanted_page[0] + extra[0], wanted_page[1] + extra[1])
            reports, wanted = run_check(check, site, port, out)
    took = time.monotonic() - began
    ok = len(reports) == wanted and all(r.get('status') == 0 for r in reports)
    for report in reports:
        lines.extend(report.get('lines', []))
        for name, data in report.get('screenshots', {}).items():
            path = screenshot_path(out, name)
            if path is None:
                lines.append(f'a screenshot named {name!r}, not a plain file name: not written')
                ok = False
                continue
            with open(path, 'wb') as f:
                f.write(base64.b64decode(data))
            width, height = png_size(path)
            lines.append(f'screenshot {path} ({width} x {height})')
            if check.picture and (width, height) != check.picture:
                lines.append(f'the picture should be {check.picture[0]} x '
                             f'{check.picture[1]} pixels')
                ok = False
        if check.storage and not report.get('storage', False):
            lines.append('stored progress was not kept in IndexedDB')
            ok = False
        if not check.storage and (report.get('storage') or not report.get('storageNotice')):
            lines.append('the page should have said that nothing is kept')
            ok = False
        first = report.get('firstFrameMs')
        if check.script is None and first is not None:
            print(f'check: first drawn frame {first:.0f} ms after the page opened '
                  f'(aim: under 2000 ms)')
    if len(reports) < wanted:
        lines.append(f'{len(reports)} of {wanted} page results came within {check.timeout} s '
                     f'(see {check.name}.chromium.log)')
    return ok, took, lines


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
    # What the browser's frame takes of its window, once a check has seen it: the checks
    # whose page must have their size add it from then on.
    state = {'frame': None}
    chosen = [c for c in CHECKS if not options.only or c.name in options.only]

    def report(check, ok, took, lines):
        for line in lines:
            print(f'  [{check.name}] {line}')
        print(f'check: {check.name}: {"passed" if ok else "FAILED"} in {took:.0f} s', flush=True)
        if not ok:
            failed.append(check.name)

    # The time to the first frame on a machine doing nothing else.
    for check in [c for c in chosen if c.alone]:
        report(check, *script_check(check, site, port, options.out, state))
    # The levels played by touch run on the wall clock, as a person plays: they take the
    # levels' own time however fast the machine, as long as the browser keeps drawing
    # smoothly. Where there are the cores, they play beside the scripted checks (whose pages
    # alone send results to the server), several at once; on a small machine one at a time,
    # after them.
    plays = [c for c in chosen if c.play]
    scripted = [c for c in chosen if not c.play and not c.alone]
    cores = len(os.sched_getaffinity(0))
    at_once = max(1, min(len(plays), cores // 3))
    beside = cores >= 6
    began = time.monotonic()
    if not beside:
        for check in scripted:
            report(check, *script_check(check, site, port, options.out, state))
    with concurrent.futures.ThreadPoolExecutor(max_workers=at_once) as pool:
        played = [(c, pool.submit(run_play, c, port, options.out, state)) for c in plays]
        if beside:
            for check in scripted:
                report(check, *script_check(check, site, port, options.out, state))
        for check, result in played:
            report(check, *result.result())
    if plays:
        print(f'check: {len(plays)} levels played by touch, {at_once} at a time, '
              f'{"beside" if beside else "after"} the scripted checks '
              f'({cores} cores); {time.monotonic() - began:.0f} s in all')
    server.shutdown()
    print(f'{len(chosen) - len([f for f in failed if f != "download size"])} passed, '
          f'{len(failed)} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
