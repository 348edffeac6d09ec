// The page's side of the parity test: drives the page with a sequence of a
// user's actions, as a user would, and after each prints what the page
// shows, so that the same sequence through the desktop window can be
// compared with it record by record.
//
//   node parity.mjs [--real] [--check] [--lang ru|en] ACTIONS   records on standard output
//   node parity.mjs --random SEED COUNT                         a random sequence of actions
//
// LESSON_PAGE, LESSON_NODE_MODULES and LESSON_CHROMIUM as for the page's
// other tests (chromium.mjs).
//
// ACTIONS: one action a line; blank lines and lines from '#' on are skipped.
//   click NAME     a mouse click in the middle of the window's control NAME
//                  (bbStart, bbNext, bbStop, bbAuto, bbPauseAuto, mOut, Memo1,
//                  or one that takes no focus: ScrollBox1, Label2, za23): one
//                  that takes the focus takes it and is clicked; a disabled
//                  button or a panel leaves the focus where it was; a control
//                  not shown is not clicked; with the help open, the click
//                  falls on the help (each frontend lays its help over the
//                  window its own way, so a click beside it, which closes it,
//                  is tested by each frontend alone)
//   click row N    a mouse click in the middle of the listing's row N (1 to
//                  22), which takes no focus: in the predict mode, while it
//                  asks which line runs next, the answer
//   tab N          a mouse click on tab N (0 the demonstration, 1 the copy page)
//   key KEY        a key on the control that has the focus. KEY is a name,
//                  after any of Shift+, Ctrl+, Alt+, Meta+ (the system key):
//                  PageDown PageUp Home End Space Enter (the main one)
//                  NumpadEnter + - = NumpadAdd NumpadSubtract F1 F2 F11 Escape
//                  Tab ArrowLeft ArrowRight ArrowUp ArrowDown, the digits 0
//                  to 9 and the keypad's Numpad0 to Numpad9 (Num Lock on);
//                  "key KEY held": pressed and held, its first press and one
//                  repeat. A key that is not the lesson's types its
//                  character into the predict mode's value field, where that
//                  has the focus
//   value TEXT     the predict mode's value field clicked, where it is shown
//                  (it takes the focus), TEXT typed into it key by key (any
//                  characters but blanks; none: "value" alone), and Return;
//                  with the help open, the click falls on the help and
//                  nothing is typed
//   focus NAME     the keyboard focus moved onto NAME (the controls above, or
//                  PageControl1 for the row of tabs) by other means than a key
//   tick           Auto's timer runs out just when its step is due (with no
//                  step due, the core's tick does nothing)
//
// Tab and Shift+Tab (held or not) are left out, on both sides, where the
// two frontends part, each as it should, so that no later record could be
// compared:
// - at the edge of the keyboard order: a Tab that would take the focus past
//   the last control of the order, or a Shift+Tab past the first. There a
//   window goes round to the other end (shown smaller or full screen too)
//   and a page hands the focus to the browser. Each side finds the edge in
//   its own order (the window's focus chain, the page's focusable elements),
//   so the records also say that the two orders end at the same controls;
// - in the help, whose controls are each frontend's own: the page's dialog
//   has a close button that Tab reaches (and Space then presses), the
//   window's help is closed by its frame.
//
// RECORDS: one after opening and one after each action, each ending in an
// empty line:
//   # action N: ACTION            (N from 1; "# action 0: open" first)
//   the core's state as text      (view::SessionText: the picture, then "page:",
//                                 "help:", "full screen:", "focus:", "interval:",
//                                 "steps:", one fact a line)
//   shown page: N                 what the page itself shows: the tab selected
//   shown help: shown|hidden      whether the help's dialog is open
//   shown full screen: on|off     whether the document is in full screen
//   shown focus: NAME             the core's name for the control that has the
//                                 keyboard focus (None, Tabs, Screen, Start, Next,
//                                 Stop, Auto, Pause, CopyText, Help, Answer: the
//                                 predict mode's value field)
//   predict: on|off               the predict mode as the core has it: on or off,
//   predict question: TEXT        its question (empty while it asks none),
//   predict asks value: yes|no    whether that asks for a value,
//   predict verdict: TEXT         the last answers' verdict,
//   predict score: TEXT           the score (empty while off),
//   predict frame: N              the row the keyboard's frame is on (0: none)
//   shown predict: on|off         what the frontend shows of it: its strip,
//   shown question: TEXT          the question,
//   shown value field: shown|hidden  the value field,
//   shown verdict: TEXT           the verdict,
//   shown score: TEXT             the score,
//   shown frame: N                the row framed (0: none)
//   skipped: WHY                  a Tab or Shift+Tab left out, as said above:
//                                 "past the end of the keyboard order", "past
//                                 the start of the keyboard order", "in the help"
//   note: ...                     any number of remarks, not compared: the
//                                 focused element's id, a full screen the
//                                 browser refused
// Two frontends agree where their records are equal but for the notes.
//
// The page is driven in batches inside it where that is the same as the
// browser's own input (clicks, focus moves, keys through the page's own
// keydown handling, dispatched on the focused element); keys whose default
// the browser performs (Tab, Space, Enter) or that need a user's key behind
// them (F11, for full screen) always come through the browser's input. --real sends every
// action through the browser's input (mouse and keyboard): slower, and the
// same records. --check fails (exit code 1) where the page shows another
// frame than its core says.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { fileUrl, launch, openLesson, PagePath } from './chromium.mjs';

// Actions from their text; throws at the first it cannot read.
export function readActions(text) {
    const actions = [];
    text.split('\n').forEach((raw, n) => {
        const line = raw.replace(/#.*/, '').trim();
        if (!line) return;
        const [verb, ...rest] = line.split(/\s+/);
        const argument = rest.join(' ');
        const bad = () => new Error(`line ${n + 1}: cannot read "${raw}"`);
        if (verb === 'click' && /^row ([1-9]|1\d|2[0-2])$/.test(argument))
            actions.push({ line, kind: 'click', id: 'row-' + argument.slice(4) });
        else if (verb === 'click' && /^\w+$/.test(argument)) actions.push({ line, kind: 'click', id: argument });
        else if (verb === 'value' && !/\s/.test(argument)) actions.push({ line, kind: 'value', text: argument });
        else if (verb === 'tab' && /^\d$/.test(argument)) actions.push({ line, kind: 'click', id: 'tab-' + argument });
        else if (verb === 'focus' && /^\w+$/.test(argument)) actions.push({ line, kind: 'focus', id: argument });
        else if (verb === 'tick' && !argument) actions.push({ line, kind: 'tick' });
        else if (verb === 'key' && argument) {
            const held = / held$/.test(argument);
            const written = argument.replace(/ held$/, '');
            if (!/^((Shift|Ctrl|Alt|Meta)\+)*(.|\w+)$/.test(written)) throw bad();
            actions.push({ line, kind: 'key', written, held });
        } else throw bad();
    });
    return actions;
}

// Keys the browser acts on itself where they are not the lesson's (Tab moves
// the focus, Space and Enter click the focused button, whatever the
// modifiers), or that must come with a user's key (F11, for full screen);
// and the value field's typing, a click and keys and Return.
const BrowserKeys = /(^|\+)(Tab|F11|Space|Enter|NumpadEnter)$/;
const throughBrowser = (action, real) => real || action.kind === 'value' ||
    (action.kind === 'key' && BrowserKeys.test(action.written));

// Runs in the page: the actions of a batch, the record after each.
async function inPage(batch) {
    const lesson = window.arrayLesson;
    const dialog = document.getElementById('Help');
    const records = [];
    for (const action of batch) {
        if (action.kind === 'click') {
            const point = window.parityClickPoint(action.id);
            if (!point) {
                // Not shown: nothing to click.
            } else if (dialog.open) {
                // On the help: it takes the focus, and the click.
                dialog.focus();
                dialog.dispatchEvent(new MouseEvent('click', {
                    bubbles: true, cancelable: true, clientX: point.x, clientY: point.y,
                }));
            } else {
                // What lies there and takes the focus takes it, and the click;
                // a row of the listing takes the click alone.
                const hit = document.elementFromPoint(point.x, point.y);
                const control = hit && hit.closest('button:enabled, textarea, input, [tabindex]');
                if (control) {
                    control.focus();
                    control.click();
                } else if (hit && hit.closest('#CodePanel .row')) {
                    hit.click();
                }
            }
        } else if (action.kind === 'focus') {
            const target = action.id === 'PageControl1' ? document.querySelector('[role="tab"][tabindex="0"]')
                : document.getElementById(action.id);
            target.focus();
        } else if (action.kind === 'tick') {
            lesson.tick();
        } else if (action.kind === 'key') {
            window.parityKey(action.written);
            if (action.held) window.parityKey(action.written + ' held');
        }
        records.push(await window.parityRecord());
    }
    return records;
}

// Runs in the page once: how a record is read.
function setUp() {
    window.arrayLesson.holdTimer();
    // Where a click on a control lands: its middle, where it is shown,
    // scrolled into view; on the help, where that is open.
    window.parityClickPoint = (id) => {
        const help = document.getElementById('Help');
        const row = /^row-(\d+)$/.exec(id);
        const target = help.open ? help
            : row ? document.querySelectorAll('#CodePanel .row')[Number(row[1]) - 1] : document.getElementById(id);
        if (!help.open && target.getClientRects().length > 0) target.scrollIntoView({ block: 'nearest' });
        const r = target.getBoundingClientRect();
        if (r.width > 0) return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        return null;
    };
    // The same, once the page stands still: two frames running give the
    // same point (a closing help or a scroll may still move what lies
    // there), within two seconds of frames.
    window.parityPointAtRest = async (id) => {
        let last = window.parityClickPoint(id);
        for (let frame = 0; frame < 120 && last; ++frame) {
            await new Promise((resolve) => requestAnimationFrame(() => resolve()));
            const now = window.parityClickPoint(id);
            if (now && now.x === last.x && now.y === last.y) return now;
            last = now;
        }
        return last;
    };
    // A key through the page's own handling; one that is not the lesson's
    // types its character into the value field, where that has the focus,
    // as the browser does.
    window.parityKey = (written) => {
        const { ours } = window.arrayLesson.key(written);
        const field = document.getElementById('PredictAnswer');
        const key = written.replace(/ held$/, '');
        const typed = (/^(Numpad)?(\d|[-+=])$/.exec(key) || [])[2] || { NumpadAdd: '+', NumpadSubtract: '-' }[key];
        if (!ours && typed && document.activeElement === field && field.value.length < field.maxLength) {
            field.setRangeText(typed, field.selectionStart, field.selectionEnd, 'end');
            field.dispatchEvent(new Event('input', { bubbles: true }));
        }
    };
    // Why `presses` of Tab (back: of Shift+Tab) are left out, if they are:
    // in the help, or where they would take the focus past an end of the
    // page's keyboard order, its controls that Tab reaches in the order of
    // the document (no control of the page is given its place by a tabindex
    // above 0).
    window.parityTabLeftOut = (back, presses) => {
        const active = document.activeElement;
        if (active && document.getElementById('Help').contains(active)) return 'in the help';
        const order = [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')]
            .filter((node) => node.tabIndex >= 0 && !node.disabled && !node.closest('[inert]') &&
                node.getClientRects().length > 0 && getComputedStyle(node).visibility !== 'hidden');
        const at = order.indexOf(active);
        if (at < 0) return null;
        if (back) return at - presses < 0 ? 'past the start of the keyboard order' : null;
        return at + presses >= order.length ? 'past the end of the keyboard order' : null;
    };
    window.parityRecord = async (skipped) => {
        const lesson = window.arrayLesson;
        await lesson.settled();
        const shown = lesson.shown();
        const predict = lesson.picture().predict;
        const lines = [
            lesson.state().replace(/\n$/, ''),
            `predict: ${predict.on ? 'on' : 'off'}`,
            `predict question: ${predict.question}`,
            `predict asks value: ${predict.asksValue ? 'yes' : 'no'}`,
            `predict verdict: ${predict.verdict}`,
            `predict score: ${predict.score}`,
            `predict frame: ${predict.frame}`,
            `shown page: ${shown.page}`,
            `shown help: ${shown.help ? 'shown' : 'hidden'}`,
            `shown full screen: ${shown.fullScreen ? 'on' : 'off'}`,
            `shown focus: ${shown.focus}`,
            `shown predict: ${shown.predict ? 'on' : 'off'}`,
            `shown question: ${shown.question}`,
            `shown value field: ${shown.asksValue ? 'shown' : 'hidden'}`,
            `shown verdict: ${shown.verdict}`,
            `shown score: ${shown.score}`,
            `shown frame: ${shown.frame}`,
            ...(skipped ? [`skipped: ${skipped}`] : []),
            `note: focus on #${shown.focusId}`,
        ];
        if (lesson.fullScreenRefused()) lines.push('note: the browser refused full screen');
        return lines.join('\n');
    };
}

// A key's modifiers and name: "Ctrl+PageDown", "Shift++".
function splitKey(written) {
    const modifiers = [];
    let rest = written;
    for (let found = true; found;) {
        found = ['Shift', 'Ctrl', 'Alt', 'Meta'].find((name) => rest.startsWith(name + '+') && rest.length > name.length + 1);
        if (found) {
            modifiers.push(found);
            rest = rest.slice(found.length + 1);
        }
    }
    return { modifiers, key: rest };
}

// A key of the keypad with Num Lock on (the browser's own keypad has it off:
// its 9 is PageUp), or any other key as the browser's keyboard has it.
async function keyDown(page, key, repeat) {
    const digit = /^Numpad(\d)$/.exec(key);
    if (!digit) return page.keyboard.down(key);
    const session = page.parityInput || (page.parityInput = await page.createCDPSession());
    const event = { key: digit[1], code: key, windowsVirtualKeyCode: 96 + Number(digit[1]), location: 3, autoRepeat: repeat };
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event, text: digit[1] });
    return undefined;
}
async function keyUp(page, key) {
    const digit = /^Numpad(\d)$/.exec(key);
    if (!digit) return page.keyboard.up(key);
    await page.parityInput.send('Input.dispatchKeyEvent', { type: 'keyUp', key: digit[1], code: key,
        windowsVirtualKeyCode: 96 + Number(digit[1]), location: 3 });
    return undefined;
}

async function throughInput(page, action) {
    if (action.kind === 'click') {
        const point = await page.evaluate((id) => window.parityPointAtRest(id), action.id);
        if (point) await page.mouse.click(point.x, point.y);
    } else if (action.kind === 'value') {
        const point = await page.evaluate(() => {
            const field = document.getElementById('PredictAnswer');
            return document.getElementById('Help').open || !field.hidden ? window.parityPointAtRest(field.id) : null;
        });
        if (!point) return;
        await page.mouse.click(point.x, point.y);
        if (await page.evaluate(() => document.getElementById('Help').open)) return;
        await page.keyboard.type(action.text);
        await page.keyboard.press('Enter');
    } else if (action.kind === 'key') {
        const { modifiers, key } = splitKey(action.written);
        const held = modifiers.map((name) => (name === 'Ctrl' ? 'Control' : name));
        for (const modifier of held) await page.keyboard.down(modifier);
        await keyDown(page, key, false);
        if (action.held) await keyDown(page, key, true); // its repeat
        await keyUp(page, key);
        for (const modifier of held.reverse()) await page.keyboard.up(modifier);
    } else {
        await page.evaluate(inPage, [action]);
    }
}

// Why a Tab or Shift+Tab is left out, if it is; null for any other action.
async function leftOut(page, action) {
    if (action.kind !== 'key' || !/^(Shift\+)?Tab$/.test(action.written)) return null;
    return page.evaluate((...args) => window.parityTabLeftOut(...args), action.written.startsWith('Shift+'),
        action.held ? 2 : 1);
}

// Drives a page opened in browser with the actions; calls record(text) with
// each record, the first after opening.
export async function drive(browser, actions, { real = false, lang = 'ru', record, batch = 500 }) {
    const page = await openLesson(browser, fileUrl(PagePath, '?lang=' + lang));
    // The page keeps the browser's focus, as a window that the user works in:
    // a key that leaves it for the browser's own controls does not take away
    // the focus events of its next moves.
    const session = await page.createCDPSession();
    await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.evaluate(setUp);
    record(`# action 0: open\n${await page.evaluate(() => window.parityRecord())}\n\n`);
    let n = 0;
    while (n < actions.length) {
        if (throughBrowser(actions[n], real)) {
            const skipped = await leftOut(page, actions[n]);
            if (!skipped) await throughInput(page, actions[n]);
            const text = await page.evaluate((why) => window.parityRecord(why), skipped);
            ++n;
            record(`# action ${n}: ${actions[n - 1].line}\n${text}\n\n`);
            continue;
        }
        let end = n;
        while (end < actions.length && end - n < batch && !throughBrowser(actions[end], real)) ++end;
        const texts = await page.evaluate(inPage, actions.slice(n, end));
        for (const text of texts) {
            ++n;
            record(`# action ${n}: ${actions[n - 1].line}\n${text}\n\n`);
        }
    }
    const messages = page.messages;
    await page.close();
    return messages;
}

// Where a record shows a frame other than its core's: the first such fact.
export function frameFault(text) {
    const fact = (name) => (text.match(new RegExp(`^${name}: (.*)$`, 'm')) || [])[1];
    for (const [core, shown] of [['page', 'shown page'], ['help', 'shown help'], ['full screen', 'shown full screen'],
        ['focus', 'shown focus'], ['predict', 'shown predict'], ['predict question', 'shown question'],
        ['predict verdict', 'shown verdict'], ['predict score', 'shown score'], ['predict frame', 'shown frame']])
        if (fact(core) !== fact(shown)) return `${core}: ${fact(core)}, shown: ${fact(shown)}`;
    if ((fact('predict asks value') === 'yes') !== (fact('shown value field') === 'shown'))
        return `predict asks value: ${fact('predict asks value')}, shown value field: ${fact('shown value field')}`;
    return null;
}

// A seeded random sequence of `count` actions: every action of the list
// above, the keys with their modifiers, some a few in a row.
export function randomActions(seed, count) {
    let state = seed >>> 0;
    const random = (n) => {
        // mulberry32
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
    };
    const choices = [
        ...['bbStart', 'bbNext', 'bbNext', 'bbStop', 'bbAuto', 'bbPauseAuto', 'mOut', 'Memo1', 'ScrollBox1', 'za23']
            .map((id) => 'click ' + id),
        'tab 0', 'tab 1',
        ...['PageDown', 'PageDown', 'PageDown', 'PageUp', 'PageUp', 'Home', 'End', '+', '-', '=', 'NumpadAdd',
            'NumpadSubtract', 'Shift+PageDown', 'Shift+End', 'Ctrl+PageDown', 'Ctrl+PageUp', 'Alt+PageDown',
            'Meta+PageDown', 'F1', 'F11', 'Escape', 'Escape', 'Space', 'Space', 'Enter', 'NumpadEnter', 'Shift+Space',
            'Tab', 'Tab', 'Shift+Tab', 'Tab held', 'Ctrl+Tab', 'Ctrl+Shift+Tab', 'ArrowRight', 'ArrowLeft',
            'PageDown held', 'Space held'].map((key) => 'key ' + key),
        ...['bbStart', 'bbNext', 'bbAuto', 'bbPauseAuto', 'bbStop', 'mOut', 'Memo1', 'PageControl1'].map((id) => 'focus ' + id),
        'tick', 'tick', 'tick',
        // The predict mode: on and off, rows clicked, the frame moved, a
        // row's number typed, values typed (right now and then, or wrong, or
        // no number at all). Most steps run the line below the last, or the
        // one above it, and write a small number: the frame moved a row and
        // Return, then a value, answer right often enough.
        'key F2', 'key F2', 'key ArrowUp', 'key ArrowDown',
        () => 'key ' + random(10), () => 'key Numpad' + random(10),
        () => 'click row ' + (1 + random(22)), () => 'click row ' + (6 + random(15)),
        ...Array(4).fill(() => 'key ArrowDown\nkey Enter\nvalue ' + (1 + random(5))),
        () => 'key ArrowUp\nkey Enter\nvalue ' + (1 + random(5)),
        () => 'value ' + random(9), () => 'value ' + ['-1', '12', 'x', ''][random(4)],
    ];
    const lines = [];
    while (lines.length < count) {
        const choice = choices[random(choices.length)];
        lines.push(...(typeof choice === 'function' ? choice() : choice).trim().split('\n'));
    }
    return lines.slice(0, count).join('\n') + '\n';
}

async function main(args) {
    if (args[0] === '--random') {
        process.stdout.write(randomActions(Number(args[1]), Number(args[2])));
        return 0;
    }
    const options = { real: false, check: false, lang: 'ru' };
    let file = null;
    for (let n = 0; n < args.length; ++n) {
        if (args[n] === '--real') options.real = true;
        else if (args[n] === '--check') options.check = true;
        else if (args[n] === '--lang') options.lang = args[++n];
        else file = args[n];
    }
    if (!file) {
        process.stderr.write('usage: parity.mjs [--real] [--check] [--lang ru|en] ACTIONS | --random SEED COUNT\n');
        return 2;
    }
    const actions = readActions(fs.readFileSync(file, 'utf8'));
    const browser = await launch();
    let fault = null;
    const out = [];
    const flush = () => {
        process.stdout.write(out.join(''));
        out.length = 0;
    };
    try {
        const messages = await drive(browser, actions, {
            ...options,
            record: (text) => {
                out.push(text);
                if (out.length >= 200) flush();
                if (options.check && !fault) {
                    const found = frameFault(text);
                    if (found) fault = `${text.split('\n')[0]}: ${found}`;
                }
            },
        });
        flush();
        if (messages.length) process.stderr.write(`the page said:\n${messages.join('\n')}\n`);
    } finally {
        await browser.close();
    }
    if (fault) {
        process.stderr.write(`the page shows another frame than its core: ${fault}\n`);
        return 1;
    }
    return 0;
}

if (import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href)
    process.exitCode = await main(process.argv.slice(2));
