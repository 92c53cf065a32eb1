#!/usr/bin/env python3
"""Bad stored data, as a table of cases, against the game itself: for each, the game starts
headless, says what it found, keeps the file (or moves it aside byte for byte), and loses
nothing else. Run by ctest: bad_store.py ROADLINE_BINARY."""

import os
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading

ROADLINE = os.path.abspath(sys.argv[1])
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
NOBODY = 65534
failures = []

# The read-only cases run the game as another user (as root, permissions would not stop it):
# the game and its assets are copied where that user can reach them, whatever folder holds
# the build.
SHARED = tempfile.mkdtemp(prefix="roadline-bad-store-game-")
os.chmod(SHARED, 0o755)
shutil.copy2(ROADLINE, os.path.join(SHARED, "roadline"))
shutil.copytree(ASSETS, os.path.join(SHARED, "assets"))
for dirpath, dirnames, filenames in os.walk(SHARED):
    os.chmod(dirpath, 0o755)
    for name in filenames:
        os.chmod(os.path.join(dirpath, name), 0o755)
ROADLINE = os.path.join(SHARED, "roadline")
ASSETS = os.path.join(SHARED, "assets")


def run(args, data, user=None, fsize=None, check=True):
    def limit():
        if fsize is not None:
            import signal
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (fsize, resource.RLIM_INFINITY))
        if user is not None and os.geteuid() == 0:
            os.setgroups([])
            os.setgid(user)
            os.setuid(user)
    if "--dump-prefs" not in args:
        args = ["--assets", ASSETS] + args
    done = subprocess.run([ROADLINE, "--data-dir", data] + args, capture_output=True, text=True,
                          errors="replace", preexec_fn=limit, timeout=120, cwd="/")
    return done


def store(data, script_text):
    """Progress as the game writes it: the script's set pref lines, then a frame."""
    script = os.path.join(data, "..", "store.script")
    with open(script, "w") as f:
        f.write(script_text + "frames 1\n")
    done = run(["--headless", "--script", script], data)
    assert done.returncode == 0, done.stdout + done.stderr


def store_progress(data):
    """Coins, a name and an owned vehicle."""
    store(data, 'set pref coins 3500\nset pref Playername "Acme Travel"\n'
                "set pref 2_vehicleLock 1\n")


def dump(data, user=None):
    done = run(["--dump-prefs"], data, user=user)
    return done.returncode, done.stdout


def files(data):
    return sorted(os.listdir(data)) if os.path.isdir(data) else []


def read(path):
    with open(path, "rb") as f:
        return f.read()


def give(root, user):
    if os.geteuid() != 0:
        return
    for dirpath, dirnames, filenames in os.walk(root):
        os.lchown(dirpath, user, user)
        for name in filenames:
            os.lchown(os.path.join(dirpath, name), user, user)


STORED = "2_vehicleLock = 1\nPlayername = Acme Travel\ncoins = 3500\n"


def expect(case, what, ok, detail=""):
    if not ok:
        failures.append(f"{case}: {what}\n{detail}")


def broken_case(name, make):
    """The file is no store: the game moves it aside exactly as it was and starts fresh."""
    def body(data):
        os.makedirs(data)
        make(os.path.join(data, "roadline.db"))
        before = read(os.path.join(data, "roadline.db"))
        done = run(["--headless", "--seconds", "0.5"], data)
        expect(name, "the game starts", done.returncode == 0, done.stderr)
        expect(name, "it says what it found and where it went",
               "not a usable progress store" in done.stderr and "moved it to" in done.stderr,
               done.stderr)
        aside = [f for f in files(data) if f.startswith("roadline.db.broken-") and
                 not f.endswith(("-wal", "-shm"))]
        expect(name, "the file is kept byte for byte",
               len(aside) == 1 and read(os.path.join(data, aside[0])) == before, str(files(data)))
        store_progress(data)
        expect(name, "the fresh store keeps progress", dump(data) == (0, STORED), str(dump(data)))
    return name, body


def truncate_store(path):
    data = os.path.dirname(path)
    store_progress(data)
    for extra in ("-wal", "-shm"):
        if os.path.exists(path + extra):
            os.remove(path + extra)
    content = read(path)
    with open(path, "wb") as f:
        f.write(content[: len(content) // 2 + 100])


def random_bytes(path):
    with open(path, "wb") as f:
        f.write(bytes((i * 7919 + 13) % 256 for i in range(6000)))


def unreadable_case(name, prepare, user=None, fsize=None, keeps=True):
    """The file cannot be written: the game shows the stored progress and keeps the file."""
    def body(data):
        os.makedirs(data)
        store_progress(data)
        prepare(data)
        if user is not None:
            give(os.path.dirname(data), user)
        before = {f: read(os.path.join(data, f)) for f in files(data)
                  if os.path.isfile(os.path.join(data, f))}
        script = os.path.join(os.path.dirname(data), "check.script")
        with open(script, "w") as f:
            f.write("frames 1\nexpect pref coins 3500\nexpect pref Playername \"Acme Travel\"\n"
                    "set pref coins 9\nframes 2\n")
        os.chmod(script, 0o644)
        if user is not None:
            give(os.path.dirname(data), user)
        lock_down(data)
        done = run(["--headless", "--script", script], data, user=user, fsize=fsize)
        unlock(data)
        expect(name, "the game starts and shows the stored progress", done.returncode == 0,
               done.stdout + done.stderr)
        expect(name, "it says what it found", "showing the progress stored there" in done.stderr,
               done.stderr)
        if keeps:
            after = {f: read(os.path.join(data, f)) for f in before}
            expect(name, "the file is kept as it was", after == before)
        expect(name, "nothing stored is lost", dump(data)[1].endswith("coins = 3500\n") or
               "coins = 9" in dump(data)[1], str(dump(data)))
    lock_down = prepare.lock if hasattr(prepare, "lock") else (lambda d: None)
    unlock = prepare.unlock if hasattr(prepare, "unlock") else (lambda d: None)
    return name, body


class ReadOnly:
    def __init__(self, directory, files_too):
        self.directory, self.files_too = directory, files_too

    def __call__(self, data):
        pass

    def lock(self, data):
        if self.files_too:
            for f in files(data):
                os.chmod(os.path.join(data, f), 0o400)
        if self.directory:
            os.chmod(data, 0o500)

    def unlock(self, data):
        os.chmod(data, 0o700)
        for f in files(data):
            os.chmod(os.path.join(data, f), 0o600)


def newer_schema(name):
    def body(data):
        os.makedirs(data)
        db = sqlite3.connect(os.path.join(data, "roadline.db"))
        db.execute("CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, "
                   "value NOT NULL, synced INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID")
        db.executemany("INSERT INTO prefs (key, type, value, synced) VALUES (?, ?, ?, 4)",
                       [("coins", "integer", 3500), ("Playername", "string", "Acme Travel"),
                        ("2_vehicleLock", "integer", 1)])
        db.commit()
        db.close()
        done = run(["--headless", "--seconds", "0.5"], data)
        expect(name, "the game starts without a word", done.returncode == 0 and
               "roadline:" not in done.stderr, done.stderr)
        expect(name, "the progress reads", dump(data) == (0, STORED), str(dump(data)))
        db = sqlite3.connect(os.path.join(data, "roadline.db"))
        kept = db.execute("SELECT count(*) FROM prefs WHERE synced = 4").fetchone()[0]
        db.close()
        expect(name, "the newer column is kept", kept == 3, str(kept))
    return name, body


def directory_in_the_way(name):
    def body(data):
        os.makedirs(os.path.join(data, "roadline.db", "inside"))
        done = run(["--headless", "--seconds", "0.5"], data)
        expect(name, "the game starts", done.returncode == 0, done.stderr)
        expect(name, "it says what it found", "roadline.db" in done.stderr, done.stderr)
        expect(name, "the directory is left alone",
               os.path.isdir(os.path.join(data, "roadline.db", "inside")))
    return name, body


def spend(coins, vehicle):
    """What a copy of the game does to the progress it read: coins after it, the coach owned."""
    lines = [f"set pref coins {coins}"] + (["set pref 1_vehicleLock 1"] if vehicle else [])
    return "\n".join(lines) + "\n"


def two_at_once(name, first_does, second_does):
    """Two copies on one data directory, the same keys in both: the copy started first reads
    the progress, the second plays a whole run in the meantime, then the first writes. The
    progress is the first copy's alone (never a mixture: a coach for free, a reward undone),
    and the second copy says that its changes are not kept."""
    def body(data):
        os.makedirs(data)
        store(data, "set pref coins 3500\n")
        root = os.path.dirname(data)
        first_script = os.path.join(root, "first.script")
        second_script = os.path.join(root, "second.script")
        with open(first_script, "w") as f:
            # Game time runs far ahead of the clock headless: the small step keeps this copy
            # in its wait for seconds, while the test holds it still.
            f.write("frames 1\ndump prefs\nwait 600\n" + first_does + "frames 2\n")
        with open(second_script, "w") as f:
            f.write("frames 1\nexpect pref coins 3500\n" + second_does + "frames 2\n")
        first = subprocess.Popen([ROADLINE, "--data-dir", data, "--assets", ASSETS, "--headless",
                                  "--dt", "0.0001", "--script", first_script],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                 errors="replace", cwd="/")
        seen = ""
        while "coins = 3500" not in seen:
            line = first.stdout.readline()
            if not line:
                break
            seen += line
        first.send_signal(signal.SIGSTOP)
        second = run(["--headless", "--script", second_script], data)
        first.send_signal(signal.SIGCONT)
        out, err = first.communicate(timeout=120)
        expect(name, "the first copy read the progress", "coins = 3500" in seen, seen + out)
        expect(name, "the first copy saves without a word",
               first.returncode == 0 and "roadline:" not in err, err)
        expect(name, "the second copy runs on what it read", second.returncode == 0,
               second.stdout + second.stderr)
        expect(name, "the second copy says its changes are not kept",
               "another copy of the game is using" in second.stderr and
               "changes made in this run will not be kept" in second.stderr, second.stderr)
        wanted = {"coins": None, "1_vehicleLock": None}
        wanted.update(values(first_does))
        found = {key: stored(dump(data)[1], key) for key in wanted}
        expect(name, "the progress is the first copy's", found == wanted,
               f"{found} instead of {wanted}")
    return name, body


def values(script_text):
    """The values that set pref lines give, as dump prints them."""
    return {words[2]: words[3] for words in (line.split() for line in script_text.splitlines())}


def stored(dumped, key):
    for line in dumped.splitlines():
        if line.startswith(key + " = "):
            return line[len(key) + 3:]
    return None


def full_disk_prepare(data):
    pass


CASES = [
    broken_case("empty file", lambda p: open(p, "wb").close()),
    broken_case("truncated store", truncate_store),
    broken_case("random bytes", random_bytes),
    directory_in_the_way("a directory named roadline.db"),
    unreadable_case("read-only file", ReadOnly(False, True), user=NOBODY),
    unreadable_case("read-only directory", ReadOnly(True, False), user=NOBODY),
    newer_schema("newer schema"),
    unreadable_case("full disk", full_disk_prepare, fsize=1000, keeps=False),
    # The coach bought (500 coins) in one copy, route level 1's reward (3,000) in the other.
    two_at_once("two copies: a purchase while the other plays", spend(6500, False),
                spend(3000, True)),
    two_at_once("two copies: a reward while the other buys", spend(3000, True),
                spend(6500, False)),
]

# An empty file is an empty database to SQLite: the game makes a store of it without a word,
# so that case only needs to start and keep progress.
def empty_file(data):
    os.makedirs(data)
    open(os.path.join(data, "roadline.db"), "wb").close()
    done = run(["--headless", "--seconds", "0.5"], data)
    expect("empty file", "the game starts", done.returncode == 0, done.stderr)
    store_progress(data)
    expect("empty file", "progress is kept", dump(data) == (0, STORED), str(dump(data)))


CASES[0] = ("empty file", empty_file)

for name, body in CASES:
    root = tempfile.mkdtemp(prefix="roadline-bad-store-")
    os.chmod(root, 0o755)
    try:
        body(os.path.join(root, "data"))
    except Exception as e:  # a case that cannot even run is a failure too
        failures.append(f"{name}: {type(e).__name__}: {e}")
    finally:
        for dirpath, dirnames, filenames in os.walk(root):
            os.chmod(dirpath, 0o700)
        shutil.rmtree(root, ignore_errors=True)
    print(f"{name}: {'ok' if not any(f.startswith(name + ':') for f in failures) else 'FAILED'}")

shutil.rmtree(SHARED, ignore_errors=True)
if failures:
    print("\n".join(failures))
    sys.exit(1)
