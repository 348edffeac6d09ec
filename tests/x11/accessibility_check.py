#!/usr/bin/python3
"""What a screen reader hears of the running program, read from the AT-SPI bus.

Plays the first steps of a run by pressing the buttons through AT-SPI, as a
screen reader's user would, and after each step compares everything a screen
reader reads (each value panel's text and description, each listing row's
description and selected state, the footer's step sentence) with what it read
before: every change must have come with the event a screen reader listens for.
Then it runs on to the first tests of the condition, false and true, and reads
the lesson there. Run by accessibility.sh, inside a private D-Bus session.

With --step-40-interval-2, it checks a program started with "--step 40
--interval 2" instead: it must show what forty steps by hand show, and a
slower pace must come after two seconds.

usage: accessibility_check.py [APPLICATION-NAME] [--step-40-interval-2]
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

OPTIONS = "--step-40-interval-2" in sys.argv[1:]
NAMES = [a for a in sys.argv[1:] if not a.startswith("--")]
APP = NAMES[0] if NAMES else "array-lesson"
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


# Waits poll, a bounded number of times: a slow machine makes the check slower,
# never failed. A minute of polls a tenth of a second apart.
ATTEMPTS = 600


def pump(rounds=0):
    """Delivers the events that have arrived, then for `rounds` more hundredths
    of a second."""
    context = GLib.MainContext.default()
    for round in range(rounds + 1):
        if round:
            time.sleep(0.01)
        while context.iteration(False):
            pass


def find_app(name):
    for _ in range(ATTEMPTS):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def selected(accessible):
    return accessible.getState().contains(pyatspi.STATE_SELECTED)


# Events as they arrive: (object path, kind).
events = []


def on_event(event):
    kind = event.type
    if kind.startswith("object:text-changed"):
        kind = "text"
    elif kind.startswith("object:state-changed:selected"):
        kind = "selected"
    elif kind.startswith("object:property-change:accessible-description"):
        kind = "description"
    events.append((event.source.path, kind))


for event_type in ("object:text-changed", "object:state-changed:selected",
                   "object:property-change:accessible-description"):
    pyatspi.Registry.registerEventListener(on_event, event_type)

app = find_app(APP)
if app is None:
    print(f"FAIL: no application named {APP} on the AT-SPI bus")
    sys.exit(1)

everything = list(walk(app))
buttons = {a.name: a for a in everything if a.getRoleName() == "push button"}
cells = [f"A[{r}, {c}]" for r in range(1, 4) for c in range(1, 6)]
panels = {a.name: a for a in everything if a.name in ["i", "j", "k"] + cells}
rows = {}
for a in everything:
    number, _, rest = (a.name or "").partition(": ")
    if number.isdigit() and a.getRoleName() == "label":
        rows[int(number)] = a

if sorted(panels) != sorted(["i", "j", "k"] + cells):
    fail(f"value panels by name: {sorted(panels)}")
if sorted(rows) != list(range(1, 23)):
    fail(f"listing rows by number: {sorted(rows)}")
for name in ("Start", "Next", "Stop", "Auto", "Pause"):
    if name not in buttons:
        fail(f"no button {name}")
if failures:
    sys.exit(1)
watched = [(f"panel {n}", a) for n, a in panels.items()] + \
          [(f"row {n}", a) for n, a in rows.items()] + [("button Next", buttons["Next"])]


def hear():
    return {name: (text_of(a), a.description, selected(a)) for name, a in watched}


def fence():
    """Delivers every event the program sent before now. The program answers
    a call after everything it sent before it, in order, on its one
    connection: once the answer is in, what came with it is pumped through."""
    text_of(panels["i"])
    pump()


def press_action(name):
    action = buttons[name].queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def key(name):
    """A key, as the user gives it: with no window manager, to the window
    under the pointer."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Обработка"],
                            capture_output=True, text=True).stdout.split()
    if not window:
        fail(f"no window to send {name} to")
        return
    subprocess.run(["xdotool", "mousemove", "--window", window[0], "300", "300"], check=True)
    subprocess.run(["xdotool", "key", name], check=True)


def wait_for(condition):
    for _ in range(ATTEMPTS):
        if condition():
            return True
        pump(10)
    return False


if OPTIONS:
    # Started with --step 40 --interval 2: a run by hand at its fortieth
    # step, Auto's pace two seconds.
    fence()
    at_40 = hear()
    if not buttons["Stop"].getState().contains(pyatspi.STATE_ENABLED):
        fail("--step 40 started no run by hand: Stop is disabled")
        sys.exit(1)
else:
    # Before the first step.
    for name, panel in panels.items():
        if text_of(panel) != "не задано":
            fail(f"{name} reads {text_of(panel)!r} before a run, not 'не задано'")
    if rows[19].name != "19: if A[i, j] > 5 then" or text_of(rows[19]) != "      if A[i, j] > 5 then  ":
        fail(f"row 19 is {rows[19].name!r} with the text {text_of(rows[19])!r}")
    if any(selected(row) for row in rows.values()):
        fail("a row is selected before a run")
    if failures:
        sys.exit(1)

# The program sends the events a screen reader listens for only once it has
# heard of the listeners, which on a busy machine can trail their registration:
# a step taken and the run stopped must be heard before any step counts.
events.clear()
press_action("Next" if OPTIONS else "Auto")
if not wait_for(lambda: any(kind == "description" for _, kind in events)):
    print("FAIL: no accessibility event reached the screen reader after a step")
    sys.exit(3)
press_action("Stop")
wait_for(lambda: buttons["Start"].getState().contains(pyatspi.STATE_ENABLED))
fence()
events.clear()

if OPTIONS:
    # The same run by hand, Start and 39 Next, must end where the option put it.
    for number in range(40):
        sentence = buttons["Next"].description
        press_action("Start" if number == 0 else "Next")
        if not wait_for(lambda: buttons["Next"].description != sentence):
            fail(f"step {number + 1} by hand was never heard")
            break
    fence()
    by_hand = hear()
    for what in at_40:
        if at_40[what] != by_hand[what]:
            fail(f"--step 40: {what} is {at_40[what]}, forty steps by hand: {by_hand[what]}")
    # One pace slower than two seconds is three, where the default's is one and a half.
    key("minus")
    if not wait_for(lambda: buttons["Next"].description.startswith("Авто")):
        fail("'-' said no new pace")
    elif buttons["Next"].description != "Авто: шаг раз в 3 с":
        fail(f"after --interval 2, '-' says {buttons['Next'].description!r}")
    if not failures:
        print("PASS: --step 40 shows what forty steps by hand show; --interval 2 is Auto's pace")
    sys.exit(1 if failures else 0)

def press(name, wait_for_step=True):
    """Presses a button as a screen reader does, and waits for its step."""
    sentence = buttons["Next"].description
    action = buttons[name].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
    attempts = 0
    while wait_for_step and buttons["Next"].description == sentence:
        attempts += 1
        if attempts > ATTEMPTS * 5:
            fail(f"pressing {name} took no step")
            return
        pump(2)
    pump(10)


def step_and_compare(name, number):
    before = hear()
    events.clear()
    press(name)
    after = hear()
    path_of = dict((n, a.path) for n, a in watched)
    needed = []
    for what in after:
        was, now = before[what], after[what]
        for index, kind in enumerate(("text", "description", "selected")):
            if was[index] != now[index]:
                needed.append((what, kind, was[index], now[index]))
    # Events may trail the changes on a busy machine: wait for them by polling.
    for _ in range(ATTEMPTS):
        if all((path_of[what], kind) in set(events) for what, kind, _, _ in needed):
            break
        pump(10)
    got = set(events)
    for what, kind, was, now in needed:
        if (path_of[what], kind) not in got:
            fail(f"step {number}: {what}'s {kind} changed from {was!r} to {now!r} without an event")
    return len(needed)


# The first five steps, every change with its event.
changes = step_and_compare("Start", 1)
for number in range(2, 6):
    changes += step_and_compare("Next", number)
print(f"PASS: 5 steps, {changes} changes a screen reader can hear, each with its event"
      if not failures else f"after 5 steps: {len(failures)} problem(s)")

# After step 4 (A[1, 1] := i + j) and step 5 (the next pass over j).
# Step 5 has taken place: j is 2 and written, A[1, 1] keeps its 2.
expected = {
    "i": ("1", "прочитано"), "j": ("2", "записано"), "A[1, 1]": ("2", ""), "A[1, 2]": ("не задано", ""),
    "k": ("не задано", ""),
}
for name, (value, mark) in expected.items():
    heard = (text_of(panels[name]), panels[name].description)
    if heard != (value, mark):
        fail(f"after step 5, {name} reads {heard}, expected {(value, mark)}")
current = [n for n, row in rows.items() if selected(row)]
if current != [8] or "текущая строка" not in rows[8].description:
    fail(f"after step 5 the current rows are {current}, row 8 says {rows[8].description!r}")
if rows[9].description != "вложенный цикл" or rows[7].description != "выполняемый цикл":
    fail(f"rows 7 and 9 say {rows[7].description!r} and {rows[9].description!r}")
if buttons["Next"].description != "Строка 8: j := 2":
    fail(f"after step 5 Next says {buttons['Next'].description!r}")

# On through the fill and print loops to the count loop's first test: A[1, 1] = 2
# is not greater than 5; then to its first true one, A[1, 5] = 6.
def next_until(words):
    for _ in range(130):
        if words in buttons["Next"].description:
            return
        press("Next")
    fail(f"no step said {words!r}")


for cell, value, outcome in (("A[1, 1]", "2", "ложно"), ("A[1, 5]", "6", "истинно")):
    next_until("условие " + outcome)
    said = buttons["Next"].description
    if said != f"Строка 19: прочитано {cell}, условие {outcome}":
        fail(f"at the test of {cell} Next says {said!r}")
    if rows[19].description != "текущая строка, условие " + outcome or not selected(rows[19]):
        fail(f"at the test of {cell} row 19 says {rows[19].description!r}, selected: {selected(rows[19])}")
    if rows[20].description != "выполняется при истинном условии":
        fail(f"at the test of {cell} row 20 says {rows[20].description!r}")
    if (text_of(panels[cell]), panels[cell].description) != (value, "прочитано"):
        fail(f"{cell} reads {text_of(panels[cell])!r}, {panels[cell].description!r}")
    if not failures:
        print(f"PASS: '{said}', and the rows and cells say the same")


# A step back at the run's last step by hand, from a presenter's remote: a
# screen reader hears no more of it than of the step forward it undoes, the
# steps the window replays to get there included. Each count is taken up to
# a fence, so that no event of one is missed or counted with the other.
next_until("Строка 17: i := 4")
fence()
events.clear()
press("Next")
fence()
forward = len(events)
events.clear()
key("Prior")
if not wait_for(lambda: buttons["Next"].description.startswith("Шаг назад")):
    fail("PageUp at step 123 was never heard")
fence()
back = len(events)
if not buttons["Next"].description.startswith("Шаг назад. Строка 17: i := 4"):
    fail(f"PageUp at step 123 says {buttons['Next'].description!r}")
elif back > forward:
    fail(f"PageUp at step 123 sent {back} accessibility events, one step forward {forward}")
else:
    print(f"PASS: PageUp at step 123: {back} accessibility events, against {forward} for the step forward")

sys.exit(1 if failures else 0)
