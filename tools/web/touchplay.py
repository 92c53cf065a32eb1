"""Levels played by touch in the browser, as a person plays them on a phone: fingers on the
canvas where the game draws its buttons (the browser's own touch events, through
devtools.Page), the accelerator held with one finger while another steers, until the level
pays its reward; then the page is opened again and the reward is still there.

The fingers are told where to go by asking the page (Module.roadlineAsk, app/web/Probe.h):
where a button is ("dump rect"), whether a player could press it now, what the level shows,
and which pedal and which way a careful driver would steer now ("advise": the autopilot's
choice, which the fingers then make on the on-screen controls). The questions only look;
everything that plays goes through the fingers.
"""
import json
import re
import time


class PlayFailed(Exception):
    pass


PEDAL, STEER, BRAKE, TAP = 1, 2, 3, 4


class Player:
    def __init__(self, page, out):
        self.page, self.out = page, out
        self.rects = {}
        self.adverts = 0
        self.started = time.monotonic()

    def say(self, text):
        self.out(f'{time.monotonic() - self.started:6.1f} s  {text}')

    # --- Questions --------------------------------------------------------------------------
    def ask(self, lines):
        # Before the game runs there is nobody to ask.
        answer = self.page.evaluate(
            f'(() => {{ try {{ return Module.roadlineAsk({json.dumps(lines)}); }}'
            ' catch (e) { return "failed\\nthe game has not started: " + e; } })()')
        answer = answer or 'failed\nno answer'
        first, _, rest = answer.partition('\n')
        if first.startswith('refused'):
            raise PlayFailed(answer.strip())
        return first == 'ok', rest

    def look(self, lines):
        """Asks, and closes an advert that covers the game first, as a player does."""
        ok, text = self.ask('dump advert\n' + lines)
        advert = re.search(r'advert (open|closed) close (\S+) (\S+) (\S+) (\S+)', text)
        if advert and advert.group(1) == 'open':
            self.page.lift_all()
            x, y, w, h = map(float, advert.groups()[1:])
            ratio = self.ratio()
            self.page.put(TAP, (x + w / 2) / ratio, (y + h / 2) / ratio)
            time.sleep(0.08)
            self.page.lift(TAP)
            self.adverts += 1
            self.say('closed an advert')
            return self.ask(lines)
        return ok, text

    def ratio(self):
        """Drawable pixels per CSS pixel of the canvas."""
        return self.page.evaluate(
            '(() => { const c = document.getElementById("canvas");'
            ' return c.width / c.getBoundingClientRect().width; })()')

    def expect(self, lines):
        ok, text = self.ask(lines)
        if not ok:
            raise PlayFailed(f'{lines}:\n{text.rstrip()}')
        return text

    def until(self, lines, limit, every=0.1):
        deadline = time.monotonic() + limit
        while True:
            ok, text = self.look(lines)
            if ok:
                return text
            if time.monotonic() > deadline:
                raise PlayFailed(f'not within {limit} s: {lines}\n{text.rstrip()}')
            time.sleep(every)

    # --- Fingers ----------------------------------------------------------------------------
    def centre(self, target):
        """The middle of the object on the page, in CSS pixels."""
        if target not in self.rects:
            text = self.expect(f'dump rect {target}')
            x, y, w, h = map(float, re.search(r'rect (\S+) (\S+) (\S+) (\S+)', text).groups())
            ratio = self.ratio()
            self.rects[target] = ((x + w / 2) / ratio, (y + h / 2) / ratio)
        return self.rects[target]

    def tap(self, target, limit=30):
        """A tap on the button once a player could press it."""
        self.until(f'expect pressable {target} true', limit)
        x, y = self.centre(target)
        self.page.put(TAP, x, y)
        time.sleep(0.08)  # a finger rests a few frames
        self.page.lift(TAP)
        self.say(f'tapped {target} at {x:.0f}, {y:.0f}')

    def new_scene(self):
        self.rects = {}

    def drive(self, target, done, limit):
        """Drives to the target with the pedal and the steering buttons until the level shows
        what done asks (script lines)."""
        began = time.monotonic()
        steering, pedals, asked = None, set(), 0
        pedal, brake = 'Canvas/MainUI/Accelerator', 'Canvas/MainUI/Brake'
        left, right = 'Canvas/MainUI/TouchButtons/Left', 'Canvas/MainUI/TouchButtons/Right'
        try:
            while True:
                closed = self.adverts
                ok, text = self.look(f'advise {target}\n{done}')
                asked += 1
                if self.adverts != closed:  # the fingers were lifted for it
                    steering, pedals = None, set()
                if ok:
                    break
                if time.monotonic() - began > limit:
                    raise PlayFailed(f'drove to {target} for {limit} s, and still not: {done}'
                                     f'\n{text.rstrip()}')
                advice = re.search(r'advice throttle (\d) brake (\d) left (\d) right (\d) '
                                   r'speed (\S+) distance (\S+)', text)
                if not advice:
                    raise PlayFailed(f'advise {target}: {text.rstrip()}')
                throttle, braking, to_left, to_right = (g == '1' for g in advice.groups()[:4])
                for finger, control, wanted in ((PEDAL, pedal, throttle),
                                                (BRAKE, brake, braking)):
                    if wanted and finger not in pedals:
                        self.page.put(finger, *self.centre(control))
                        pedals.add(finger)
                    elif not wanted and finger in pedals:
                        self.page.lift(finger)
                        pedals.discard(finger)
                way = left if to_left else right if to_right else None
                if way != steering:
                    if steering:
                        self.page.lift(STEER)
                    if way:
                        self.page.put(STEER, *self.centre(way))
                    steering = way
        finally:
            self.page.lift_all()
        self.say(f'drove to {target} in {time.monotonic() - began:.1f} s '
                 f'({asked} looks at the road)')


def open_menu(player):
    player.until('expect scene garage', 60)
    player.new_scene()


def route_1(player):
    """Route level 1 from the menu's level list to its reward and the next level."""
    open_menu(player)
    for button in ('Canvas/Main/Levels', 'Canvas/Modes/Route', 'Canvas/RouteLevels/Level1'):
        player.tap(button)
    player.until('expect scene Gameplay', 60)
    player.new_scene()
    player.tap('Gameplay.skipbtnlvl/SkipButton')
    player.tap('Gameplay.startbtn')
    player.tap('Gameplay.ins[0]/Ok')
    player.until('expect inactive Gameplay.ins[0]', 5)
    player.expect('remember picture')
    player.drive('#pickpasnger', 'expect kinematic true', 90)
    player.expect('expect changed 5')
    player.until('expect active Levels/L0/Path/Stage2\nexpect kinematic false', 40)
    player.drive('#Droppasnger', 'expect active Gameplay.victory', 120)
    player.until('expect pref coins 3000', 10)
    player.until('expect active Gameplay.panel[1]', 20)
    player.expect('expect pref Unlockedlevels 1')
    player.tap('Gameplay.panel[1]/Box/Next')
    player.until('expect field LevelSelection::levelNO 1\nexpect scene Gameplay', 30)


def route_1_kept(player):
    open_menu(player)
    player.expect('expect pref coins 3000\nexpect pref Unlockedlevels 1')
