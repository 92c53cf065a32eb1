"""Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe: commands
in on descriptor 3, answers and events out on 4, each a JSON text ended by a NUL), standard
library only. The browser checks use it for what a person does to a page: fingers on the
screen (Input.dispatchTouchEvent: the browser's own touch events, hit-tested and delivered to
the canvas as a phone's are), reloading, and asking the page a question.
"""
import fcntl
import json
import os
import queue
import signal
import subprocess
import threading
import time


class DevToolsError(Exception):
    pass


class Browser:
    def __init__(self, command, log):
        """command: Chromium's command line without the pipe flag; log: a file for its
        output."""
        to_child, self._write = os.pipe()
        self._read, from_child = os.pipe()

        def on_descriptors():
            # Out of the way first: the pipe's ends may already sit at 3 or 4.
            a = fcntl.fcntl(to_child, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_child, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.process = subprocess.Popen(command + ['--remote-debugging-pipe'], stdout=log,
                                        stderr=subprocess.STDOUT, start_new_session=True,
                                        close_fds=False, preexec_fn=on_descriptors)
        os.close(to_child)
        os.close(from_child)
        self._next = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._unawaited = set()  # commands sent without waiting: their answers are dropped
        self._late = []          # ... but their errors kept, for the next command that waits
        self._arrived = threading.Condition(self._lock)
        self.events = queue.Queue()
        self._reader = threading.Thread(target=self._read_all, daemon=True)
        self._reader.start()

    def _read_all(self):
        buffered = b''
        while True:
            try:
                chunk = os.read(self._read, 1 << 16)
            except OSError:
                chunk = b''
            if not chunk:
                with self._lock:
                    self._answers[None] = 'closed'
                    self._arrived.notify_all()
                return
            buffered += chunk
            while b'\0' in buffered:
                text, buffered = buffered.split(b'\0', 1)
                message = json.loads(text)
                if 'id' in message:
                    with self._lock:
                        if message['id'] in self._unawaited:
                            self._unawaited.discard(message['id'])
                            if 'error' in message:
                                self._late.append(message['error'].get('message'))
                            continue
                        self._answers[message['id']] = message
                        self._arrived.notify_all()
                else:
                    self.events.put(message)

    def send(self, method, params=None, session=None, timeout=60, wait=True):
        """Sends a command and waits for its answer; with wait False, returns at once (the
        commands still run in the order sent, and an error is raised by a later send)."""
        with self._lock:
            self._next += 1
            number = self._next
            if not wait:
                self._unawaited.add(number)
            if self._late:
                late, self._late = self._late, []
                raise DevToolsError(f'an earlier command failed: {late[0]}')
        message = {'id': number, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        os.write(self._write, json.dumps(message).encode() + b'\0')
        if not wait:
            return {}
        deadline = time.monotonic() + timeout
        with self._lock:
            while number not in self._answers:
                if None in self._answers:
                    raise DevToolsError(f'{method}: the browser closed')
                left = deadline - time.monotonic()
                if left <= 0:
                    raise DevToolsError(f'{method}: no answer within {timeout} s')
                self._arrived.wait(left)
            answer = self._answers.pop(number)
        if 'error' in answer:
            raise DevToolsError(f'{method}: {answer["error"].get("message")}')
        return answer.get('result', {})

    def page(self):
        """The page the browser opened, attached."""
        deadline = time.monotonic() + 30
        while True:
            targets = self.send('Target.getTargets')['targetInfos']
            pages = [t for t in targets if t['type'] == 'page']
            if pages:
                break
            if time.monotonic() > deadline:
                raise DevToolsError('no page opened')
            time.sleep(0.2)
        session = self.send('Target.attachToTarget',
                            {'targetId': pages[0]['targetId'], 'flatten': True})['sessionId']
        return Page(self, session)

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=20)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        for fd in (self._write, self._read):
            try:
                os.close(fd)
            except OSError:
                pass


class Page:
    def __init__(self, browser, session):
        self.browser, self.session = browser, session
        self.fingers = {}  # id -> (x, y), CSS pixels
        # A phone's screen: the page sees touch points.
        self.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def send(self, method, params=None, timeout=60, wait=True):
        return self.browser.send(method, params, self.session, timeout, wait)

    def evaluate(self, expression, timeout=60):
        result = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': True}, timeout)
        if 'exceptionDetails' in result:
            raise DevToolsError(f'{expression[:60]}: ' +
                                result['exceptionDetails'].get('text', 'exception'))
        return result.get('result', {}).get('value')

    def navigate(self, url):
        self.fingers = {}
        self.send('Page.navigate', {'url': url})

    def _touch(self, kind, fingers):
        points = [{'x': x, 'y': y, 'id': n, 'radiusX': 8, 'radiusY': 8, 'force': 1}
                  for n, (x, y) in sorted(fingers.items())]
        # Not waited for, as a finger does not wait for the page: the next question to the
        # page comes after it all the same (one pipe, in order).
        self.send('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points}, wait=False)

    # Fingers by number. Chromium presses the points of a touchStart that are new, moves
    # those of a touchMove, and lifts those of a touchEnd (every one when it lists none).
    def put(self, finger, x, y):
        new = finger not in self.fingers
        self.fingers[finger] = (x, y)
        self._touch('touchStart' if new else 'touchMove', self.fingers)

    def lift(self, finger):
        if finger not in self.fingers:
            return
        self._touch('touchEnd', {finger: self.fingers.pop(finger)})

    def lift_all(self):
        if self.fingers:
            self.fingers = {}
            self._touch('touchEnd', {})
