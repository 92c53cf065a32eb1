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
        self.two_fingers = 0
        self.covered = 0  # buttons whose middle the page's own elements lay over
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
            self.page.put(TAP, *self.spot(*map(float, advert.groups()[1:])))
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
            self.rects[target] = self.spot(x, y, w, h)
        return self.rects[target]

    def spot(self, x, y, w, h):
        """Where a finger touches a rectangle of the canvas (drawable pixels): its middle,
        or, where the page lays something of its own over that, the middle of a part of it
        the canvas shows (as a person taps where they see the button)."""
        ratio = self.ratio()
        x, y, w, h = x / ratio, y / ratio, w / ratio, h / ratio
        for fx, fy in ((0.5, 0.5), (0.25, 0.5), (0.75, 0.5), (0.5, 0.75), (0.25, 0.75),
                       (0.5, 0.25), (0.15, 0.5), (0.85, 0.5)):
            px, py = x + w * fx, y + h * fy
            if self.page.evaluate(f'document.elementFromPoint({px}, {py}) === '
                                  'document.getElementById("canvas")'):
                if (fx, fy) != (0.5, 0.5):
                    self.covered += 1
                    self.say(f'the page covers the middle of a button at {x + w / 2:.0f}, '
                             f'{y + h / 2:.0f}: tapped beside it')
                return px, py
        return x + w / 2, y + h / 2

    def frame(self):
        """The frames the game has run, and its game time."""
        found = re.search(r'frame (\d+) time (\S+)', self.expect('dump frame'))
        return int(found.group(1)), float(found.group(2))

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

    def drive(self, target, limit, done):
        """Drives to the target with the pedals and the steering buttons, one finger on the
        pedal and another steering at once, until the level shows what done asks (script
        lines: the level's answer to the vehicle's arrival)."""
        began = time.monotonic()
        first = self.frame()
        steering, pedals, asked = None, set(), 0
        pedal, brake = 'Canvas/MainUI/Accelerator', 'Canvas/MainUI/Brake'
        left, right = 'Canvas/MainUI/TouchButtons/Left', 'Canvas/MainUI/TouchButtons/Right'
        both = 0  # looks with a finger on the pedal and another steering
        try:
            while True:
                closed = self.adverts
                ok, text = self.look(f'advise {target}\n{done}')
                asked += 1
                named = re.search(r'^target (.+)$', text, re.M)
                if named:  # the same object from now on, whatever a tag names later
                    target = '"' + named.group(1) + '"' if ' ' in named.group(1) else named.group(1)
                if self.adverts != closed:  # the fingers were lifted for it
                    steering, pedals = None, set()
                advice = re.search(r'advice throttle (\d) brake (\d) left (\d) right (\d) '
                                   r'speed (\S+) distance (\S+) inside (\d)', text)
                if not advice:
                    raise PlayFailed(f'advise {target}: {text.rstrip()}')
                if ok:
                    break
                if time.monotonic() - began > limit:
                    raise PlayFailed(f'drove to {target} for {limit} s and is not there: '
                                     f'{text.rstrip()}')
                throttle, braking, to_left, to_right = (g == '1' for g in advice.groups()[:4])
                holding = re.search(r'holding throttle (\d) brake (\d) left (\d) right (\d)',
                                    text)
                held = dict(zip((pedal, brake, left, right),
                                (g == '1' for g in holding.groups()))) if holding else {}
                for finger, control, wanted in ((PEDAL, pedal, throttle),
                                                (BRAKE, brake, braking)):
                    if wanted and finger in pedals and not held.get(control, True):
                        # It landed on something that covered the pedal for a moment (a
                        # flash, a caption): lifted, and pressed again.
                        self.page.lift(finger)
                        pedals.discard(finger)
                    if wanted and finger not in pedals:
                        self.page.put(finger, *self.centre(control))
                        pedals.add(finger)
                    elif not wanted and finger in pedals:
                        self.page.lift(finger)
                        pedals.discard(finger)
                way = left if to_left else right if to_right else None
                if way and way == steering and not held.get(way, True):
                    self.page.lift(STEER)
                    steering = None
                if way != steering:
                    if steering:
                        self.page.lift(STEER)
                    if way:
                        self.page.put(STEER, *self.centre(way))
                    steering = way
                if steering and PEDAL in pedals:
                    both += 1
                # A look at the road every frame or two (the game draws 30 to 60 a second).
                time.sleep(0.03)
        finally:
            self.page.lift_all()
        took = time.monotonic() - began
        frames, game_time = (b - a for a, b in zip(first, self.frame()))
        self.say(f'drove to {target} in {took:.1f} s, {game_time:.1f} s of game time at '
                 f'{frames / max(took, 1e-3):.0f} frames a second ({asked} looks at the road, '
                 f'{both} of them with two fingers down)')
        self.two_fingers += both


def open_menu(player):
    player.until('expect scene garage', 60)
    player.new_scene()


def first_run(player):
    """A new player's first run: the splash, the first-run gate's accept button, the loading
    screen, the menu."""
    player.until('expect scene Start', 30)
    player.new_scene()
    player.tap('Canvas/Profile/Accept')
    open_menu(player)


def finish(player, mode, coins_key, unlock_key, panel, next_button, scene):
    """The reward, the unlock, the complete panel and its next button."""
    player.until(f'expect active {mode}.victory', 30)
    player.until('expect pref coins 3000', 10)
    player.until(f'expect active {panel}', 20)
    player.expect(f'expect pref {unlock_key} 1')
    player.tap(next_button)
    player.until(f'expect field LevelSelection::levelNO 1\nexpect scene {scene}', 30)


def first_level(player, mode, scene):
    """Level 1 of a mode chosen from the menu's level list, on to the level's scene."""
    for button in ('Canvas/Main/Levels', f'Canvas/Modes/{mode}', f'Canvas/{mode}Levels/Level1'):
        player.tap(button)
    player.until(f'expect scene {scene}', 60)
    player.new_scene()


def start_driving(player, start_button, ok_button, instructions, limit=30):
    """The start button, the instructions' OK, and the picture kept to see it move."""
    player.tap(start_button, limit)
    player.tap(ok_button)
    player.until(f'expect inactive {instructions}', 5)
    player.expect('remember picture')


def moving(player):
    """What the player sees changes while the vehicle drives."""
    player.expect('expect changed 5')
    player.say('the picture changed as the vehicle drove')


def route_1(player):
    """Route level 1 from a new player's first run: the gate, the menu's level list, the
    cut-scene skipped, the pick-up and the drop-off, the reward and the next level."""
    first_run(player)
    first_level(player, 'Route', 'Gameplay')
    player.tap('Gameplay.skipbtnlvl/SkipButton')
    start_driving(player, 'Gameplay.startbtn', 'Gameplay.ins[0]/Ok', 'Gameplay.ins[0]')
    player.drive('#pickpasnger', 90, 'expect kinematic true')
    moving(player)
    player.until('expect active Levels/L0/Path/Stage2\nexpect kinematic false', 40)
    player.drive('#Droppasnger', 120, 'expect kinematic true')
    finish(player, 'Gameplay', 'coins', 'Unlockedlevels', 'Gameplay.panel[1]',
           'Gameplay.panel[1]/Box/Next', 'Gameplay')


def traffic_1(player):
    """Traffic-rule lesson 1 from the menu's traffic list: the right indicator at the hint, a
    stop at the light until it turns green, the right turn and the finish."""
    open_menu(player)
    first_level(player, 'Traffic', 'Traffic rule')
    start_driving(player, 'Canvas/MainUI/StartButton', 'Canvas/Instructions/Ins0/Ok',
                  'Trafficrulemode.inst[0]')
    player.drive('Levels/L0/Zones/RightTurnHint', 60, 'expect active Trafficrulemode.turnright')
    moving(player)
    player.tap('Canvas/MainUI/Dashboard/IndicatorRight')
    player.drive('Levels/L0/Zones/Light', 60, 'expect active Canvas/MainUI/Signals/Light1')
    # Stopped at the light with a finger on the brake until the next green.
    player.page.put(BRAKE, *player.centre('Canvas/MainUI/Brake'))
    player.until('expect active Levels/L0/Zones/Light/Post/Lamp1', 25)
    player.until('expect active Levels/L0/Zones/Light/Post/Lamp2', 5)
    player.page.lift(BRAKE)
    player.say('waited at the light for the green')
    player.drive('Levels/L0/Zones/RightTurn', 60, 'expect field Trafficrulemode.TRUNRIGHY true')
    player.expect('expect field Trafficrulemode.TAFICLIGHT true')
    player.drive('Levels/L0/Zones/Finish', 90, 'expect kinematic true')
    finish(player, 'Trafficrulemode', 'coins', 'Unlockedlevelsmod2', 'Trafficrulemode.panel[1]',
           'Canvas/Complete/Box/Next', 'Traffic rule')


def offroad_1(player):
    """Offroad level 1 from the menu's level list: the intro over the valley, the hiker and
    the lodge, the reward and the next level."""
    open_menu(player)
    first_level(player, 'Offroad', 'offroadmode')
    start_driving(player, 'OFFROADMODE.STARTBTN', 'OFFROADMODE.inst[0]/Ok', 'OFFROADMODE.inst[0]',
                  40)
    player.drive('#pickpasnger', 120, 'expect kinematic true')
    moving(player)
    player.until('expect active Levels/L0/Path/Leg2\nexpect kinematic false', 40)
    player.drive('#Droppasnger', 150, 'expect kinematic true')
    finish(player, 'OFFROADMODE', 'coins', 'Unlockedlevelsmod3', 'OFFROADMODE.panel[1]',
           'OFFROADMODE.panel[1]/Box/Next', 'offroadmode')


def kept(unlock_key):
    def check(player):
        player.until(f'expect pref coins 3000\nexpect pref {unlock_key} 1', 30)
        player.say(f'after the reload: 3000 coins and {unlock_key} 1')
    return check


# Each play: where the page opens (its address parameters), the play, and what the page
# opened again must show.
PLAYS = {
    'route_1': ({}, route_1, kept('Unlockedlevels')),
    'traffic_1': ({'scene': 'garage'}, traffic_1, kept('Unlockedlevelsmod2')),
    'offroad_1': ({'scene': 'garage'}, offroad_1, kept('Unlockedlevelsmod3')),
}
