// A seeded random walk through every way to drive the page: the mouse on the
// five buttons (enabled or not), the tabs, the screen, the listing and a
// cell (which take no focus and leave it where it was), every key of the core's key
// table with and without its modifiers, held, on the focused control (Space
// and Return on a button, the keypad's + and Enter, =, Shift+PageDown,
// Ctrl+PageDown and Ctrl+PageUp, F1, Escape, F11), the tab row's arrows, the
// focus moved by hand and by the browser's Tab, timer ticks, the page shown
// again, clicks beside the open help and on its close control, the bar's
// buttons clicked and tapped, its slider moved and its link clicked, and the
// browser's window made narrow (a column) or wide again, and that window
// losing the focus; and the predict mode: F2, a click on a row (any, or the
// one that runs next), Up and Down, digits (the keypad's too), a row's number
// typed, the value field's text typed right or wrong and Return, Escape in
// it, its keypad clicked. After each event
// the page must show exactly what the core says: the picture, the page, the
// help, full screen, the keyboard focus, the timer, the bar, the address and
// the predict mode's strip and frame, its changes said to a screen reader;
// and the core's own invariants must hold. LESSON_RANDOM_SEED (a number from
// 0 to 4294967295; without it, a fixed one) and LESSON_RANDOM_EVENTS choose
// the walk; both are printed first, to replay a failure with.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { fileUrl, launch, lessonAsPlayed, openLesson, PagePath } from './chromium.mjs';

function fromEnvironment(name, fallback, largest) {
    const text = process.env[name];
    if (text === undefined || text === '') return fallback;
    if (!/^\d{1,10}$/.test(text) || Number(text) > largest)
        throw new Error(`${name} must be a number from 0 to ${largest}, not '${text}'`);
    return Number(text);
}
const Seed = fromEnvironment('LESSON_RANDOM_SEED', 20260, 0xffffffff);
const Events = fromEnvironment('LESSON_RANDOM_EVENTS', 3000, Number.MAX_SAFE_INTEGER);
console.log(`LESSON_RANDOM_SEED=${Seed} LESSON_RANDOM_EVENTS=${Events}`);

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

// Runs in the page: sets the walk up. The page's timer is held, so that
// Auto steps only on the walk's ticks. Played: the lesson as it plays, step
// by step, for the answers a student who knows it gives; the walk counts the
// answers that were right and wrong.
function setUp(seed, played) {
    window.arrayLesson.holdTimer();
    const walk = { state: seed >>> 0, n: 0, done: [], pending: null, played,
        answers: { line: [0, 0], value: [0, 0] } };
    walk.random = (n) => {
        // mulberry32
        walk.state = (walk.state + 0x6d2b79f5) >>> 0;
        let t = walk.state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return (((t ^ (t >>> 14)) >>> 0) / 4294967296) * n;
    };
    window.walk = walk;
}

// Runs in the page: the walk's next events up to `events`, with a check
// after each. Stops at an event that comes through the browser's own input
// (a click; a key whose default the browser acts on, or that asks for full
// screen), which the test then sends: { real: { key } or { click } }; at the
// first fault: { fault }; at the end: { done }.
async function walkOn(events) {
    const walk = window.walk;
    const lesson = window.arrayLesson;
    const names = ['bbStart', 'bbNext', 'bbStop', 'bbAuto', 'bbPauseAuto'];
    const probe = document.createElement('i');
    document.getElementById('Form1').appendChild(probe);
    const css = (color) => {
        probe.style.color = color;
        return getComputedStyle(probe).color;
    };
    const dialog = document.getElementById('Help');
    const key = (written) => ({ key: written });
    // A click (or a finger's tap), through the browser's own input, in the
    // middle of a control where it is shown, scrolled into view (or anywhere,
    // beside the help, while that is open).
    const clickOn = (id, kind = 'click') => () => {
        const control = document.getElementById(id);
        if (control.getClientRects().length > 0 && !dialog.open) control.scrollIntoView({ block: 'nearest' });
        const r = control.getBoundingClientRect();
        if (r.width > 0) return { [kind]: { x: r.left + r.width / 2, y: r.top + r.height / 2 } };
        return dialog.open ? { [kind]: { x: 1, y: 1 } } : null;
    };
    const barButtons = [...document.querySelectorAll('#Bar button')].map((button) => button.id);
    // The predict mode's: a row, the value field, the keypad.
    const rows = [...document.querySelectorAll('#CodePanel .row')];
    const field = document.getElementById('PredictAnswer');
    const padKeys = [...document.querySelectorAll('.predict-key')];
    const pick = (list) => list[Math.floor(walk.random(list.length))];
    const clickAt = (node) => {
        if (node.getClientRects().length > 0 && !dialog.open) node.scrollIntoView({ block: 'nearest' });
        const r = node.getBoundingClientRect();
        if (r.width > 0) return { click: { x: r.left + r.width / 2, y: r.top + r.height / 2 } };
        return dialog.open ? { click: { x: 1, y: 1 } } : null;
    };
    // What the next step does, as the lesson plays it.
    const ahead = () => walk.played[lesson.picture().steps + 1] || { line: 0, value: null };
    // The row that runs next clicked, then the value typed into the field
    // where that comes (the test finds it), and Return.
    const answer = (text) => {
        const line = ahead().line;
        if (!line || dialog.open) return null;
        const click = clickAt(rows[line - 1]);
        return click && { answer: { ...click.click, text } };
    };
    // A value typed into the field, where it is shown, after a click into it; then Return.
    const typed = (text) => {
        if (field.hidden || dialog.open || text === null) return null;
        field.scrollIntoView({ block: 'nearest' });
        const r = field.getBoundingClientRect();
        return { value: { x: r.left + r.width / 2, y: r.top + r.height / 2, text } };
    };
    const focusOn = (pick) => () => {
        const target = pick();
        if (target) target.focus();
    };
    const actions = [
        ...names.map((name) => ['click ' + name, clickOn(name)]),
        ['click tab 0', clickOn('tab-0')],
        ['click tab 1', clickOn('tab-1')],
        ['click the listing', clickOn('ScrollBox1')],
        ['click a cell', clickOn('za23')],
        ['click the screen', clickOn('mOut')],
        ['click the help\'s close', clickOn('HelpClose')],
        ['click the bar', () => clickOn(barButtons[Math.floor(walk.random(barButtons.length))])()],
        ['tap the bar', () => clickOn(barButtons[Math.floor(walk.random(barButtons.length))], 'tap')()],
        ['tap bbNext', clickOn('bbNext', 'tap')],
        ['click the bar\'s link', clickOn('BarLink')],
        ['move the bar\'s slider', () => {
            const slider = document.getElementById('BarStep');
            slider.value = String(Math.floor(walk.random(126)));
            slider.dispatchEvent(new Event('input', { bubbles: true }));
        }],
        ['focus the bar', focusOn(() => document.getElementById(barButtons[Math.floor(walk.random(barButtons.length))]))],
        ['the browser\'s window resized', () => ({ viewport: Math.floor(walk.random(3)) })],
        // The predict mode's, often enough that its questions get answers:
        // a value is typed only where one is asked.
        ...Array(2).fill(['key F2', () => lesson.key('F2')]),
        ['key ArrowUp', () => lesson.key('ArrowUp')],
        ...Array(2).fill(['key ArrowDown', () => lesson.key('ArrowDown')]),
        ...Array(2).fill(['key a digit', () => key(String(Math.floor(walk.random(10))))]),
        ['key a digit of the keypad', () => lesson.key('Numpad' + Math.floor(walk.random(10)))],
        ...Array(2).fill(['click a row', () => clickAt(pick(rows))]),
        ...Array(3).fill(['click the row that runs next', () => (ahead().line ? clickAt(rows[ahead().line - 1]) : null)]),
        ...Array(2).fill(['type the number of the row that runs next',
            () => (ahead().line ? { type: String(ahead().line) } : null)]),
        ...Array(2).fill(['click the keypad', () => clickAt(pick(padKeys))]),
        ...Array(4).fill(['a value typed right', () => typed(ahead().value)]),
        ...Array(3).fill(['a value typed wrong', () => {
            const right = ahead().value;
            return typed(right === null ? null : pick([String(Number(right) + 1), '-' + right, 'x' + right, '']));
        }]),
        // A student who knows the lesson: the row that runs next clicked, and
        // the value it writes, where it asks one, typed right or wrong.
        ...Array(2).fill(['the next step answered right', () => answer(ahead().value)]),
        ...Array(2).fill(['the next line answered right, its value wrong',
            () => answer(ahead().value === null ? null : String(Number(ahead().value) + 1))]),
        ...Array(2).fill(['Escape in the value field', () => {
            if (!field.hidden) field.focus();
            return key('Escape');
        }]),
        ...['PageDown', 'PageDown', 'PageUp', 'PageUp', 'Home', 'End', '+', 'NumpadAdd', '=', '-', 'NumpadSubtract',
            'Shift+PageDown', 'Shift+End', 'Shift++', 'Alt+PageDown', 'Ctrl+PageDown', 'Ctrl+PageUp', 'Ctrl+Shift+PageDown',
            'F1', 'F1', 'Escape', 'Escape', 'PageDown held', 'ArrowRight', 'ArrowLeft', 'Meta+PageDown']
            .map((written) => ['key ' + written, () => lesson.key(written)]),
        // Keys the browser acts on itself where they are not the lesson's (Tab
        // moves the focus, Space and Enter click the focused button), and F11,
        // whose full screen needs a user's key: through the browser's input.
        ...['F11', 'Tab', 'Shift+Tab', 'Space', 'Space', 'Enter', 'NumpadEnter', 'Shift+Space', 'Ctrl+Enter',
            'Space held', 'Enter held'].map((written) => ['key ' + written, () => key(written)]),
        ['focus a button', focusOn(() => document.getElementById(names[Math.floor(walk.random(names.length))]))],
        ['focus the tabs', focusOn(() => document.querySelector('[role="tab"][aria-selected="true"]'))],
        ['focus the screen', focusOn(() => document.getElementById('mOut'))],
        ['focus the copy text', focusOn(() => document.getElementById('Memo1'))],
        ['tick', () => lesson.tick()],
        ['tick', () => lesson.tick()],
        ['tick', () => lesson.tick()],
        ['shown again', () => document.dispatchEvent(new Event('visibilitychange'))],
        // The browser's window losing the focus, as Chromium tells the
        // control that keeps it (it gets it back with the window): that
        // control stays the active element, and the lesson's focus stays
        // where it was.
        ['the window loses the focus', () => {
            const active = document.activeElement;
            if (!active || active === document.body) return;
            active.dispatchEvent(new FocusEvent('blur', { relatedTarget: null }));
            active.dispatchEvent(new FocusEvent('focusout', { bubbles: true, relatedTarget: null }));
        }],
    ];

    function fault() {
        const picture = lesson.picture();
        const rows = document.querySelectorAll('#CodePanel .row');
        for (const line of picture.lines) {
            const row = rows[line.n - 1];
            const style = getComputedStyle(row);
            if (style.color !== css(line.font)) return `line ${line.n}: colour`;
            if (style.backgroundColor !== css(line.background)) return `line ${line.n}: background`;
            if (row.classList.contains('current') !== line.current) return `line ${line.n}: highlight`;
            if (row.getAttribute('aria-label') !== line.name) return `line ${line.n}: name`;
            if (document.getElementById(row.getAttribute('aria-describedby')).textContent !== line.says)
                return `line ${line.n}: description`;
        }
        for (const value of picture.values) {
            const panel = document.getElementById(value.name);
            if (panel.firstChild.textContent !== value.text) return `${value.name}: text`;
            if (getComputedStyle(panel).backgroundColor !== css(value.fill)) return `${value.name}: fill`;
            if (panel.getAttribute('aria-label') !== value.label) return `${value.name}: name`;
            if (panel.lastChild.textContent !== value.says) return `${value.name}: words`;
        }
        if (document.getElementById('mOut').value !== picture.screen.join('\n')) return 'screen';
        for (const button of picture.buttons)
            if (document.getElementById(button.name).disabled === button.enabled) return `${button.name}: enabled`;
        // The five buttons are the five commands of the footer.
        const command = { bbStart: 'Start', bbNext: 'Next', bbStop: 'Stop', bbAuto: 'Auto', bbPauseAuto: 'Pause' };
        for (const name of names)
            if (picture.available.includes(command[name]) === document.getElementById(name).disabled)
                return `${name}: not as available`;
        // The bar: its buttons as available, its counter, slider and pace as
        // the update, its link where the address goes.
        for (const button of document.querySelectorAll('#Bar button[data-command]'))
            if (button.disabled === picture.available.includes(button.dataset.command))
                return `bar ${button.dataset.command}: not as available`;
        if (document.getElementById('BarCounter').textContent !== picture.counter) return 'bar counter';
        if (document.getElementById('BarStep').value !== String(picture.steps)) return 'bar slider';
        if (document.getElementById('BarPace').textContent !== picture.pace) return 'bar pace';
        const address = new URLSearchParams(lesson.address());
        const said = [address.get('auto'), address.get('step')];
        const meant = { Idle: [null, null], ByHand: [null, String(picture.steps)],
            Automatic: ['1', String(picture.steps)] }[picture.run];
        if (said.join() !== meant.join()) return `address ${lesson.address()} while ${picture.run} at ${picture.steps}`;
        if (new URL(document.getElementById('BarLink').href).search !== lesson.address()) return 'bar link';
        if (document.getElementById('BarFullScreen').getAttribute('aria-pressed') !== String(picture.fullScreen))
            return 'bar full screen';
        const pattern = names.map((name) => !document.getElementById(name).disabled).join();
        const runs = { Idle: 'true,false,false,true,false', ByHand: 'false,true,true,false,true',
            Automatic: 'false,false,true,false,true' };
        if (runs[picture.run] !== pattern) return `buttons ${pattern} while ${picture.run}`;
        if (lesson.timerOn() !== (picture.run === 'Automatic')) return `timer ${lesson.timerOn()} while ${picture.run}`;
        if (document.querySelectorAll('.row.current').length > 1) return 'more than one current line';
        if (picture.steps < 0 || picture.steps > 124) return `steps ${picture.steps}`;
        if ((picture.run === 'Idle') !== (picture.steps === 0)) return `${picture.steps} steps while ${picture.run}`;
        // The frame: the page, the help, full screen and the focus, as the core has them.
        const shown = lesson.shown();
        const tab = document.querySelector('[role="tab"][aria-selected="true"]');
        if (shown.page !== picture.page || tab.id !== 'tab-' + picture.page) return `page ${shown.page}`;
        if (shown.help !== picture.help) return `help ${shown.help}`;
        if (shown.fullScreen !== picture.fullScreen) return `full screen ${shown.fullScreen}`;
        if (shown.focus !== picture.focus) return `focus on ${shown.focus} (${shown.focusId}), the core's ${picture.focus}`;
        // The predict mode: the strip in the mode only, its texts, the value
        // field (and its keypad) while a value is asked, one frame at most.
        const predict = picture.predict;
        if (shown.predict !== predict.on) return `the strip shown: ${shown.predict}, the mode on: ${predict.on}`;
        for (const name of ['question', 'asksValue', 'verdict', 'score', 'frame'])
            if (shown[name] !== predict[name]) return `predict ${name}: ${shown[name]}, the core's ${predict[name]}`;
        if (document.querySelectorAll('.row.framed').length !== (predict.frame ? 1 : 0)) return 'framed rows';
        if (document.querySelector('.predict-pad').hidden === predict.asksValue) return 'the keypad';
        return null;
    }

    // An answer's count, from the score "Верно: N из M": [N, M].
    const counted = (score) => (score.match(/\d+/g) || [0, 0]).map(Number);

    async function check(name, before, stopped) {
        await lesson.settled();
        const update = lesson.lastUpdate();
        let found = stopped || fault();
        const said = document.getElementById('narration').textContent;
        if (!found && lesson.picture().steps !== before.steps && said === before.said) found = 'a step with nothing said';
        if (!found && update.sentence &&
            document.getElementById('narration').textContent.replace(/\u200b$/, '') !== update.sentence)
            found = 'the live region does not say the step';
        // An answer: counted, and its score said.
        const predict = lesson.picture().predict;
        if (!found && predict.on && before.predict.on && predict.score !== before.predict.score) {
            if (!document.getElementById('predict-news').textContent.includes(predict.score))
                found = 'the live region does not say the score';
            const [right, asked] = counted(predict.score);
            const [rightBefore, askedBefore] = counted(before.predict.score);
            if (asked === askedBefore + 1) {
                ++walk.answers[before.predict.asksValue ? 'value' : 'line'][right > rightBefore ? 0 : 1];
            } else if (asked === askedBefore + 2) {
                // The right line, then its value, in one event.
                ++walk.answers.line[0];
                ++walk.answers.value[right === rightBefore + 2 ? 0 : 1];
            }
        }
        walk.done.push(name);
        if (walk.done.length > 10) walk.done.shift();
        return found && { fault: { event: walk.n, found, last: walk.done } };
    }

    try {
        if (walk.pending) {
            const { name, before } = walk.pending;
            walk.pending = null;
            const found = await check(name, before);
            if (found) return found;
            ++walk.n;
        }
        for (; walk.n < events; ++walk.n) {
            const [name, act] = actions[Math.floor(walk.random(actions.length))];
            const before = { steps: lesson.picture().steps, said: document.getElementById('narration').textContent,
                predict: lesson.picture().predict };
            const previous = lesson.lastUpdate();
            const result = act();
            if (result && (result.key || result.click || result.tap || result.type || result.value || result.answer ||
                result.viewport !== undefined)) {
                walk.pending = { name, before };
                return { real: result };
            }
            // A key the core answered is stopped exactly where it was the lesson's.
            const update = lesson.lastUpdate();
            const stopped = result && update !== previous && 'ours' in update && result.ours !== update.ours &&
                `key stopped: ${result.ours}, the lesson's: ${update.ours}`;
            const found = await check(name, before, stopped);
            if (found) return found;
        }
        return { done: true, answers: walk.answers };
    } finally {
        probe.remove();
    }
}

// A key through the browser's own input, modifiers held around it; held,
// it repeats once.
async function press(page, written) {
    const parts = written.replace(/ held$/, '').split('+').map((name) => (name === 'Ctrl' ? 'Control' : name));
    const key = parts.pop();
    for (const modifier of parts) await page.keyboard.down(modifier);
    await page.keyboard.down(key);
    if (written.endsWith(' held')) await page.keyboard.down(key);
    await page.keyboard.up(key);
    for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
}

// The browser's windows the walk moves between, all of a touch screen (a
// change of that would load the page anew): the design's window with the bar
// under it, the design's window alone (the bar below the fold), and a
// phone's width, where the lesson is a column.
const Viewports = [
    { width: 972, height: 760, hasTouch: true },
    { width: 972, height: 672, hasTouch: true },
    { width: 390, height: 844, hasTouch: true },
];

test(`a seeded random walk of ${Events} events (seed ${Seed}) keeps the page and the core as one`, async () => {
    const played = await lessonAsPlayed(browser);
    for (const query of ['?lang=ru', '?lang=en']) {
        const page = await openLesson(browser, fileUrl(PagePath, query), Viewports[0]);
        await page.evaluate(setUp, Seed, played);
        const counts = {};
        let answers;
        for (;;) {
            const result = await page.evaluate(walkOn, Events);
            assert.equal(result.fault, undefined, `${query}, seed ${Seed}: ${JSON.stringify(result.fault)}`);
            if (result.done) {
                answers = result.answers;
                break;
            }
            const { key, click, tap, type, value, answer, viewport } = result.real;
            const kind = key || (click && 'click') || (tap && 'tap') || (type && 'type') || (value && 'value') ||
                (answer && 'answer') || 'viewport';
            if (key) await press(page, key);
            else if (click) await page.mouse.click(click.x, click.y);
            else if (tap) await page.touchscreen.tap(tap.x, tap.y);
            else if (type) await page.keyboard.type(type);
            else if (value || answer) {
                if (answer) await page.mouse.click(answer.x, answer.y);
                const field = value || (answer.text !== null && await page.evaluate(() => {
                    const asked = document.getElementById('PredictAnswer');
                    if (asked.hidden) return null;
                    asked.scrollIntoView({ block: 'nearest' });
                    const r = asked.getBoundingClientRect();
                    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
                }));
                if (field) {
                    await page.mouse.click(field.x, field.y);
                    await page.keyboard.type(value ? value.text : answer.text);
                    await page.keyboard.press('Enter');
                }
            } else await page.setViewport(Viewports[viewport]);
            counts[kind] = (counts[kind] || 0) + 1;
        }
        // The address, which follows a moment later, says where the walk ended.
        await page.waitForFunction(() => location.search === window.arrayLesson.address(), { polling: 50 });
        assert.deepEqual(page.messages, []);
        // The browser's own input came too.
        assert.ok(counts.F11 > 0 && counts.Tab > 0 && counts.click > 0 && counts.tap > 0 && counts.viewport > 0 &&
            counts.type > 0 && counts.answer > 0, JSON.stringify(counts));
        // The predict mode's answers came, right and wrong, lines and values.
        console.log(`${query}: answers [right, wrong]: ${JSON.stringify(answers)}`);
        assert.ok([...answers.line, ...answers.value].every((n) => n > 0), JSON.stringify(answers));
        await page.close();
    }
});
