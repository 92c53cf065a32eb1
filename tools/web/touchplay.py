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
        self.frames = []  # (frames drawn, wall seconds) of each drive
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
            # Until the game has seen the tap (the page may answer before it lands), not
            # tapped again.
            deadline = time.monotonic() + 3
            while (time.monotonic() < deadline and
                   'advert open' in self.ask('dump advert')[1]):
                time.sleep(0.02)
            return self.look(lines)
        return ok, text

    def ratio(self):
        """Drawable pixels per CSS pixel of the canvas."""
        return self.page.evaluate(
            '(() => { const c = document.getElementById("canvas");'
            ' return c.width / c.getBoundingClientRect().width; })()')

    def screen(self):
        """The page's size in CSS pixels, its pixel ratio and the canvas's drawn size, once the
        game has sized the canvas."""
        deadline = time.monotonic() + 30
        while True:
            shown = self.page.evaluate(
                '(() => { const c = document.getElementById("canvas");'
                ' return [innerWidth, innerHeight, devicePixelRatio, c ? c.width : 0,'
                ' c ? c.height : 0]; })()')
            if shown[3] > 300 or time.monotonic() > deadline:
                return shown
            time.sleep(0.2)

    def expect(self, lines):
        ok, text = self.ask(lines)
        if not ok:
            raise PlayFailed(f'{lines}:\n{text.rstrip()}')
        return text

    def until(self, lines, limit, every=0.1):
        """Waits until the lines hold, for at most limit seconds of game time (as drive's
        limit: a slow machine's game runs slower than the wall clock), and at most five
        times that on the wall clock (before the game runs, or while it stands paused)."""
        began = time.monotonic()
        start = None
        while True:
            ok, text = self.look('dump frame\n' + lines)
            if ok:
                return text
            found = re.search(r'frame \d+ time (\S+)', text)
            now = float(found.group(1)) if found else None
            if now is not None and (start is None or now < start):
                start = now  # the first answer, or the page opened again
            if (now is not None and now - start > limit) or time.monotonic() - began > 5 * limit:
                raise PlayFailed(f'not within {limit} s of game time '
                                 f'({time.monotonic() - began:.0f} s): {lines}\n{text.rstrip()}')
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

    def until_frames(self, count, limit=10):
        """Waits until the game has drawn that many more frames."""
        start = self.frame()[0]
        deadline = time.monotonic() + limit
        while self.frame()[0] < start + count and time.monotonic() < deadline:
            time.sleep(0.01)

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
        lines: the level's answer to the vehicle's arrival). It looks at the road every frame
        the game draws; a vehicle that makes no headway (stopped, the distance not falling)
        backs out in reverse and tries again, unless it stands waiting for the traffic ahead.
        The limit is in game time, as a player meets it: a slow machine draws fewer frames a
        second, and the game, which takes at most a tenth of a second a frame, runs slower than
        the wall clock there; a fifth of the wall clock's pace is the slowest it may go."""
        began = time.monotonic()
        first = self.frame()
        road = Road(self, target, done)
        stuck = Headway()
        backed = 0
        try:
            while True:
                seen = road.look()
                if seen.done:
                    break
                if seen.time - first[1] > limit or time.monotonic() - began > 5 * limit:
                    raise PlayFailed(f'drove to {road.target} for {seen.time - first[1]:.0f} s '
                                     f'of game time ({time.monotonic() - began:.0f} s) and is '
                                     f'not there: {seen.text.rstrip()}')
                if seen.gear != 'drive':  # a stray tap on the gear button: forward again
                    road.gear('drive')
                    stuck.clear()
                    continue
                if seen.waiting:
                    stuck.clear()
                else:
                    stuck.add(seen.time, seen.distance, seen.forward)
                if stuck.none(seen.time):
                    backed += 1
                    if backed > 8:
                        raise PlayFailed(f'stuck on the way to {road.target}, backed out '
                                         f'{backed - 1} times: {seen.text.rstrip()}')
                    self.say(f'no headway to {road.target} ({seen.distance:.1f} m away at '
                             f'{seen.forward:.1f} km/h): backing out')
                    road.back_out(seen)
                    stuck.clear()
                    continue
                road.follow(seen)
        finally:
            self.page.lift_all()
        took = time.monotonic() - began
        frames, game_time = (b - a for a, b in zip(first, self.frame()))
        self.say(f'drove to {road.target} in {took:.1f} s, {game_time:.1f} s of game time at '
                 f'{frames / max(took, 1e-3):.0f} frames a second ({road.looks} looks at the '
                 f'road, {road.both} of them with two fingers down'
                 f'{f", backed out {backed} times" if backed else ""})')
        self.two_fingers += road.both
        self.frames.append((frames, took))


# Steering choices: the wheel turns at its rate towards full left, full right, or (let go) back
# to the middle.
LEFT, NONE, RIGHT = 1, 0, -1


class Seen:
    """One look at the road: the advice and the vehicle's state (Probe.cpp's advise)."""

    def __init__(self, text, done):
        self.text, self.done = text, done
        found = re.search(r'^frame (\d+) time (\S+)', text, re.M)
        self.frame, self.time = int(found.group(1)), float(found.group(2))
        named = re.search(r'^target (.+)$', text, re.M)
        self.target = named.group(1) if named else None
        advice = re.search(r'advice throttle (\d) brake (\d) left (\d) right (\d) '
                           r'speed (\S+) distance (\S+) inside (\d)', text)
        wheel = re.search(r'wheel (\S+) wanted (\S+) rate (\S+) forward (\S+) gear (\w+)', text)
        holding = re.search(r'holding throttle (\d) brake (\d) left (\d) right (\d)', text)
        ahead = re.search(r'traffic ahead (\S+) speed (\S+) waiting (\d)', text)
        if not advice or not wheel or not holding or not ahead:
            raise PlayFailed(f'advise: {text.rstrip()}')
        self.throttle, self.brake = advice.group(1) == '1', advice.group(2) == '1'
        self.distance = float(advice.group(6))
        self.wheel, self.wanted, self.rate, self.forward = map(float, wheel.groups()[:4])
        self.gear = wheel.group(5)
        self.held = [g == '1' for g in holding.groups()]  # throttle, brake, left, right
        # Held standing for the traffic ahead (a queue at the lights): waiting, not stuck.
        self.waiting = ahead.group(3) == '1'


class Headway:
    """Whether the vehicle gets any nearer: over the last seconds of game time it stood (under
    2 km/h) and the distance fell by less than a metre."""
    SECONDS = 3.0

    def __init__(self):
        self.samples = []

    def clear(self):
        self.samples = []

    def add(self, at, distance, forward):
        self.samples.append((at, distance, forward))
        while self.samples and self.samples[0][0] < at - self.SECONDS - 1:
            self.samples.pop(0)

    def none(self, now):
        recent = [s for s in self.samples if s[0] >= now - self.SECONDS]
        if not self.samples or self.samples[0][0] > now - self.SECONDS or len(recent) < 5:
            return False
        return (recent[0][1] - recent[-1][1] < 1.0 and
                all(abs(s[2]) < 2.0 for s in recent))


class Road:
    """The fingers on the driving controls, and the looks at the road between frames."""

    def __init__(self, player, target, done):
        self.player, self.page = player, player.page
        self.target, self.done = target, done
        self.pedals = {}     # finger -> control it holds
        self.steering = None  # the steering button held
        self.looks = self.both = 0
        self.last = None      # the frame last acted on
        self.put_at = {}      # finger -> the frame it was put down at
        self.dt = 1 / 30      # game seconds a frame, as the last frames went

    PEDAL, BRAKE = 'Canvas/MainUI/Accelerator', 'Canvas/MainUI/Brake'
    LEFT, RIGHT = 'Canvas/MainUI/TouchButtons/Left', 'Canvas/MainUI/TouchButtons/Right'
    GEAR = 'Canvas/MainUI/Dashboard/Gear'

    def look(self):
        """The next frame's look (never the same frame twice: the fingers act once a frame)."""
        while True:
            closed = self.player.adverts
            ok, text = self.player.look(f'dump frame\nadvise {self.target}\n{self.done}')
            if self.player.adverts != closed:  # the fingers were lifted for it
                self.pedals, self.steering = {}, None
            seen = Seen(text, ok)
            if seen.target:  # the same object from now on, whatever a tag names later
                self.target = '"' + seen.target + '"' if ' ' in seen.target else seen.target
            if self.last is None or seen.frame != self.last[0]:
                break
            time.sleep(0.004)
        if self.last is not None and seen.frame > self.last[0]:
            step = (seen.time - self.last[1]) / (seen.frame - self.last[0])
            self.dt = 0.7 * self.dt + 0.3 * min(max(step, 1 / 120), 0.1)
        self.last = (seen.frame, seen.time)
        self.looks += 1
        return seen

    def settled(self, finger):
        """Whether the game has had frames enough to see the finger put down: the page may
        answer a question before a touch sent just before it reaches the game."""
        return self.last[0] - self.put_at.get(finger, -10) >= 3

    def put(self, finger, control):
        self.page.put(finger, *self.player.centre(control))
        self.put_at[finger] = self.last[0] if self.last else 0

    def hold(self, finger, control, wanted, held):
        """Puts the finger on the control or lifts it; a finger that is down but whose control
        the game does not see held (something covered it for a moment: a flash, a caption) is
        lifted and put down again."""
        down = self.pedals.get(finger) == control
        if wanted and down and not held and self.settled(finger):
            self.page.lift(finger)
            down = False
        if wanted and not down:
            self.put(finger, control)
            self.pedals[finger] = control
        elif not wanted and down:
            self.page.lift(finger)
            del self.pedals[finger]

    def steer(self, way, held):
        button = self.LEFT if way == LEFT else self.RIGHT if way == RIGHT else None
        if (button and button == self.steering and not held[2 if way == LEFT else 3] and
                self.settled(STEER)):
            self.page.lift(STEER)
            self.steering = None
        if button != self.steering:
            if self.steering:
                self.page.lift(STEER)
            if button:
                self.put(STEER, button)
            self.steering = button

    def choose(self, seen):
        """Left, right or let go: whichever brings the wheel nearest to where the advice wants
        it by the next frame. The advice's own left or right flips a frame too late at a low
        frame rate, and the wheel swings past and back."""
        turn = seen.rate * self.dt
        lock = max(abs(seen.wanted), abs(seen.wheel), 1.0)

        def after(way):
            if way == NONE:
                return seen.wheel - max(-turn, min(turn, seen.wheel))
            return max(-lock, min(lock, seen.wheel + way * turn))
        return min((LEFT, NONE, RIGHT), key=lambda way: abs(seen.wanted - after(way)))

    def follow(self, seen):
        self.hold(PEDAL, self.PEDAL, seen.throttle, seen.held[0])
        self.hold(BRAKE, self.BRAKE, seen.brake, seen.held[1])
        self.steer(self.choose(seen), seen.held)
        if self.steering and self.pedals.get(PEDAL):
            self.both += 1

    def gear(self, wanted):
        """Taps the dashboard's gear button until it shows the gear wanted (each tap steps
        drive, neutral, reverse)."""
        seen = self.look()
        for _ in range(4):
            if seen.gear == wanted:
                return seen
            before = seen.gear
            self.lift()
            self.player.tap(self.GEAR)
            # The page may answer before the tap reaches the game (the touch waits behind a slow
            # frame): a tap again on the gear still shown would step it past the one wanted.
            # So, until the gear steps, or three seconds and six frames go by without it.
            waited, deadline = seen.frame + 6, time.monotonic() + 3
            while True:
                seen = self.look()
                if (seen.gear != before or
                        (seen.frame >= waited and time.monotonic() > deadline)):
                    break
        if seen.gear == wanted:
            return seen
        raise PlayFailed(f'the gear button did not come to {wanted} (it shows {seen.gear})')

    def lift(self):
        self.page.lift_all()
        self.pedals, self.steering = {}, None

    def back_out(self, seen):
        """Stops, reverses a few metres with the wheel turned the other way (the nose swings
        towards where the advice steered), stops again and puts it back in drive."""
        away = RIGHT if seen.wanted > 2 else LEFT if seen.wanted < -2 else NONE
        self.stop(seen)
        self.gear('reverse')
        started, travelled = None, 0.0
        while True:
            seen = self.look()
            if seen.done:
                return
            if started is None:
                started = seen.time
            travelled += max(0.0, -seen.forward) / 3.6 * self.dt
            if seen.time - started > 3.0 or travelled > 5.0:
                break
            self.hold(PEDAL, self.PEDAL, True, seen.held[0])
            self.steer(away, seen.held)
        self.stop(seen)
        self.player.say(f'backed out {travelled:.1f} m')
        self.gear('drive')

    def stop(self, seen):
        """A finger on the brake until the vehicle stands."""
        self.lift()
        deadline = time.monotonic() + 10
        while abs(seen.forward) > 1.0 and time.monotonic() < deadline:
            self.hold(BRAKE, self.BRAKE, True, seen.held[1])
            seen = self.look()
        self.lift()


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
    """Traffic-rule lesson 1 from the splash, the first-run gate and the menu's traffic list:
    the right indicator at the hint, a stop at the light until it turns green, the right turn
    and the finish."""
    first_run(player)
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
    """Offroad level 1 from the splash, the first-run gate and the menu's level list: the
    intro over the valley, the hiker and the lodge, the reward and the next level."""
    first_run(player)
    first_level(player, 'Offroad', 'offroadmode')
    start_driving(player, 'OFFROADMODE.STARTBTN', 'OFFROADMODE.inst[0]/Ok', 'OFFROADMODE.inst[0]',
                  40)
    player.drive('#pickpasnger', 120, 'expect kinematic true')
    moving(player)
    player.until('expect active Levels/L0/Path/Leg2\nexpect kinematic false', 40)
    player.drive('#Droppasnger', 150, 'expect kinematic true')
    finish(player, 'OFFROADMODE', 'coins', 'Unlockedlevelsmod3', 'OFFROADMODE.panel[1]',
           'OFFROADMODE.panel[1]/Box/Next', 'offroadmode')


def first_start_hi(player):
    """A new player whose browser reads Hindi: the splash, the gate and the menu in Hindi,
    the menu's labels shaped in the Devanagari face."""
    player.until('expect scene Start', 30)
    player.expect('expect language hi')
    first_run(player)
    player.expect('\n'.join(['expect language hi'] +
                             [f'expect shaped Canvas/Main/{b}/Label'
                              for b in ('Play', 'Levels', 'Settings')]))
    player.say('the first start is in Hindi, the menu\'s labels shaped')
    # The page's own texts too (its notices and hints, web/index.html's data-tr elements).
    lang, texts = player.page.evaluate(
        '[document.documentElement.lang, Array.from(document.querySelectorAll("[data-tr]"),'
        ' (e) => e.textContent)]')
    english = [t for t in texts if not any('\u0900' <= c <= '\u097f' for c in t)]
    if lang != 'hi' or not texts or english:
        raise PlayFailed(f'the page\'s own texts in {lang!r}, not all Hindi: {english}')
    player.say(f'the page\'s {len(texts)} own texts in Hindi')


def still_hindi(player):
    player.until('expect language hi', 30)
    player.say('after the reload: still Hindi')


def kept(unlock_key):
    def check(player):
        player.until(f'expect pref coins 3000\nexpect pref {unlock_key} 1', 30)
        player.say(f'after the reload: 3000 coins and {unlock_key} 1')
    return check


# Each play: where the page opens (its address parameters), the play, and what the page
# opened again must show.
PLAYS = {
    'route_1': ({}, route_1, kept('Unlockedlevels')),
    'traffic_1': ({}, traffic_1, kept('Unlockedlevelsmod2')),
    'offroad_1': ({}, offroad_1, kept('Unlockedlevelsmod3')),
    'first_start_hi': ({}, first_start_hi, still_hindi),
}
